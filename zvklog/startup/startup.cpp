#include "zvklog/startup/startup.h"

#include <algorithm>
#include <cerrno>

#include "common/exits.h"
#include "common/text_file.h"
#include "screen/helpers.h"
#include "zvklog/cw/keying_port.h"
#include "zvklog/cw/messages.h"
#include "zvklog/cw/morse.h"
#include "zvklog/entry/char_handlers.h"
#include "zvklog/entry/loop_key_service.h"
#include "zvklog/entry/operating_screen.h"
#include "zvklog/entry/qso_cycle.h"
#include "zvklog/log/log_file.h"
#include "zvklog/log/log_header.h"
#include "zvklog/log/log_rebuild.h"
#include "zvklog/log/serial.h"
#include "zvklog/net/station_net.h"
#include "zvklog/rig/rig_follow.h"
#include "zvklog/scoring/dxcc.h"
#include "zvklog/scoring/rate.h"
#include "zvklog/setup/setup_dialogs.h"
#include "zvklog/startup/setup_sequence.h"
#include "zvklog/setup/welcome.h"
#include "zvklog/model/config.h"
#include "zvklog/datetime/date_time_entry.h"
#include "zvklog/startup/folder_lock.h"
#include "zvklog/model/memory_account.h"
#include "zvklog/trainer/station_list.h"
#include "zvklog/trainer/training_run.h"
#include "zvklog/screens/setup_layout.h"

namespace zvk {

void RunZvklog(RunState& st) {
  // Held until the program ends; a second start in the folder ends here,
  // before anything is drawn, read or written.
  const FolderLock lock(st.platform().folder, st.platform().clock);
  st.startup.Locking = lock.How();
  screen::ResetScreen(st.screen());
  InitCharHandlers(st);
  HandOverLoopKeyService(st);
  RunStartup(st);
  ReadSystemDate(st);
  if (st.settings.Mode == LoggingMode::WriteLog) EnterDate(st);
  st.operating.EndCode = kQsoLog;
  ResetRate(st);
  for (;;) RunQsoCycle(st);
}

void RunStartup(RunState& st) {
  ShowWelcomeBanner(st);
  CheckMemory(st);
  InitMorseTable(st);
  LoadMessages(st);
  LoadDxccList(st);
  LoadStationList(st);
  SetUpStation(st);
  if (st.settings.Mode != LoggingMode::WriteLog) CalibrateTiming(st);
  if (st.settings.Mode == LoggingMode::Training) {
    st.settings.OperatingMode = kCw;
    OpenMistakesList(st);
    LoadTrainingSettings(st);
  }
  DrawOperatingScreen(st);
  ShowRigStatus(st);
  ShowNetStatus(st);
}

void CheckMemory(RunState& st) {
  // Memory that must stay free for everything but the in-memory log.
  constexpr std::size_t kMemoryReserve = 160000;
  std::size_t largest = FreeMemory(st);
  if (largest < kMemoryReserve) {
    auto& s = st.screen();
    screen::ClearRegion(s, setup_layout::kMemoryMessageBox);
    s.WriteLine(" Not enough free memory");
    s.Write("    for operations!");
    ui::Beep(st.ui, 880, std::chrono::milliseconds(100));
    ui::Delay(st.ui, std::chrono::milliseconds(3000));
    screen::ResetScreenAndEnd(s);
  }
  std::size_t capacity = (largest - kMemoryReserve) / kQsoRecordBytes;
  st.startup.QsoCapacity = static_cast<std::uint16_t>(std::min<std::size_t>(capacity, kMaxQsoCapacity));
}

void SetUpStation(RunState& st) {
  st.startup.LoadedValueCount = 0;
  st.startup.ExistingLogFound = false;
  LoadConfig(st);
  RunSetupDialogs(st);
  ShowCaseClashes(st);
  // An existing log becomes the backup only once the new one, with the old
  // QSOs read back and scored again, is complete on disk.
  if (st.startup.ExistingLogFound) {
    ReplaceLogWithRebuild(st);
  } else {
    WriteLogHeader(st);
  }
  WriteSummaryHeader(st);
  auto& settings = st.settings;
  st.logging.LastLoggedSent = settings.SentNumber;
  JoinStationNet(st);
  // A shared log takes its serial numbers from the station's sequence.
  if (settings.SentNumber.empty() && !settings.IsMember && !st.net.Joined) AskFirstSerial(st);
  SetUpKeyingPort(st, settings.KeyingPortChoice);
  SetUpRig(st);
}

void OpenMistakesList(RunState& st) {
  const auto file = StationFile(st, ".ubn");
  // Only a missing list is created: one that is there but cannot be
  // appended to is reported rather than replaced by an empty one.
  if (AppendableFileExists(file)) return;
  ReplaceFileDurably(file, {"Contest: " + st.logging.ContestName,
                            "         " + st.settings.OwnCall + " mistakes list", "",
                            "BAND MODE UT STATION     SENT     RCVD       Mistakes:", ""});
}

}  // namespace zvk
