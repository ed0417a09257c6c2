#pragma once
// The setup dialogs that fill the settings at start-up. Each dialog reads
// and writes its values of st.settings and sets st.startup.SetupState to the
// step that follows, which may be an earlier one or a final one.
#include "zvklog/screens/setup_layout.h"
#include "zvklog/model/run_state.h"

namespace zvk {

// Values of SetupState: the dialog shown next; above kSetupCwPort the setup
// is finished.
inline constexpr int kSetupStation = 0;
inline constexpr int kSetupMemberNumber = 1;
inline constexpr int kSetupCategory = 2;
inline constexpr int kSetupName = 3;
inline constexpr int kSetupEmail = 4;
inline constexpr int kSetupAddress = 5;
inline constexpr int kSetupRda = 6;
inline constexpr int kSetupLogging = 7;
inline constexpr int kSetupCwPort = 8;
inline constexpr int kSetupDoneKeeping = 9;  // finished through the previous setup
inline constexpr int kSetupDone = 10;

using setup_layout::kFirstSetupRow;

void StationDialog(RunState& st);
void MemberNumberDialog(RunState& st);
void CategoryDialog(RunState& st);
void NameDialog(RunState& st);
void EmailDialog(RunState& st);
void AddressDialog(RunState& st);
void RdaDialog(RunState& st);
void LoggingDialog(RunState& st);
void CwPortDialog(RunState& st);

}  // namespace zvk
