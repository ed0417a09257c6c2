// Fifty QSOs of training, worked by an operator who only listens: it
// decodes what the stations send on the speaker, never looks at the
// trainer's state, and copies a known few calls and exchanges wrong on
// purpose. The mistakes list must hold exactly those.
#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/text.h"
#include "support/harness.h"
#include "support/heard_morse.h"
#include "zvklog/cw/keyer_fixture.h"
#include "zvklog/entry/operating_fixture.h"
#include "zvklog/scoring/scoring.h"
#include "zvklog/startup/startup.h"
#include "zvklog/trainer/station_list.h"
#include "zvklog/trainer/trainer_fixture.h"

namespace zvk::testing {
namespace {

using namespace std::chrono_literals;
using platform::MonoTime;

// One QSO as the operator worked it.
struct Worked {
  std::string heard_call, typed_call;
  std::string heard_exchange, typed_exchange;  // as copied: T and O read as 0
};

// The keyboard of an operator who reacts to what it hears: a station's call
// gets the call and report (Ins), its exchange gets typed and the QSO logged
// with plus; a repeat request gets Ins again; silence gets the last call again.
class ListeningOperator : public platform::Keyboard {
  static constexpr auto kStep = 20ms;
  // How long the operator waits for an answer before calling again.
  static constexpr auto kPatience = 15s;

 public:
  ListeningOperator(platform::fake::FakeClock& clock, const platform::fake::RecordingSpeaker& speaker,
                    std::size_t qsos, std::set<std::size_t> wrong_calls, std::set<std::size_t> wrong_exchanges)
      : clock_(clock), speaker_(speaker), qsos_(qsos), wrong_calls_(std::move(wrong_calls)),
        wrong_exchanges_(std::move(wrong_exchanges)) {
    Press(Key::F1, 1s);
  }

  Key ReadKey() override {
    while (!KeyReady()) Advance(clock_.Now() + kStep);
    const Key key = pending_.front().key;
    pending_.pop_front();
    last_key_ = clock_.Now();
    return key;
  }
  bool KeyPressed() override {
    Think();
    return KeyReady();
  }
  bool WaitForKey(MonoTime deadline) override {
    while (clock_.Now() < deadline) {
      Think();
      if (KeyReady()) return true;
      Advance(std::min(deadline, clock_.Now() + kStep));
    }
    Think();
    return KeyReady();
  }

  const std::vector<Worked>& worked() const { return worked_; }
  // All QSOs worked, and time enough after the last key for its TU and the logging.
  bool Done() const { return worked_.size() == qsos_ && pending_.empty() && clock_.Now() - last_key_ > kPatience; }

 private:

  struct Pending {
    Key key;
    MonoTime ready;
  };
  enum class Stage { Calling, Reporting };

  bool KeyReady() const { return !pending_.empty() && pending_.front().ready <= clock_.Now(); }
  void Advance(MonoTime to) {
    if (Done() || clock_.Elapsed() > 4h) throw platform::fake::ScriptExhausted{};
    clock_.AdvanceTo(to);
  }
  // Keys come a moment after the last one, as typed.
  void Press(Key key, std::chrono::milliseconds after = 120ms) {
    const MonoTime from = pending_.empty() ? clock_.Now() : pending_.back().ready;
    pending_.push_back({key, from + after});
  }
  void Type(const std::string& text) {
    for (char c : text) Press(Key::Char(static_cast<std::uint8_t>(c)));
  }

  // Reacts to a transmission once it has ended (half a second of silence),
  // or calls again after a long silence.
  void Think() {
    if (!pending_.empty() || worked_.size() == qsos_) return;
    if (speaker_.events.size() != decoded_events_) {
      heard_ = HeardTransmissions(speaker_.events);
      decoded_events_ = speaker_.events.size();
    }
    const auto& heard = heard_;
    const auto silent_since = speaker_.events.empty() ? std::chrono::nanoseconds{} : speaker_.events.back().at;
    const bool tone_on = !speaker_.events.empty() && speaker_.events.back().hertz != 0;
    const auto now = clock_.Elapsed();
    if (heard.size() > answered_ && !tone_on && now - silent_since >= 500ms) {
      answered_ = heard.size();
      React(heard.back().text);
      return;
    }
    const auto quiet_from = std::max(silent_since, last_key_.time_since_epoch());
    if (!tone_on && now - quiet_from >= kPatience) Press(stage_ == Stage::Calling ? Key::F1 : Key::Ins);
  }

  static std::string LastWord(const std::string& text) { return text.substr(text.find_last_of(' ') + 1); }

  // The exchange as copied: the cut zeros are zeros, a member number in
  // the form it is logged in.
  static std::string Copied(std::string sent) {
    const bool member = sent.starts_with("ZVK");
    for (std::size_t i = member ? 3 : 0; i < sent.size(); ++i)
      if (sent[i] == 'T' || sent[i] == 'O') sent[i] = '0';
    return member ? "ZVK-" + sent.substr(3) : sent;
  }

