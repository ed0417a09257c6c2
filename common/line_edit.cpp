/*
 * Applies one editing key to a text and keeps the cursor between 1 and one past the end.
 */
#include "common/line_edit.h"

#include "common/text.h"

namespace zvk {

bool EditLineKey(Key key, std::string& text, std::size_t& c) {
  if (key == Key::Backspace) {
    // Steps back before deleting: in ABC with c at 3, B goes and c becomes 2.
    if (c >= 2) Delete(text, --c, 1);
  } else if (key == Key::Del) {
    Delete(text, c, 1);
  } else if (key == Key::Home) {
    c = 1;
  } else if (key == Key::End) {
    c = text.size() + 1;
  } else if (key == Key::Left) {
    if (c >= 2) --c;
  } else if (key == Key::Right) {
    if (c <= text.size()) ++c;
  } else {
    return false;
  }
  return true;
}

}  // namespace zvk
