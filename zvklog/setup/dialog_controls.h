#pragma once
// The mechanics the setup dialogs share: the one-row line editor, the list
// chooser, labels, the previous-setup hint and the white-on-blue summary
// lines that stay on the banner.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "common/key.h"
#include "zvklog/model/run_state.h"

namespace zvk {

// Characters a line editor takes.
using CharFilter = bool (*)(std::uint8_t);

// A one-row input field, black on light grey. The field shows a blank and
// then the text; the cursor position p counts in the field, so p = 2 stands
// before the first character and p = length + 2 after the last.
struct LineEditorField {
  int row;
  int first_column;
  int last_column;
  std::size_t max_length;  // the text is cut to this on every insertion
  int insert_limit;        // characters are inserted only while p is below it
  bool upcase;             // keys are upper-cased (a to z) before use
  CharFilter accepts;
};

// Called with every key after the editor has applied it; returns true when
// the dialog is done.
using DialogKeyHandler = std::function<bool(Key)>;

// Edits text until the handler says the dialog is done. The editor applies
// the accepted characters, Backspace, Del, Left, Right, Home, End and Esc
// (which empties the text) itself; Alt+X ends the program. Every key, those
// included, then goes to the handler.
void RunLineEditor(RunState& st, const LineEditorField& field, std::string& text,
                   const DialogKeyHandler& dialog_key);

// A column of items from first_column, one per row from first_row, each a
// blank and the item; the current one black on light grey, the others light
// grey on blue.
struct ListChooser {
  int first_row;
  int first_column;
  int last_column;
  std::span<const char* const> items;
  bool ctrl_jumps;  // Ctrl+Home, Ctrl+PgUp, Ctrl+End and Ctrl+PgDn jump as Home and End do
};

// Lets the operator move the current item (index from 1) with Up, Down
// (both wrapping), Home, PgUp, End and PgDn until the handler, which gets
// every other key, says the dialog is done. Alt+X ends the program.
void RunListChooser(RunState& st, const ListChooser& list, int& index,
                    const DialogKeyHandler& dialog_key);

// Alt+X in a setup dialog: the screen restored, the program ended with
// code 0, nothing written.
[[noreturn]] void LeaveSetup(RunState& st);

// A label in light grey on the banner's blue.
void WriteLabel(RunState& st, int column, int row, std::string_view text);
// Clears columns x1 to x2 of a row to light grey on blue and writes the label at x1.
void WriteLabelWindow(RunState& st, int x1, int x2, int row, std::string_view text);
// The up and down arrows of the list dialogs at a column of a row.
void WriteArrowHint(RunState& st, int column, int row);
// "CTRL+ENTER for previous setup" at column 33 of the row.
void ShowPreviousSetupHint(RunState& st, int row);
// Clears columns x1 to x2 of a row to white on blue and writes the text at
// column text_column of the screen.
void WriteSummaryLine(RunState& st, int x1, int x2, int row, int text_column,
                      std::string_view text);

// One loaded value less, as a dialog that goes back with a short value
// counts it; never below zero.
void ForgetLoadedValue(RunState& st);

}  // namespace zvk
