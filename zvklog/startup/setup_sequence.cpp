#include "zvklog/startup/setup_sequence.h"

#include "zvklog/log/existing_log.h"
#include "zvklog/log/log_rebuild.h"
#include "zvklog/scoring/dxcc.h"
#include "zvklog/setup/setup_dialogs.h"

namespace zvk {
namespace {

// Loaded values below which the previous setup is not offered.
constexpr int kPreviousSetupCount = 7;

void RunSetupStep(RunState& st) {
  auto& setup = st.startup;
  switch (setup.SetupState) {
    case kSetupStation:
      StationDialog(st);
      AnalyseOwnCall(st);
      // A crash between the renames of a rebuild leaves the log under its
      // ready name: it is the log again before the log is looked for.
      RecoverInterruptedRebuild(st);
      CheckExistingLog(st);
      if (setup.LoadedValueCount < kPreviousSetupCount) setup.KeepPreviousSetup = false;
      break;
    case kSetupMemberNumber: MemberNumberDialog(st); break;
    case kSetupCategory: CategoryDialog(st); break;
    case kSetupName: NameDialog(st); break;
    case kSetupEmail: EmailDialog(st); break;
    case kSetupAddress: AddressDialog(st); break;
    case kSetupRda:
      if (st.scoring.OwnIsHomeCountry) {
        RdaDialog(st);
      } else {
        setup.SetupState = kSetupLogging;
      }
      break;
    case kSetupLogging: LoggingDialog(st); break;
    case kSetupCwPort:
      if (st.settings.Mode == LoggingMode::WriteLog) {
        st.settings.KeyingPortChoice = kPortNone;
        setup.SetupState = kSetupDone;
      } else {
        CwPortDialog(st);
      }
      break;
    default: setup.SetupState = kSetupDone;
  }
}

}  // namespace

void RunSetupDialogs(RunState& st) {
  st.startup.SetupState = kSetupStation;
  st.startup.SetupRow = kFirstSetupRow;
  while (st.startup.SetupState <= kSetupCwPort) RunSetupStep(st);
  // A setup finished early (Ctrl+Enter) skips the port step: WRITELOG keys
  // nothing, whatever port the configuration file named.
  if (st.settings.Mode == LoggingMode::WriteLog) st.settings.KeyingPortChoice = kPortNone;
}

}  // namespace zvk
