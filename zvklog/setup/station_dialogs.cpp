// The Station and ZVK Number dialogs: the own call and the member number.
#include <optional>
#include <string>

#include "common/text.h"
#include "zvklog/screens/query_alert.h"
#include "zvklog/scoring/scoring.h"
#include "zvklog/setup/dialog_controls.h"
#include "zvklog/setup/setup_dialogs.h"
#include "zvklog/screens/setup_layout.h"
#include "zvklog/model/setting_values.h"

namespace zvk {
namespace {

using setup_layout::kMemberNumberRow;
using setup_layout::kStationRow;
constexpr int kStationHintCount = 4;

constexpr LineEditorField kStationField{kStationRow, 14, 27, kOwnCallMax, 14, true, IsCallChar};
constexpr LineEditorField kMemberNumberField{kMemberNumberRow, 14, 19, kMemberNumberMax, 6, true,
                                             IsDigitChar};

// The setup's quick look at the own call: beginning with "R", or with "U"
// and a letter A to I (scoring analyses the call by its own rule).
bool IsHomeCountryPrefix(const std::string& call) {
  if (call.empty()) return false;
  if (call[0] == 'R') return true;
  return call.size() >= 2 && call[0] == 'U' && call[1] >= 'A' && call[1] <= 'I';
}

// A member number above "000" in text order makes a member; a number of
// zeros only ("0000" included) is none.
bool IsMemberNumber(const std::string& number) {
  return number > "000" && number.find_first_not_of('0') != std::string::npos;
}

// The member number of the own call's worked-calls entry.
std::optional<std::string> MemberNumberInIndex(const RunState& st) {
  auto at = FindWorkedCall(st, st.settings.OwnCall);
  if (!at || *at < 1 || *at > st.scoring.Index.Entries.size()) return std::nullopt;
  return std::string(MemberNumberIn(st.scoring.Index.Entries[*at - 1]));
}

}  // namespace

void StationDialog(RunState& st) {
  auto& settings = st.settings;
  auto& setup = st.startup;
  const std::string loaded = settings.OwnCall;
  std::string call = settings.OwnCall;

  WriteLabel(st, 5, kStationRow, "Station:");
  if (setup.LoadedValueCount >= kStationHintCount) ShowPreviousSetupHint(st, kStationRow);
  std::optional<int> next;
  RunLineEditor(st, kStationField, call, [&](Key key) {
    // Blanks at either end are not part of the call. A blank inside it, or
    // a "/" at an end, is refused with the "?" alert where the operator
    // asks to go on: the station's files would be named after another call.
    // A Ctrl+Enter remembered from a two-character call waits for a call
    // that can be taken.
    const std::string trimmed = TrimBlanks(call);
    const bool goes_on = key == Key::Tab || key == Key::Enter;
    if (goes_on && trimmed.size() >= kOwnCallMin) next = kSetupMemberNumber;
    if (key == Key::CtrlEnter && trimmed.size() >= 2 && setup.LoadedValueCount >= kStationHintCount)
      next = kSetupDone;
    if (!next || trimmed.size() < kOwnCallMin) return false;
    if (IsCallSign(trimmed)) return true;
    if (goes_on || key == Key::CtrlEnter) {
      SoundQueryAlert(st, false);
      next.reset();
    }
    return false;
  });
  call = TrimBlanks(call);

  settings.OwnCall = call;
  WriteSummaryLine(st, 5, 62, kStationRow, 5, "Station:  " + call);
  if (call != loaded) {
    setup.LoadedValueCount = 0;
    settings.SentNumber.clear();
    settings.MemberNumber.clear();
    settings.IsMember = false;
    next = kSetupMemberNumber;
  }
  if (IsHomeCountryPrefix(call)) st.scoring.OwnIsHomeCountry = true;
  setup.SetupState = *next;
}

void MemberNumberDialog(RunState& st) {
  auto& settings = st.settings;
  auto& setup = st.startup;
  int next = kSetupCategory;
  if (!(setup.KeepPreviousSetup && !settings.SentNumber.empty())) {
    if (auto found = MemberNumberInIndex(st)) settings.MemberNumber = *found;
    WriteLabel(st, 2, kMemberNumberRow, "ZVK Number:");
    if (setup.LoadedValueCount >= kStationHintCount) ShowPreviousSetupHint(st, kMemberNumberRow);
    RunLineEditor(st, kMemberNumberField, settings.MemberNumber, [&](Key key) {
      if (key == Key::Tab || key == Key::Enter || key == Key::Esc) return true;
      if (key == Key::CtrlEnter && setup.LoadedValueCount >= kStationHintCount) {
        next = kSetupDone;
        return true;
      }
      return false;
    });
  }

  WriteSummaryLine(st, 2, 62, kMemberNumberRow, 2, "ZVK Number:  " + settings.MemberNumber);
  settings.IsMember = IsMemberNumber(settings.MemberNumber);
  settings.SentNumber = settings.IsMember ? "ZVK-" + settings.MemberNumber : std::string();
  setup.SetupState = next;
}

}  // namespace zvk
