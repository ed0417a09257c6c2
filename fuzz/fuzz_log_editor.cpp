// Keys of any kind into the log editor over a small log: whatever they do,
// the log file must then hold exactly the QSOs of memory, each a full line,
// and reading it back at the next start must give the same lines and the
// same score. Each input byte picks a key; 0 followed by a byte is any
// extended key, 1 followed by a byte any character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "common/exits.h"
#include "common/text.h"
#include "common/text_file.h"
#include "platform/fake/fake_platform.h"
#include "support/operating_start.h"
#include "support/picked_keys.h"
#include "support/temp_folder.h"
#include "zvklog/log/log_editor.h"
#include "zvklog/log/log_file.h"
#include "zvklog/entry/qso_store.h"
#include "zvklog/log/log_rebuild.h"
#include "zvklog/log/qso_line.h"
#include "zvklog/model/run_state.h"

namespace {

using zvk::Key;

// The keys the editor acts on, and a few it ignores.
const Key kEditorKeys[] = {
    Key::Enter, Key::Esc, Key::AltE, Key::AltX, Key::CtrlY, Key::AltY, Key::Home, Key::End,
    Key::Left, Key::Right, Key::Up, Key::Down, Key::PgUp, Key::PgDn, Key::Del, Key::CtrlHome,
    Key::CtrlEnd, Key::CtrlPgUp, Key::CtrlPgDn, Key::Backspace, Key::Space, Key::F1,
    Key::Char('0'), Key::Char('1'), Key::Char('2'), Key::Char('4'), Key::Char('5'), Key::Char('8'),
    Key::Char('9'), Key::Char('.'), Key::Char('/'), Key::Char('-'), Key::Char('?'), Key::Char('C'),
    Key::Char('W'), Key::Char('P'), Key::Char('H'), Key::Char('S'), Key::Char('Z'), Key::Char('V'),
    Key::Char('K'), Key::Char('Q'), Key::Char('a'), Key::Char('x'), Key::Char('*'),
};

struct LoggedQso {
  const char* call;
  const char* received;
  int band;
};
const LoggedQso kLog[] = {
    {"Q2ABC", "ZVK12", 4}, {"DL1ABC", "5", 4}, {"Q2ABC", "007", 4},
    {"Q3DEF", "ZVK-12", 5}, {"UA9ABC", "123", 1},
};

std::vector<std::string> QsoLinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (auto& line : zvk::SplitTextLines(text, 1000))
    if (zvk::IsQsoLine(line)) lines.push_back(line);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zvk;
  const testing::TempFolder folder(testing::TempFolder::Place::InMemory);
  platform::fake::FakePlatform fake(folder.path());
  testing::AddPickedKeys(fake.keyboard, data, size, kEditorKeys);
  fake.keyboard.Add(Key::Esc);  // the last session ends as the operator ends it

  RunState st(fake.platform);
  try {
    testing::StartOperating(st, [](RunState& s) {
      s.datetime.ContestDate = "2003-04-26";
      int n = 0;
      for (const LoggedQso& q : kLog) {
        s.entry.CallField = q.call;
        s.entry.ExchangeField = q.received;
        s.settings.SentNumber = ZeroPad(++n, 3);
        s.settings.Band = q.band;
        s.datetime.QsoHour = "12";
        s.datetime.QsoMinute = ZeroPad(n, 2);
        StoreQso(s);
      }
      s.entry = EntryState{};
    });
    while (st.log.Count() > 0) EditLog(st);
  } catch (const platform::fake::ScriptExhausted&) {
  } catch (const ProgramExit&) {
    std::abort();  // the editor never ends the program
  } catch (const IoError&) {
    std::abort();  // the folder is writable: no file error may happen
  }

  const std::vector<std::string> lines = QsoLinesOf(folder.Read("Q1OWN.LOG"));
  if (lines.size() != st.log.Count()) std::abort();
  for (std::size_t n = 1; n <= st.log.Count(); ++n) {
    const std::string& line = lines[n - 1];
    const std::string record = st.log.Record(n);
    if (line.size() != kQsoLineLength || record.size() != kRecordLength) std::abort();
    // The line is the record's QSO: its call, its band and its time.
    const Qso& q = st.log.At(n);
    if (line.substr(56, 11) != q.call || BandFromFrequency(TrimBlanks(line.substr(5, 5))) != q.band ||
        line.substr(25, 4) != q.hour + q.minute)
      std::abort();
  }

  // The next start reads every QSO back, scored as the rewrite scored it.
  platform::fake::FakePlatform next(folder.path());
  RunState again(next.platform);
  again.settings.OwnCall = "Q1OWN";
  again.startup.QsoCapacity = kMaxQsoCapacity;
  again.startup.ExistingLogFound = true;
  ReplaceLogWithRebuild(again);
  if (QsoLinesOf(folder.Read("Q1OWN.LOG")) != lines) std::abort();
  if (again.log.Count() != st.log.Count()) std::abort();
  if (again.scoring.Counters.Values != st.scoring.Counters.Values) std::abort();
  return 0;
}