  void React(const std::string& text) {
    const std::string last = LastWord(text);
    if (stage_ == Stage::Calling) {
      if (calls_.count(last)) {  // worked before: not again
        Press(Key::CtrlW);
        Press(Key::F1);
        return;
      }
      calls_.insert(last);
      Worked w{last, last, "", ""};
      if (wrong_calls_.count(worked_.size() + 1)) w.typed_call.back() = w.typed_call.back() == 'Q' ? 'X' : 'Q';
      current_ = w;
      Type(w.typed_call);
      Press(Key::Ins);
      stage_ = Stage::Reporting;
      return;
    }
    if (last == "?") {  // "?" or "NR ?": the report once more
      Press(Key::Ins);
      return;
    }
    current_.heard_exchange = Copied(last);
    current_.typed_exchange = current_.heard_exchange;
    if (wrong_exchanges_.count(worked_.size() + 1)) {
      char& digit = current_.typed_exchange.back();
      digit = digit == '9' ? '8' : static_cast<char>(digit + 1);
    }
    // Ins filled in what the list knows: typed over, without the minus,
    // which is a sending key.
    Press(Key::Esc);
    std::string keys = current_.typed_exchange;
    std::erase(keys, '-');
    Type(keys);
    Press(Key::Char('+'));
    worked_.push_back(current_);
    stage_ = Stage::Calling;  // the next station calls by itself
  }

  platform::fake::FakeClock& clock_;
  const platform::fake::RecordingSpeaker& speaker_;
  std::size_t qsos_;
  std::set<std::size_t> wrong_calls_, wrong_exchanges_;
  std::deque<Pending> pending_;
  MonoTime last_key_{};
  std::size_t answered_ = 0;
  std::vector<Heard> heard_;
  std::size_t decoded_events_ = 0;
  Stage stage_ = Stage::Calling;
  std::set<std::string> calls_;
  Worked current_;
  std::vector<Worked> worked_;
};

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

TEST(TrainingRun, FiftyQsosByEarListOnlyTheMistakesMadeOnPurpose) {
  Harness h;
  std::filesystem::copy_file(std::filesystem::path(ZVK_SOURCE_DIR) / "data" / "Stns.lst", h.folder / "Stns.lst");
  h.fake.random = platform::fake::SeededRandom(20261231);
  const std::set<std::size_t> wrong_calls{7, 19, 33}, wrong_exchanges{12, 25, 40};
  ListeningOperator op(h.fake.clock, h.fake.speaker, 50, wrong_calls, wrong_exchanges);
  platform::Platform p = h.fake.platform;
  platform::Platform by_ear{p.console, op, p.clock, p.speaker, p.keying, p.transmitter, p.random, p.rig,
                            p.available_memory, p.folder};
  const OperatingRun run = RunOperating(h, by_ear, [](RunState& st) {
    ReadyStation(st);
    TrainingSettings(st);
    LoadStationList(st);
    OpenMistakesList(st);
  });
  ASSERT_TRUE(run.result.script_exhausted);
  ASSERT_TRUE(op.Done()) << op.worked().size() << " QSOs in " << h.fake.clock.Elapsed().count() / 1e9 << " s";
  ASSERT_EQ(h.station().log.Count(), 50u);

  // Every call heard is one of the list, every exchange heard is its own.
  const auto& index = h.station().scoring.Index.Entries;
  for (const Worked& w : op.worked()) {
    const auto entry = FindWorkedCall(h.station(), w.heard_call);
    ASSERT_TRUE(entry) << w.heard_call;
    const std::string_view member = MemberNumberIn(index[*entry - 1]);
    if (!member.empty()) {
      EXPECT_EQ(w.heard_exchange, "ZVK-" + std::string(member)) << w.heard_call;
    }
  }

  // The lines the list must hold: from the log, the QSO's time, sent and
  // received exchange; from what was heard, what the station really sent.
  std::vector<std::string> qso_lines;
  for (const auto& line : h.folder.ReadLines("Q1OWN.LOG"))
    if (line.starts_with("QSO:")) qso_lines.push_back(line);
  ASSERT_EQ(qso_lines.size(), 50u);
  std::string expected;
  for (std::size_t n = 1; n <= 50; ++n) {
    const Worked& w = op.worked()[n - 1];
    const auto words = Words(qso_lines[n - 1]);
    ASSERT_EQ(words[8], w.typed_call);
    const std::string start = "14  CW " + words[4].substr(0, 2) + ":" + words[4].substr(2) + " " +
                              Field(words[8], 11) + " " + Field(words[7], 8) + " " + Field(words[10], 8) + "   ";
    if (wrong_exchanges.count(n)) expected += start + w.heard_call + " sent " + Field(w.heard_exchange, 8) + "\r\n";
    if (wrong_calls.count(n)) expected += start + "Station: " + Field(w.heard_call, 11) + "\r\n";
  }
  const std::string list = h.folder.Read("Q1OWN.ubn");
  const std::string header_end = "Mistakes:\r\n\r\n";
  ASSERT_NE(list.find(header_end), std::string::npos);
  EXPECT_EQ(list.substr(list.find(header_end) + header_end.size()), expected);
}

}  // namespace
}  // namespace zvk::testing
