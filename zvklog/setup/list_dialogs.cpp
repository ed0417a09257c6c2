// The Category, Logging and CW port dialogs: a choice from a fixed list.
#include <array>
#include <string>

#include "common/text.h"
#include "screen/helpers.h"
#include "zvklog/setup/dialog_controls.h"
#include "zvklog/setup/setup_dialogs.h"
#include "zvklog/screens/setup_layout.h"

namespace zvk {
namespace {

using namespace screen;

using namespace setup_layout;
constexpr int kKeepCount = 8;  // loaded values that offer the whole previous setup

// The position counted from 1 is cast to LoggingMode, so the order must match that enum's values.
constexpr std::array<const char*, 3> kLoggingModeItems{" OPERATING", " WRITELOG", " TRAINING"};
// The position counted from 1 is KeyingPortChoice, the number that keying.Device also takes.
// Reordering the items would put a port beside another port's device.
constexpr std::array<const char*, 7> kKeyingPortItems{" COM1", " COM2", " COM3", " COM4",
                                                      " LPT1", " LPT2", " NONE"};

// The category list's index of the text, 0 when it is none of them.
int CategoryItemIndex(const std::string& category) {
  // Found items count from 1, which leaves 0 free to mean "not found" and lets CategoryDialog use
  // the result as a condition.
  for (std::size_t i = 0; i < kCategories.size(); ++i)
    if (category == kCategories[i]) return static_cast<int>(i) + 1;
  return 0;
}

// Beside each port its device (/dev/ttyS0, or what ZVKLOG_COM1 names), so
// that the operator sees which one the choice opens.
void ShowPortDevices(RunState& st, int first_row) {
  const Region area = CwPortDevices(first_row);
  ClearRegion(st.screen(), area);
  // A blank in front, and the last column left free: a full row would wrap.
  const auto width = static_cast<std::size_t>(area.rect.x2 - area.rect.x1 - 1);
  for (int choice = 1; choice < kPortNone; ++choice) {
    // The choice serves as the window row as well. Window and list both start at first_row, so
    // each device lands beside its port.
    st.screen().GotoXY(1, choice);
    st.screen().Write(" ");
    st.screen().Write(Cut(st.platform().keying.Device(choice), width));
  }
}

}  // namespace

// Lets the operator pick the category, then sets text and index to agree. The index is brought
// into range before anything else, since it is used to read the list even when the chooser is
// skipped.
void CategoryDialog(RunState& st) {
  auto& settings = st.settings;
  auto& setup = st.startup;
  int next = kSetupName;
  // The configuration file may hold an index the list does not have: the
  // first item stands for it.
  if (settings.CategoryIndex < 1 || settings.CategoryIndex > static_cast<int>(kCategories.size()))
    settings.CategoryIndex = 1;
  if (!setup.KeepPreviousSetup) {
    // A stored text that matches an item overrides the stored index: the text of the third item
    // selects 3 whatever the index was. An unknown text leaves the index alone.
    if (int matching = CategoryItemIndex(settings.Category)) settings.CategoryIndex = matching;
    ClearRegion(st.screen(), kCategoryLabelRows);
    st.screen().Write("Category:");
    WriteArrowHint(st, kArrowHintColumn, kCategoryRow + 1);
    if (setup.LoadedValueCount >= kKeepCount) ShowPreviousSetupHint(st, kCategoryRow);
    ListChooser list{kCategoryRow, kListColumn, 24, kCategories, false};
    RunListChooser(st, list, settings.CategoryIndex, [&](Key key) {
      if (key == Key::Tab || key == Key::Enter) return true;
      if (key == Key::CtrlEnter && setup.LoadedValueCount >= kKeepCount) {
        setup.KeepPreviousSetup = true;
        return true;
      }
      if (key == Key::ShiftTab || key == Key::Backspace) {
        // Going back still runs the code below, so the item under the cursor is kept and its
        // summary line written.
        next = kSetupMemberNumber;
        return true;
      }
      return false;
    });
    ClearRegion(st.screen(), kCategoryListGone);
  }
  settings.Category = kCategories[static_cast<std::size_t>(settings.CategoryIndex - 1)];
  WriteSummaryLine(st, 4, 77, kCategoryRow, 4, "Category:  " + settings.Category);
  setup.SetupState = next;
}

// Works on SetupRow without moving it; CwPortDialog steps down itself. The mode is edited as an
// int because the chooser needs an int reference, and it is stored back once the chooser has
// ended, on Shift+Tab too.
void LoggingDialog(RunState& st) {
  auto& settings = st.settings;
  auto& setup = st.startup;
  const int r = setup.SetupRow;
  int next = kSetupCwPort;
  int mode = static_cast<int>(settings.Mode);
  if (!setup.KeepPreviousSetup) {
    ClearRegion(st.screen(), LoggingLabel(r));
    st.screen().Write(" Logging:");
    WriteArrowHint(st, kArrowHintColumn, r + 1);
    ListChooser list{r, kListColumn, 24, kLoggingModeItems, true};
    RunListChooser(st, list, mode, [&](Key key) {
      if (key == Key::Tab || key == Key::Enter) return true;
      if (key == Key::CtrlEnter && setup.LoadedValueCount >= kKeepCount) {
        setup.KeepPreviousSetup = true;
        // The whole previous setup is kept, so the CW port dialog is passed over.
        next = kSetupDoneKeeping;
        return true;
      }
      if (key == Key::ShiftTab) {
        next = kSetupEmail;
        return true;
      }
      return false;
    });
    settings.Mode = static_cast<LoggingMode>(mode);
  }
  // A mode taken straight from the settings has not been through the chooser. The check keeps the
  // index below inside the array: 0 would read before its first item.
  if (mode < 1 || mode > static_cast<int>(kLoggingModeItems.size())) mode = 1;
  ClearRegion(st.screen(), LoggingListGone(r));
  WriteSummaryLine(st, 4, 77, r, 4,
                   std::string(" Logging: ") + kLoggingModeItems[static_cast<std::size_t>(mode - 1)]);
  setup.SetupState = next;
}

void CwPortDialog(RunState& st) {
  auto& settings = st.settings;
  auto& setup = st.startup;
  // Steps below the Logging line, which left SetupRow on its own row. SetupRow then stays on this
  // dialog's line, and ShowPortMessage opens its window on the row after it. Every run steps down
  // once more.
  const int r = ++setup.SetupRow;
  int next = kSetupDone;
  if (setup.KeepPreviousSetup) {
    next = kSetupDoneKeeping;
  } else {
    ClearRegion(st.screen(), CwPortLabel(r));
    st.screen().Write(" CW port:");
    WriteArrowHint(st, kArrowHintColumn, r + 1);
    ShowPortDevices(st, r);
    ListChooser list{r, kListColumn, 19, kKeyingPortItems, true};
    RunListChooser(st, list, settings.KeyingPortChoice, [&](Key key) {
      // There is no way back from this dialog, and Ctrl+Enter acts just like Enter: it does not
      // set KeepPreviousSetup.
      return key == Key::Tab || key == Key::Enter || key == Key::CtrlEnter;
    });
    ClearRegion(st.screen(), CwPortDevicesGoneLeft(r));
    ClearRegion(st.screen(), CwPortDevicesGoneRight(r));
  }
  // A kept setup reaches this point without the chooser, so the choice is checked before it
  // indexes the items. The array must therefore hold at least kPortNone entries.
  if (settings.KeyingPortChoice < 1 || settings.KeyingPortChoice > kPortNone)
    settings.KeyingPortChoice = 1;
  ClearRegion(st.screen(), CwPortListGone(r));
  WriteSummaryLine(
      st, 4, 77, r, 4,
      std::string(" CW Port: ") +
          kKeyingPortItems[static_cast<std::size_t>(settings.KeyingPortChoice - 1)]);
  setup.SetupState = next;
}

}  // namespace zvk
