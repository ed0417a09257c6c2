/*
 * Turns the setup dialogs' descriptions of a field or a list into calls of the shared screen
 * editors, and draws the labels and summary lines around them. A key passes through a wrapper that
 * ends the program on Alt+X and otherwise asks the dialog whether it is done. The edited text and
 * the list index belong to the caller and are changed in place.
 */
#include "zvklog/setup/dialog_controls.h"

#include <algorithm>
#include <vector>

#include "common/exits.h"
#include "common/text.h"
#include "screen/helpers.h"
#include "screen/line_editor.h"

namespace zvk {
namespace {

using namespace screen;

// The setup dialogs' field: black on light grey, a blank before the text.
LineField DialogField(const LineEditorField& field) {
  return {field.row, field.first_column, field.last_column, LightGrey, Black, 1};
}

LineRules DialogRules(const LineEditorField& field) {
  LineRules rules;
  rules.max_length = field.max_length;
  // insert_limit counts in the field, whose first column is the blank.
  rules.cursor_limit = static_cast<std::size_t>(std::max(field.insert_limit - 1, 0));
  rules.upcase = field.upcase;
  // The filter is copied into the lambda, since the rules are returned and must not refer back to
  // field.
  rules.accepts = [accepts = field.accepts](std::uint8_t ch, std::size_t) { return accepts(ch); };
  return rules;
}

// Alt+X leaves the setup from every dialog; other keys go to the dialog.
DoneKeyHandler LeavingOnAltX(RunState& st, const DialogKeyHandler& dialog_key) {
  // Both captures are references, so the handler must not outlive the call it is built for.
  // LeaveSetup does not return, so a dialog's own handler is not called with Alt+X.
  return [&st, &dialog_key](Key key) {
    if (key == Key::AltX) LeaveSetup(st);
    return dialog_key(key);
  };
}

}  // namespace

void RunLineEditor(RunState& st, const LineEditorField& field, std::string& text,
                   const DialogKeyHandler& dialog_key) {
  // The cursor counts from 1 in the text, without the blank: "ABC" starts it at 4, after the last
  // character.
  std::size_t cursor = text.size() + 1;
  EditLine(st.screen(), ui::KeysOf(st.ui), DialogField(field), DialogRules(field), text, cursor,
           LeavingOnAltX(st, dialog_key));
}

void RunListChooser(RunState& st, const ListChooser& list, int& index,
                    const DialogKeyHandler& dialog_key) {
  std::vector<std::string> items(list.items.begin(), list.items.end());
  ListLook look{list.first_row, list.first_column, list.last_column, LightGrey, Black,
                Blue,           LightGrey,         false,            list.ctrl_jumps};
  ChooseFromList(st.screen(), ui::KeysOf(st.ui), look, items, index, LeavingOnAltX(st, dialog_key));
}

void LeaveSetup(RunState& st) {
  ResetScreenAndEnd(st.screen());
}

void WriteLabel(RunState& st, int column, int row, std::string_view text) {
  OpenWindow(st.screen(), column, row, kColumns, row, Blue, LightGrey);
  st.screen().Write(text);
}

void WriteLabelWindow(RunState& st, int x1, int x2, int row, std::string_view text) {
  ClearWindow(st.screen(), x1, row, x2, row, Blue, LightGrey);
  st.screen().Write(text);
}

void WriteArrowHint(RunState& st, int column, int row) {
  OpenWindow(st.screen(), column, row, kColumns, row, Blue, LightGrey);
  st.screen().WriteChar(glyph::kArrowUp);
  st.screen().WriteChar(' ');
  st.screen().WriteChar(glyph::kArrowDown);
}

void ShowPreviousSetupHint(RunState& st, int row) {
  WriteLabel(st, 33, row, "CTRL+ENTER for previous setup");
}

void WriteSummaryLine(RunState& st, int x1, int x2, int row, int text_column,
                      std::string_view text) {
  auto& s = st.screen();
  ClearWindow(s, x1, row, x2, row, Blue, White);
  // GotoXY counts within the window: text column 5 in a window from column 4 is its column 2.
  s.GotoXY(text_column - x1 + 1, 1);
  // The last column stays free: from column 5 to 77 there is room for 73 characters, and 72 are
  // written.
  s.Write(Cut(text, static_cast<std::size_t>(x2 - text_column)));
}

void ForgetLoadedValue(RunState& st) {
  auto& count = st.startup.LoadedValueCount;
  if (count > 0) --count;
}

}  // namespace zvk
