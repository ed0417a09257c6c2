#include "zvklog/entry/earlier_qsos.h"

#include "common/text.h"
#include "screen/helpers.h"
#include "zvklog/entry/char_handlers.h"
#include "zvklog/entry/entry_line.h"
#include "zvklog/entry/operating_layout.h"
#include "zvklog/entry/help_window.h"

namespace zvk {

using namespace screen;
using namespace operating_layout;

std::string EarlierQsoLine(const std::string& r) {
  return Copy(r, 11, 3) + " " + Copy(r, 14, 2) + " " + Copy(r, 16, 2) + ":" + Copy(r, 18, 2) +
         " " + Copy(r, 31, 8) + " " + Copy(r, 39, 8);
}

std::string_view RecordSlice(std::string_view s, std::size_t pos, std::size_t count) {
  return pos > s.size() ? std::string_view() : s.substr(pos - 1, count);
}

void ListCallInLog(Station& st) {
  auto& s = st.screen();
  const std::string key = Field(st.entry.CallField, 8);
  bool first = true;
  for (const std::string& record : st.log.Records) {
    if (RecordSlice(record, 20, 8) != key) continue;
    if (first) {
      first = false;
      if (st.op.HelpShown) {
        st.op.HelpShown = false;
        RestoreHelpHint(st);
        ClearRegion(s, kHelpWindow.In(Blue, LightGrey));
      }
      ClearRegion(s, kEarlierQsos);
      s.Write(kEarlierQsoHeader);
      s.NewLine();
    }
    s.SetTextColour(White);
    s.Write(EarlierQsoLine(record));
    s.NewLine();
  }
  SetEntryLineColours(s);
  PlaceCursor(st);
}

}  // namespace zvk
