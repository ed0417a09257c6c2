// The Name, E-mail, Address and RDA dialogs: the entrant's data for the
// log header.
#include <optional>
#include <string>

#include "common/text.h"
#include "screen/helpers.h"
#include "screen/line_editor.h"
#include "zvklog/setup/dialog_controls.h"
#include "zvklog/setup/setup_dialogs.h"
#include "zvklog/screens/setup_layout.h"
#include "zvklog/model/setting_values.h"

namespace zvk {
namespace {

using namespace screen;

using setup_layout::kEmailRow;
using setup_layout::kNameRow;
constexpr int kKeepCount = 8;     // loaded values that offer the whole previous setup
constexpr int kEmailEndCount = 5; // loaded values that let Ctrl+Enter end the setup at the e-mail

// Columns 14 to 77 give 64 positions, the blank included. Typing stops when the cursor reaches
// position 64, the last column, so it stays inside the field.
constexpr LineEditorField kNameField{kNameRow, 14, 77, kEntrantTextMax, 64, false, IsNameChar};
constexpr LineEditorField kEmailField{kEmailRow, 14, 77, kEntrantTextMax, 64, false, IsEmailChar};
// Seven columns, 14 to 20: the blank takes the first, and up to five characters can be typed
// before the cursor stands on the seventh.
LineEditorField RdaField(int row) { return {row, 14, 20, kEntrantTextMax, 7, true, IsRdaChar}; }

// Going back from the e-mail or the address counts a value less when
// neither of them holds one.
void ForgetShortContact(RunState& st) {
  // Three characters in either the e-mail or the first address line are enough to keep the count.
  if (st.settings.Email.size() < 3 && st.settings.Address[0].size() < 3) ForgetLoadedValue(st);
}

// The address lines take characters while the cursor is before column 64.
LineRules AddressRules() {
  LineRules rules;
  rules.max_length = kEntrantTextMax;
  rules.cursor_limit = 64;
  rules.accepts = [](std::uint8_t ch, std::size_t) { return IsAddressChar(ch); };
  return rules;
}

// The three address lines, edited one at a time in rows first_row to
// first_row + 2 from column 15; returns the step that follows.
int EditAddress(RunState& st, int first_row) {
  auto& settings = st.settings;
  auto& lines = settings.Address;
  const LineRules rules = AddressRules();
  // Each pass edits one line until a key picks another line or the next step. The handler only
  // records the choice in to_line or next, because EditLine is still working on the current text;
  // the move happens after it returns.
  int line = 1;
  std::optional<int> next;
  while (!next) {
    std::string& text = lines[static_cast<std::size_t>(line - 1)];
    const Region at = setup_layout::AddressLineField(first_row + line - 1);
    const LineField field{at.rect.y1, at.rect.x1, at.rect.x2, at.background, at.text};
    std::size_t cursor = text.size() + 1;
    int to_line = line;
    EditLine(st.screen(), ui::KeysOf(st.ui), field, rules, text, cursor, [&](Key key) {
      if (key == Key::AltX) LeaveSetup(st);
      if (key == Key::Up) {
        if (line > 1) to_line = line - 1;
      } else if (key == Key::Down) {
        if (line < 3) to_line = line + 1;
      } else if (key == Key::Tab || key == Key::Enter) {
        if (line <= 2 && !text.empty()) {
          to_line = line + 1;
        } else if (!lines[0].empty() || !settings.Email.empty()) {
          next = kSetupRda;
        }
      } else if (key == Key::CtrlEnter) {
        if (st.startup.LoadedValueCount >= kKeepCount && !lines[0].empty()) {
          // From here on the dialogs skip their editors and just write the loaded values as
          // summary lines.
          st.startup.KeepPreviousSetup = true;
          next = kSetupRda;
        }
      } else if (key == Key::ShiftTab) {
        ForgetShortContact(st);
        next = kSetupEmail;
      }
      return next || to_line != line;
    });
    line = to_line;
  }
  return *next;
}

}  // namespace

// Tab and Enter need two characters and Ctrl+Enter three, besides enough loaded values; with less,
// the editor stays open. If the previous setup is kept, the editor is skipped and the loaded name
// goes straight to its summary line.
void NameDialog(RunState& st) {
  auto& setup = st.startup;
  auto& name = st.settings.Name;
  int next = kSetupEmail;
  if (!setup.KeepPreviousSetup) {
    WriteLabelWindow(st, 7, 13, kNameRow, " Name:");
    if (setup.LoadedValueCount >= kKeepCount) ShowPreviousSetupHint(st, kNameRow + 1);
    bool back = false;
    bool chosen = false;
    RunLineEditor(st, kNameField, name, [&](Key key) {
      if (key == Key::ShiftTab) {
        back = true;
        return true;
      }
      if ((key == Key::Tab || key == Key::Enter) && name.size() >= 2) chosen = true;
      if (key == Key::CtrlEnter && name.size() >= 3 && setup.LoadedValueCount >= kKeepCount) {
        setup.KeepPreviousSetup = true;
        chosen = true;
      }
      return chosen && name.size() >= 2;
    });
    // Going back writes no summary line and returns early, so that the cleared area stays clear
    // for the Category dialog.
    if (back) {
      ClearRegion(st.screen(), setup_layout::kNameBackArea);
      if (name.size() < 2) ForgetLoadedValue(st);
      setup.SetupState = kSetupCategory;
      return;
    }
  }
  WriteSummaryLine(st, 8, 77, kNameRow, 8, "Name:  " + name);
  setup.SetupState = next;
}

void EmailDialog(RunState& st) {
  auto& setup = st.startup;
  auto& email = st.settings.Email;
  int next = kSetupAddress;
  if (!setup.KeepPreviousSetup) {
    WriteLabelWindow(st, 6, 77, kEmailRow, "E-mail:");
    RunLineEditor(st, kEmailField, email, [&](Key key) {
      if (key == Key::Tab || key == Key::Enter) return true;
      // Ctrl+Enter ends the setup here without setting KeepPreviousSetup, and an empty e-mail is
      // accepted too.
      if (key == Key::CtrlEnter && setup.LoadedValueCount >= kEmailEndCount) {
        next = kSetupDone;
        return true;
      }
      if (key == Key::ShiftTab) {
        ForgetShortContact(st);
        next = kSetupName;
        return true;
      }
      return false;
    });
  }
  // SetupRow becomes the last row in use: 8 with an e-mail line, 7 without, so the address starts
  // on row 9 or 8. It is assigned, not counted up, which also resets it when a later dialog comes
  // back here.
  if (!email.empty()) {
    WriteSummaryLine(st, 6, 77, kEmailRow, 6, "E-Mail:  " + email);
    setup.SetupRow = kEmailRow;
  } else {
    ClearRegion(st.screen(), setup_layout::kEmailRowGone);
    setup.SetupRow = kEmailRow - 1;
  }
  setup.SetupState = next;
}

// On entry SetupRow is the last row in use; on the way to the RDA it becomes the first free row.
// Going back to the e-mail leaves it unchanged.
void AddressDialog(RunState& st) {
  auto& setup = st.startup;
  auto& s = st.screen();
  const int r = setup.SetupRow;
  int next = kSetupRda;
  if (!setup.KeepPreviousSetup) {
    ClearRegion(s, setup_layout::AddressLabel(r + 1));
    s.Write(" Address:");
    ClearRegion(s, setup_layout::AddressFields(r + 1));
    for (int i = 1; i <= 3; ++i) {
      s.GotoXY(1, i);
      // The blank puts the text in column 15, where EditAddress edits it, as the field window
      // starts in column 14.
      s.Write(" " + st.settings.Address[static_cast<std::size_t>(i - 1)]);
    }
    next = EditAddress(st, r + 1);
    if (next == kSetupEmail) {
      // Going back leaves no summary: the label and the fields go and the
      // banner shows again, for the E-mail dialog redraws its own row only.
      ClearRegion(s, setup_layout::AddressArea(r + 1));
      setup.SetupState = next;
      return;
    }
  }
  ClearRegion(s, setup_layout::kAddressSummaryRows);
  for (const auto& line : st.settings.Address) {
    if (line.empty()) continue;
    // Empty lines take no row. After an e-mail on row 8, two filled lines go to rows 9 and 10, and
    // the final step down gives the RDA row 11.
    ++setup.SetupRow;
    WriteSummaryLine(st, 4, 77, setup.SetupRow, 5, "Address:  " + line);
  }
  ++setup.SetupRow;
  setup.SetupState = next;
}

// Here SetupRow is already the dialog's own row. It moves down only if an RDA is shown; an empty
// one gives its row to the Logging dialog.
void RdaDialog(RunState& st) {
  auto& setup = st.startup;
  auto& rda = st.settings.Rda;
  const int r = setup.SetupRow;
  int next = kSetupLogging;
  if (!setup.KeepPreviousSetup) {
    WriteLabelWindow(st, 4, 77, r, "     RDA:");
    RunLineEditor(st, RdaField(r), rda, [&](Key key) {
      if (key == Key::Tab || key == Key::Enter) return true;
      if (key == Key::CtrlEnter && rda.size() >= 4 && setup.LoadedValueCount >= kKeepCount) {
        setup.KeepPreviousSetup = true;
        return true;
      }
      if (key == Key::ShiftTab) {
        // Goes back past the address to the e-mail, where SetupRow is set afresh, so the rows
        // counted since then do not matter.
        next = kSetupEmail;
        return true;
      }
      return false;
    });
  }
  if (!rda.empty()) {
    // A district written without its leading zero.
    if (rda.size() == 3) rda = "0" + rda;
    WriteSummaryLine(st, 4, 77, r, 4, "     RDA:  " + rda);
    ++setup.SetupRow;
  } else {
    ClearRegion(st.screen(), setup_layout::SummaryLine(r));
  }
  setup.SetupState = next;
}

}  // namespace zvk
