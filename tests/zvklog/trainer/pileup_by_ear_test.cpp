// A timed pile-up run worked by an operator who only listens: every
// condition of the band on, several callers after each CQ, and the calls and
// numbers copied from the rendered audio alone. Afterwards the log is checked
// against what each station really sent, read from its own keying, and that
// check must agree with the run's verified score on the results window and
// in the training history.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/text.h"
#include "common/text_file.h"
#include "support/band_ear.h"
#include "support/heard_morse.h"
#include "support/screen_assert.h"
#include "zvklog/cw/keyer_fixture.h"
#include "zvklog/entry/operating_fixture.h"
#include "zvklog/model/training_history.h"
#include "zvklog/trainer/station_list.h"
#include "zvklog/trainer/trainer_fixture.h"
#include "zvklog/trainer/training_results.h"

namespace zvk::testing {
namespace {

using namespace std::chrono_literals;
using platform::fake::Pause;
using Event = platform::fake::RecordingSpeaker::Event;

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The number as the log takes it: cut zeros (T, O) read as zeros, a member
// number with its dash; empty when the word is no number, or a serial
// number of fewer than its three digits.
std::string NumberOf(const std::string& w) {
  const bool member = w.starts_with("ZVK");
  std::string n = member ? w.substr(3) : w;
  if (n.empty() || n.size() > 5 || (!member && n.size() < 3)) return {};
  for (char& c : n) {
    if (c == 'T' || c == 'O') c = '0';
    if (!IsDigit(c)) return {};
  }
  return member ? "ZVK-" + n : n;
}

// The number after the report in a transmission ("NR 5NN 0T7"), if any.
std::string ExchangeIn(const std::vector<std::string>& words) {
  for (std::size_t i = 0; i + 1 < words.size(); ++i)
    if (words[i] == "5NN") return NumberOf(words[i + 1]);
  return {};
}

// What each station sent, from its voice's own edges: the number after its
// report, and as its calls every other word but those of the replies.
struct Sent {
  std::set<std::string> calls, numbers;
};
std::map<int, Sent> SentByStation(const std::vector<Event>& events) {
  static const std::set<std::string> kReplyWords = {"DE", "NR", "UR", "TU", "CFM", "QSL", "TEST", "73", "GL", "?", "5NN"};
  std::map<int, std::vector<Event>> by_voice;
  for (const Event& e : events)
    if (e.voice > 0) by_voice[e.voice].push_back(e);
  std::map<int, Sent> sent;
  for (const auto& [voice, edges] : by_voice) {
    for (const Heard& heard : HeardTransmissions(edges)) {
      const auto words = Words(heard.text);
      const std::string number = ExchangeIn(words);
      if (!number.empty()) sent[voice].numbers.insert(number);
      for (const std::string& w : words)
        if (!kReplyWords.contains(w) && (number.empty() || NumberOf(w) != number)) sent[voice].calls.insert(w);
    }
  }
  return sent;
}

// The operator: CQ, copy a call out of the pile-up and send it with the
// report, copy the number the station sends back, log with TU; when nothing
// is copied, CQ again; when the station answers with a call other than the
// one typed, send that one. It listens second by second and acts once a
// copy is complete: a call or a number, and the station quiet after it. Like
// an operator with a check partial, it sends only calls of the station list.
struct ListeningOperator {
  Harness& h;
  BandEar ear;
  int wanted;  // QSOs to log, then the operator waits for the run's end
  std::chrono::minutes length;
  int logged = 0;
  int station_hertz = 0;
  std::string typed;
  int tries = 0;
  std::chrono::nanoseconds since{};  // when the operator last sent
  std::set<std::string> calls;       // of the station list
  std::set<std::string> unanswered;  // sent three times without an answer

  static constexpr auto kQuietAfter = 1s;
  static constexpr auto kGiveUp = 16s;

  ListeningOperator(Harness& harness, int qsos, std::chrono::minutes run)
      : h(harness), ear(harness.fake.speaker), wanted(qsos), length(run) {}

  platform::fake::ScriptedKeyboard& Keys() { return h.fake.keyboard; }
  std::chrono::nanoseconds Now() { return h.fake.clock.Elapsed(); }
  bool Complete(const BandCopy& copy) { return !copy.text.empty() && Now() - copy.ended >= kQuietAfter; }

  void Send(Key key, void (ListeningOperator::*listen)()) {
    since = Now();
    Keys().Add(key);
    ListenAgain(listen, 2s);
  }
  void ListenAgain(void (ListeningOperator::*listen)(), std::chrono::milliseconds in = 1s) {
    Keys().Add(Pause{in});
    Keys().AddAction([this, listen] { (this->*listen)(); });
  }

  // Done, or the run is over: the operator waits for its end and the results.
  bool Done() {
    if (logged < wanted && Now() <= length) return false;
    Keys().Add(Pause{length});
    return true;
  }

  void Cq() {
    if (!Done()) Send(Key::F1, &ListeningOperator::ListenForCalls);
  }

  void SendCall(const std::string& call) {
    typed = call;
    Keys().Type(call);
    Send(Key::Ins, &ListeningOperator::ListenForNumber);
  }

  // A call the operator's check partial knows: one of the station list.
  bool Known(const std::string& w) { return calls.contains(w); }

