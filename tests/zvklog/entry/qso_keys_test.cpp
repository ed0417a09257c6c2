// The sending keys through the whole operating screen, with the keying line
// recorded and decoded back to the messages that went out: QSOs in the
// QUIB and VELM styles, the requests queued while a message is sent,
// AUTO-CQ and the keyboard sending mode.
#include "zvklog/entry/qso_keys.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/keying_timeline.h"
#include "support/operating_start.h"
#include "common/text.h"
#include "zvklog/cw/keyer_fixture.h"
#include "zvklog/cw/morse.h"
#include "zvklog/entry/operating_fixture.h"
#include "zvklog/model/bands.h"

namespace zvk::testing {
namespace {

using namespace std::chrono_literals;
using platform::LineState;
using Messages = std::vector<std::string>;

struct Operated {
  Messages sent;
  std::size_t logged = 0;
};

// Runs the QSO cycles on the ready station until the script runs out.
Operated Operate(Harness& h, const std::function<void(RunState&)>& setup = {}) {
  const RunResult result = h.Run([&](RunState& st) {
    StartOperating(st, [&](RunState& s) {
      ReadyStation(s);
      if (setup) setup(s);
    });
    for (;;) RunQsoCycle(st);
  });
  EXPECT_TRUE(result.script_exhausted);
  const RunState& st = h.station();
  return {DecodeMessages(Timeline(h.fake.keying), st.keyer.DotTable[st.settings.SpeedStep]),
          st.log.Count()};
}

void Quib(RunState& st) { st.keyer.Style = KeyboardStyle::Quib; }

// Time enough for any message of the set to go out at 28 WpM (the longest,
// "@ 599 #", takes 8 s).
constexpr auto kMessageTime = 12s;

TEST(SendKeys, WholeQsosInBothStyles) {
  struct Case {
    const char* name;
    std::function<void(Harness&)> keys;
    std::function<void(RunState&)> setup;
    Messages sent;
    std::size_t logged;
  };
  const Case cases[] = {
      {"QUIB, CQ: CQ, the caller's call and report, TU and logged",
       [](Harness& h) {
         h.Press(Key::F1).Wait(kMessageTime).Type("Q2ABC").Press(Key::Enter).Wait(kMessageTime);
         h.Type("5").Press(Key::Enter).Wait(kMessageTime);
       },
       Quib, {"CQ Q1OWN TEST", "Q2ABC 599 001", "TU Q1OWN"}, 1},
      {"QUIB, search and pounce: own call, then the exchange and logged",
       [](Harness& h) {
         h.Type("DL1ABC").Press(Key::Enter).Wait(kMessageTime).Type("5").Press(Key::Enter);
         h.Wait(kMessageTime);
       },
       Quib, {"DE Q1OWN", "599 001"}, 1},
      {"QUIB, both fields typed first: a DE in slot 4 logs at once",
       [](Harness& h) { h.Type("DL1ABC 5").Press(Key::Enter).Wait(kMessageTime); }, Quib,
       {"DE Q1OWN"}, 1},
      {"QUIB, both fields typed first, slot 4 without DE: a second Enter sends 2 and logs",
       [](Harness& h) {
         h.Type("DL1ABC 5").Press(Key::Enter).Wait(kMessageTime).Press(Key::Enter).Wait(kMessageTime);
       },
       [](RunState& st) {
         Quib(st);
         MessageSlotToEdit(st, 4) = "$";
       },
       {"Q1OWN", "599 001"}, 1},
      {"VELM: Enter on a complete entry logs without sending",
       [](Harness& h) { h.Type("DL1ABC 5").Press(Key::Enter); }, {}, {}, 1},
      {"QUIB, CQ: a dupe gets slot 8",
       [](Harness& h) { h.Type("DL1ABC").Press(Key::Enter).Wait(kMessageTime); },
       [](RunState& st) {
         Quib(st);
         st.keyer.Cq = CqMode::Cq;
         st.scoring.Index.Entries = {IndexEntry("DL1ABC", {BandModeColumn(4, kCw)})};
       },
       {"QSO B4"}, 0},
      {"plus logs even when Esc stops the TU",
       [](Harness& h) { h.Type("DL1ABC 5+").Wait(100ms).Press(Key::Esc); }, {}, {"T"}, 1},
      {"minus stopped by Esc does not log",
       [](Harness& h) { h.Type("DL1ABC 5-").Wait(50ms).Press(Key::Esc); }, {}, {"E"}, 0},
      {"PgDn while sending queues slot 11 after a word space, PTT held",
       [](Harness& h) { h.Press(Key::F1).Wait(500ms).Press(Key::PgDn).Wait(kMessageTime); }, {},
       {"CQ Q1OWN TEST TU"}, 0},
      {"three function keys while sending: in order, PTT held through them and released after the last",
       [](Harness& h) {
         h.Press(Key::F1).Wait(200ms).Press(Key::F3).Wait(200ms).Press(Key::F5).Wait(200ms);
         h.Press(Key::F4).Wait(3 * kMessageTime);
       },
       {}, {"CQ Q1OWN TEST AGN NR? DE Q1OWN"}, 0},
      {"Esc while sending drops the queued requests",
       [](Harness& h) {
         h.Press(Key::F1).Wait(200ms).Press(Key::F3).Wait(200ms).Press(Key::Esc).Wait(kMessageTime);
       },
       {}, {"K"}, 0},  // the dash being keyed ends "C" early
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    c.keys(h);
    const Operated run = Operate(h, c.setup);
    EXPECT_EQ(run.sent, c.sent);
    EXPECT_EQ(run.logged, c.logged);
    EXPECT_EQ(h.fake.keying.state, LineState::Idle) << "the line is idle while the program waits";
  }
}

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A key that ends the QSO sends its last message: the QSO logged is the QSO
// as it stood when the key was pressed, and what is typed while the message
// goes out is the next QSO's call. A message stopped by Esc that does not
// log then gives the QSO back as it was.
TEST(SendKeys, TheEndedQsoIsLoggedAsItStoodAndTypingMeanwhileStartsTheNext) {
  struct Case {
    const char* name;
    std::function<void(RunState&)> setup;
    Steps keys;
    std::optional<Messages> sent;  // none: not looked at (a message cut short)
    const char* logged;            // call and exchange, or none
    const char* call_after;
    const char* exchange_after;
    const char* then_sent = "";  // how what the line keyed ends
  };
  auto quib_cq = [](RunState& st) {
    Quib(st);
    st.keyer.Cq = CqMode::Cq;
    MessageSlotToEdit(st, 22) = "TU @ #";  // the ended QSO's call and number
  };
  const Pause message{kMessageTime}, into_it{300ms};
  const Case cases[] = {
      {"QUIB, CQ: Enter with the exchange sends the TU", quib_cq,
       {"HA8XX", Key::Enter, message, "444", Key::Enter, into_it, "N2IC", message},
       Messages{"HA8XX 599 001", "TU HA8XX 001"}, "HA8XX 444", "N2IC", ""},
      {"QUIB, search and pounce: Enter with the exchange sends it", Quib,
       {"HA8XX", Key::Enter, message, "444", Key::Enter, into_it, "N2IC", message},
       Messages{"DE Q1OWN", "599 001"}, "HA8XX 444", "N2IC", ""},
      {"plus", {}, {"HA8XX 444+", into_it, "N2IC", message}, Messages{"TU Q1OWN"}, "HA8XX 444", "N2IC", ""},
      {"minus", {}, {"HA8XX 444-", into_it, "N2IC", message}, Messages{"R TU"}, "HA8XX 444", "N2IC", ""},
      {"PgDn", {}, {"HA8XX 444", Key::PgDn, into_it, "N2IC", message}, Messages{"TU Q1OWN"}, "HA8XX 444",
       "N2IC", ""},
      {"plus queued during a message: the TU follows it", {},
       {"HA8XX 444", Key::F3, Pause{200ms}, "+", Pause{2s}, "N2IC", message}, Messages{"AGN TU Q1OWN"},
       "HA8XX 444", "N2IC", ""},
      {"the next QSO's exchange typed too", {}, {"HA8XX 444+", into_it, "N2IC 5", message},
       Messages{"TU Q1OWN"}, "HA8XX 444", "N2IC", "5"},
      {"plus stopped by Esc logs all the same", {}, {"HA8XX 444+", into_it, "N2IC", Key::Esc, message},
       std::nullopt, "HA8XX 444", "N2IC", ""},
      {"QUIB, CQ: the next call and Enter typed during the TU: its report follows", quib_cq,
       {"HA8XX", Key::Enter, message, "444", Key::Enter, into_it, "N2IC", Key::Enter, message, message},
       std::nullopt, "HA8XX 444", "N2IC", "", "N2IC 599 002"},
      {"QUIB, CQ: the TU stopped by Esc logs all the same", quib_cq,
       {"HA8XX", Key::Enter, message, "444", Key::Enter, into_it, "N2", Key::Esc, message}, std::nullopt,
       "HA8XX 444", "N2", ""},
      {"QUIB, search and pounce: the exchange stopped by Esc logs nothing", Quib,
       {"9A1A", Key::Enter, message, "555", Key::Enter, Pause{600ms}, Key::Esc, message}, std::nullopt,
       nullptr, "9A1A", "555"},
      {"PgDn stopped by Esc logs nothing and gives the QSO back", {},
       {"HA8XX 444", Key::PgDn, into_it, "N2", Key::Esc, message}, std::nullopt, nullptr, "HA8XX", "444"},
      {"minus stopped by Esc logs nothing and gives the QSO back", {},
       {"HA8XX 444-", into_it, "N2", Key::Esc, message}, std::nullopt, nullptr, "HA8XX", "444"},
      {"a TU without an exchange logs nothing, and the typing stays in the QSO", {},
       {"HA8XX+", into_it, "N2", message}, Messages{"TU Q1OWN"}, nullptr, "HA8XXN2", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.Play(c.keys);
    const Operated run = Operate(h, c.setup);
    if (c.sent) {
      EXPECT_EQ(run.sent, *c.sent);
    }
    std::string keyed;
    for (const std::string& m : run.sent) keyed += m + " ";
    EXPECT_TRUE(Trimmed(keyed).ends_with(c.then_sent)) << keyed;
    const RunState& st = h.station();
    if (c.logged) {
      ASSERT_EQ(run.logged, 1u);
      const Qso& q = st.log.At(1);
      EXPECT_EQ(Trimmed(q.call) + " " + Trimmed(q.received), c.logged);
      EXPECT_EQ(Trimmed(q.sent), "001");
      EXPECT_EQ(st.logging.LastLoggedCall.substr(0, 5), "HA8XX");
      EXPECT_TRUE(TextAt(h.screen(), 32, 21, "002")) << "the next QSO's serial";
    } else {
      EXPECT_EQ(run.logged, 0u);
    }
    EXPECT_EQ(st.entry.CallField, c.call_after);
    EXPECT_EQ(st.entry.ExchangeField, c.exchange_after);
    EXPECT_TRUE(TextAt(h.screen(), 20, 21, Field(c.call_after, 12)));
    EXPECT_TRUE(TextAt(h.screen(), 41, 21, Field(c.exchange_after, 9)));
    EXPECT_FALSE(st.operating.EndedQso || st.operating.NextQso);
    EXPECT_EQ(h.fake.keying.state, LineState::Idle);
  }
}

// F1, and F5, F3 and F6 (an empty slot: nothing) pressed while it goes out:
// PTT on once with its delay, the queued messages each after a word gap
// with no second delay, and idle once, after the last.
TEST(SendKeys, QueuedMessagesFollowWithPttHeld) {
  Harness h;
  h.Press(Key::F1).Wait(200ms).Press(Key::F5).Press(Key::F3).Press(Key::F6).Wait(3 * kMessageTime);
  const Operated run = Operate(h);
  EXPECT_EQ(run.sent, Messages{"CQ Q1OWN TEST NR? AGN"});
  const KeyerState& k = h.station().keyer;
  const auto held = Timeline(h.fake.keying);
  ASSERT_GE(held.size(), 3u);
  EXPECT_EQ(held.front().state, LineState::Ptt);
  EXPECT_EQ(held.front().length, k.PttDelay);
  EXPECT_EQ(held.back().state, LineState::Idle);
  const auto keyed = FromFirstKeyDown(held);
  for (std::size_t i = 0; i + 1 < keyed.size(); ++i) {
    EXPECT_NE(keyed[i].first, 'I') << "PTT dropped at " << i;
    if (keyed[i].first == 'P') {
      EXPECT_LE(keyed[i].second, 5 * k.DotTable[14]) << "a gap beyond a word gap at " << i;
    }
  }
}

// Keyboard sending on a busy machine (every sleep of the program wakes 7 ms
// late): E, a word pause, E, F3's message and T, all typed ahead, follow
// one another on the transmitter's timeline, with PTT held from the mode's
// PTT delay to Esc.
TEST(SendKeys, KeyboardSendingKeepsTheTimelineAndHoldsPtt) {
  Harness h;
  h.fake.clock.late_wake_up = 7ms;
  h.Press(Key::AltK).Type("E E").Press(Key::F3).Type("T").Press(Key::Esc).Wait(1s);
  const Operated run = Operate(h);
  EXPECT_EQ(run.sent, Messages{"E EAGNT"});
  const KeyerState& k = h.station().keyer;
  const auto held = Timeline(h.fake.keying);
  ASSERT_FALSE(held.empty());
  EXPECT_EQ(held.front().state, LineState::Ptt);
  EXPECT_EQ(held.front().length, k.PttDelay);
  EXPECT_EQ(Describe(FromFirstKeyDown(held)),
            Describe(Expected(k, 14, "D1 P3+6 D1 P3 D1 P1 D3 P3 D3 P1 D3 P1 D1 P3 D3 P1 D1 P3 D3 P3 I")));
}

// The speed label shows the speed keyed: 28 WpM halved keys at 14 WpM.
TEST(SendKeys, AsteriskHalvesTheKeyingSpeedAndTheLabelShowsIt) {
  Harness h;
  h.Press(Key::Char('*')).Press(Key::F8).Wait(2 * kMessageTime);
  Operate(h);
  const KeyerState& k = h.station().keyer;
  EXPECT_TRUE(k.HalfBaudFlag);
  const int step_of_14_wpm = 21;
  EXPECT_EQ(DecodeMessages(Timeline(h.fake.keying), k.DotTable[step_of_14_wpm]), Messages{"QSO B4"});
  EXPECT_TRUE(TextAt(h.screen(), 61, 21, "Truck sending"));
  EXPECT_TRUE(TextAt(h.screen(), 73, 22, "14 WpM"));
}

TEST(SendKeys, EnterMovesToTheExchangeWithTheKnownExchange) {
  Harness h;
  h.Type("Q2ABC").Press(Key::Enter).Wait(kMessageTime);
  Operate(h, [](RunState& st) {
    Quib(st);
    st.keyer.Cq = CqMode::Cq;
    st.scoring.Index.Entries = {IndexEntry("Q2ABC", {}, "123")};
  });
  const EntryState& e = h.station().entry;
  EXPECT_EQ(e.ActiveField, 2);
  EXPECT_EQ(e.ExchangeField, "ZVK-123");
  EXPECT_EQ(e.FieldCursor, 8);
}

// F10: slot 10, the pause (Alt+A 5: 100 passes of 50 ms at an exact clock),
// slot 10 again, until a typed call stops it and lands in the call field.
TEST(SendKeys, AutoCqRepeatsUntilACallIsTyped) {
  Harness h;
  // Each call takes 5.5 s: the second pause runs from 16 s to 21 s.
  h.Press(Key::AltA).Type("5").Press(Key::Enter).Press(Key::F10).Wait(18s).Type("DL1ABC");
  const Operated run = Operate(h);
  EXPECT_EQ(run.sent, (Messages{"CQ Q1OWN TEST", "CQ Q1OWN TEST"}));
  const auto held = Timeline(h.fake.keying);
  std::vector<std::chrono::nanoseconds> idle;
  for (const Held& state : held)
    if (state.state == LineState::Idle && state.length.count() > 0) idle.push_back(state.length);
  ASSERT_GE(idle.size(), 1u);
  EXPECT_EQ(idle[0], 5s) << "the pause its label says";
  EXPECT_EQ(h.station().entry.CallField, "DL1ABC");
  EXPECT_FALSE(h.station().keyer.AutoCqRunning);
  EXPECT_TRUE(TextAt(h.screen(), 59, 24, "AUTO", screen::Cyan, screen::Black));
}

TEST(SendKeys, AutoCqWithAnEmptySlotDoesNothing) {
  Harness h;
  h.Press(Key::F10);
  const Operated run = Operate(h, [](RunState& st) { MessageSlotToEdit(st, 10).clear(); });
  EXPECT_TRUE(run.sent.empty());
  EXPECT_TRUE(h.fake.keying.events.empty() || h.fake.keying.state == LineState::Idle);
}

TEST(SendKeys, AutoCqPauseTakesSpeedKeys) {
  Harness h;
  h.Press(Key::F10).Wait(7s).Press(Key::Up).Press(Key::Up).Press(Key::Down).Press(Key::Esc);
  Operate(h);
  EXPECT_EQ(h.station().settings.SpeedStep, 13);
  EXPECT_FALSE(h.station().keyer.AutoCqRunning);
}

TEST(SendKeys, KeyboardSendingKeysAsTypedAndLogsWithPlus) {
  {
    Harness h;
    h.Press(Key::AltK).Type("CQ").Press(Key::Esc);
    const Operated run = Operate(h);
    EXPECT_EQ(run.sent, Messages{"CQ"});
    EXPECT_EQ(h.fake.keying.state, LineState::Idle);
    EXPECT_TRUE(TextAt(h.screen(), 60, 22, " FuncKeys:", screen::Cyan, screen::Black));
  }
  {
    Harness h;
    h.Type("DL1ABC 5").Press(Key::AltK).Type("+");
    const Operated run = Operate(h);
    EXPECT_EQ(run.sent, Messages{"TU"});
    EXPECT_EQ(run.logged, 1u);
    EXPECT_EQ(h.fake.keying.state, LineState::Idle);
  }
}

// What the trainer learns from each key: TrainerCue after the key, from the
// cue before it.
TEST(SendKeys, TrainerCueOfEachKey) {
  struct Case {
    const char* name;
    int cue_before;
    std::function<void(RunState&)> setup;
    std::function<void(RunState&)> act;
    int cue_after;
  };
  auto key = [](Key k) { return [k](RunState& st) { SendForKey(st, k); }; };
  auto enter = [](RunState& st) { EnterAction(st); };
  auto call = [](RunState& st) { st.entry.CallField = "DL1ABC"; };
  auto complete = [](RunState& st) {
    st.entry.CallField = "DL1ABC";
    st.entry.ExchangeField = "5";
  };
  auto quib_cq = [](RunState& st) {
    Quib(st);
    st.keyer.Cq = CqMode::Cq;
  };
  const Case cases[] = {
      {"F1", 5, {}, key(Key::F1), 1},
      {"F2 after 2", 2, {}, key(Key::F2), 3},
      {"F2", 0, {}, key(Key::F2), 7},
      {"F4", 0, {}, key(Key::F4), 5},
      {"F6", 4, {}, key(Key::F6), 1},
      {"F7 below 5", 4, {}, key(Key::F7), 3},
      {"F7 from 5", 6, {}, key(Key::F7), 5},
      {"F8", 4, {}, key(Key::F8), 0},
      {"Ins", 0, call, key(Key::Ins), 3},
      {"Ins to a dupe", 0, [](RunState& st) {
         st.entry.CallField = "DL1ABC";
         st.scoring.DupeFlag = true;
       }, key(Key::Ins), 8},
      {"PgUp leaves it", 4, call, key(Key::PgUp), 4},
      {"backslash after 2", 2, {}, key(Key::Char('\\')), 1},
      {"backslash after 4", 4, {}, key(Key::Char('\\')), 3},
      {"backslash after 6", 6, {}, key(Key::Char('\\')), 5},
      {"plus, complete", 0, complete, key(Key::Char('+')), 8},
      {"minus, plausible call", 0, call, key(Key::Char('-')), 7},
      {"minus, no call", 4, {}, key(Key::Char('-')), 4},
      {"Enter, QUIB, call", 0, [&](RunState& st) { Quib(st); call(st); }, enter, 5},
      {"Enter, QUIB, CQ, empty", 0, quib_cq, enter, 1},
      {"Enter, QUIB, CQ, call", 0, [&](RunState& st) { quib_cq(st); call(st); }, enter, 3},
      {"Enter, QUIB, CQ, exchange only", 0, [&](RunState& st) {
         quib_cq(st);
         st.entry.ExchangeField = "5";
       }, enter, 5},
      {"Enter, QUIB, complete, after the first message", 0, [&](RunState& st) {
         Quib(st);
         complete(st);
         st.operating.Qso.QsoSendCount = 1;
       }, enter, 7},
      {"Enter, QUIB, CQ, complete", 0, [&](RunState& st) {
         quib_cq(st);
         complete(st);
         st.operating.Qso.QsoSendCount = 1;
       }, enter, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.Run([&](RunState& st) {
      StartOperating(st, ReadyStation);
      st.operating.EndCode = kQsoRunning;
      st.keyer.TrainerCue = c.cue_before;
      if (c.setup) c.setup(st);
      c.act(st);
    });
    EXPECT_EQ(h.station().keyer.TrainerCue, c.cue_after);
  }
}

}  // namespace
}  // namespace zvk::testing