  void ListenForCalls() {
    if (Done()) return;
    ear.HearUntil(Now());
    for (const BandCopy& copy : ear.CopiesSince(since)) {
      const auto words = Words(copy.text);
      // Somebody's CQ near the frequency is no caller.
      if (!Complete(copy) || std::ranges::find(words, "CQ") != words.end()) continue;
      for (const std::string& w : words) {
        if (!Known(w) || unanswered.contains(w)) continue;
        station_hertz = copy.hertz;
        tries = 0;
        return SendCall(w);
      }
    }
    if (Now() - since > kGiveUp) return Cq();
    ListenAgain(&ListeningOperator::ListenForCalls);
  }

  void ListenForNumber() {
    ear.HearUntil(Now());
    const BandCopy copy = ear.CopyNear(station_hertz, since);
    const auto words = Words(copy.text);
    const std::string number = ExchangeIn(words);
    const auto call = std::find_if(words.begin(), words.end(), [&](const std::string& w) { return Known(w); });
    if (!Complete(copy)) {
      if (Now() - since <= kGiveUp) return ListenAgain(&ListeningOperator::ListenForNumber);
    } else if (!number.empty() && (call == words.end() || *call == typed)) {
      std::string keyed = number;
      std::erase(keyed, '-');
      Keys().Type(keyed);
      ++logged;
      return Send(Key::Char('+'), &ListeningOperator::ListenForCalls);
    } else if (call != words.end() && *call != typed && tries++ < 2) {
      // It answers with its own call, or the others call again: that call.
      Keys().Add(Key::AltW);
      return SendCall(*call);
    } else if (words.back() != "?" && Now() - since <= kGiveUp) {
      return ListenAgain(&ListeningOperator::ListenForNumber);
    }
    // Asked again, or nothing copied: the call and report once more, then a
    // new CQ, and that call is not tried again.
    if (tries++ < 2) return Send(Key::Ins, &ListeningOperator::ListenForNumber);
    unanswered.insert(typed);
    Keys().Add(Key::AltW);
    Cq();
  }
};

TEST(PileupByEar, ThirtyQsosCopiedFromTheAudioScoreAsTheStationsSent) {
  Harness h;
  const auto list = ReadTextLines(std::filesystem::path(ZVK_SOURCE_DIR) / "data" / "Stns.lst", kStationListLineMax);
  h.fake.clock.SetUtc({2026, 12, 31, 18, 0, 0, 0});
  constexpr int kQsos = 30, kMinutes = 60;
  ListeningOperator op(h, kQsos, std::chrono::minutes(kMinutes));
  for (const std::string& line : list.value()) op.calls.insert(line.substr(0, line.find(' ')));
  op.Cq();
  const OperatingRun run = RunOperating(h, [&](RunState& st) {
    ReadyStation(st);
    TrainingSettings(st);
    AddStationList(st, list.value());
    st.settings.TrainerSpeedStep = 20;
    auto& t = st.training.settings;
    t.activity = 4;
    t.qrn = t.qsb = t.qrm = t.flutter = t.lids = true;
    t.minutes = kMinutes;
    t.seed = 1;
  });
  ASSERT_TRUE(run.result.script_exhausted);
  const RunState& st = h.station();
  ASSERT_EQ(op.logged, kQsos);
  ASSERT_EQ(st.log.Count(), static_cast<std::size_t>(kQsos));

  // The log checked against what the stations sent.
  const auto sent = SentByStation(h.fake.speaker.events);
  int claimed = 0, verified = 0, busts = 0;
  std::string checked;  // the log as checked, for a failure's message
  for (std::size_t n = 1; n <= st.log.Count(); ++n) {
    const Qso& q = st.log.At(n);
    const std::string call = TrimBlanks(q.call), number = TrimBlanks(q.received);
    const int points = static_cast<int>(NumberOrZero(q.score->PointsText));
    claimed += points;
    const bool good = std::any_of(sent.begin(), sent.end(), [&](const auto& station) {
      return station.second.calls.contains(call) && station.second.numbers.contains(number);
    });
    checked += call + " " + number + (good ? "\n" : " busted\n");
    if (good) verified += points;
    else ++busts;
  }

  const auto lines = h.folder.ReadLines("Q1OWN.TRN");
  ASSERT_EQ(lines.size(), 1u);
  const auto line = ParseTrainingRunLine(lines[0]);
  ASSERT_TRUE(line) << lines[0];
  EXPECT_EQ(line->qsos, kQsos);
  EXPECT_EQ(line->claimed, claimed);
  EXPECT_EQ(line->verified, verified) << checked;
  EXPECT_EQ(line->busts, busts) << checked;
  EXPECT_EQ(line->activity, 4);

  const auto& s = st.ui.screen;
  const auto figures = ResultLines(*line);
  EXPECT_NE(RowText(s, 8).find("Verified score:  " + std::to_string(verified)), std::string::npos) << Dump(s);
  for (int i = 0; i < 7; ++i)
    EXPECT_NE(RowText(s, 6 + i).find(figures[static_cast<std::size_t>(i)]), std::string::npos) << Dump(s);
}

}  // namespace
}  // namespace zvk::testing
