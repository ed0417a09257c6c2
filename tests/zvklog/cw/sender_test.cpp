// The sender on the fake platform: the recorded line states and tones with
// their virtual times, for the messages, their marks and macros, and the
// keys that act while a message goes out.
#include "zvklog/cw/sender.h"

#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/keying_timeline.h"
#include "support/operating_start.h"
#include "zvklog/cw/morse.h"

namespace zvk::testing {
namespace {

using namespace std::chrono_literals;
using platform::LineState;

// Start-up as it leaves a station in OPERATING on CW, with an exact clock.
void ReadyToSend(RunState& st) {
  StartOperating(st);
  InitMorseTable(st);
  ApplyCalibration(st, 120);
}

// Sends the text on a ready station after the case's own settings.
// line_at_return takes the line's state when SendText returned (the harness
// releases the line after the run).
RunResult Send(Harness& h, const std::string& text, const std::function<void(RunState&)>& setup = {},
               bool poll_keys = true, LineState* line_at_return = nullptr) {
  return h.Run([&](RunState& st) {
    ReadyToSend(st);
    if (setup) setup(st);
    SendText(st, text, poll_keys);
    if (line_at_return) *line_at_return = h.fake.keying.state;
  });
}

struct TimelineCase {
  const char* name;
  const char* text;
  int step;
  const char* keyed;  // from the first key-down on
};

// The Morse of each character, the gaps, the pauses and the speed marks.
TEST(SendText, KeysEachCharacterWithItsGaps) {
  const TimelineCase cases[] = {
      {"element, character and word gaps", "TU 5NN", 14,
       "D3 P3 D1 P1 D1 P1 D3 P3+2 D1 P1 D1 P1 D1 P1 D1 P1 D1 P3 D3 P1 D1 P3 D3 P1 D1 P3 I"},
      {"plus: four steps faster until the space", "+TU 5NN", 14,
       "D3@10 P3@10 D1@10 P1@10 D1@10 P1@10 D3@10 P3@10+2 D1 P1 D1 P1 D1 P1 D1 P1 D1 P3 D3 P1 D1 P3 D3 P1 D1 P3 I"},
      {"plus at step 3 gives step 1", "+E", 3, "D1@1 P3@1 I"},
      {"two minus signs at step 18 give step 22", "--E", 18, "D1@22 P3@22 I"},
      {"minus at step 20 gives step 22", "-E", 20, "D1@22 P3@22 I"},
      {"the fixed slow steps are their labels' speed", "E", 25, "D1@25 P3@25 I"},
      {"full stop, comma and equals sign pause 2 units", "E.,=E", 14, "D1 P3+2+2+2 D1 P3 I"},
      {"lower case, '!' and controls send nothing", "Ee!\tE", 14, "D1 P3 D1 P3 I"},
      {"a trailing space still pauses", "E ", 14, "D1 P3+2 I"},
      {"quotes and apostrophe", "\"'", 14, "D1 P1 D1 P1 D1 P1 D3 P1 D1 P3 D1 P1 D1 P1 D1 P1 D3 P1 D1 P3 I"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    Send(h, c.text, [&](RunState& st) { st.settings.SpeedStep = c.step; });
    const KeyerState& k = h.station().keyer;
    EXPECT_EQ(Describe(FromFirstKeyDown(Timeline(h.fake.keying))), Describe(Expected(k, c.step, c.keyed)));
  }
}

// The PTT delay as its label says on an exact clock, scaled by the factor
// as the units are.
TEST(SendText, EveryMessageStartsWithPttAndItsDelay) {
  struct Case {
    int ptt_ms;
    int factor;
    std::chrono::nanoseconds delay;
  } cases[] = {{25, 120, 25ms}, {150, 120, 150ms}, {0, 120, 0ms}, {100, 60, 50ms}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ptt_ms);
    Harness h;
    h.Run([&](RunState& st) {
      ReadyToSend(st);
      st.settings.PttDelayMs = c.ptt_ms;
      ApplyCalibration(st, c.factor);
      SendText(st, "E", true);
      SendText(st, "E", true);
    });
    const auto held = Timeline(h.fake.keying);
    ASSERT_EQ(held.size(), 8u);  // PTT, key down, PTT, idle; twice
    for (int message : {0, 4}) {
      EXPECT_EQ(held[message].state, LineState::Ptt);
      EXPECT_EQ(held[message].length, c.delay);
      EXPECT_EQ(held[message + 1].state, LineState::KeyDown);
      EXPECT_EQ(held[message + 3].state, LineState::Idle);
    }
  }
}

TEST(SendText, MacrosSendTheirTexts) {
  struct Case {
    const char* name;
    const char* text;
    const char* call;  // in the call-sign field
    const char* exchange;
    const char* sent;
    char cut_nine;
    const char* expected;
  } cases[] = {
      {"own call", "DE $", "", "", "019", '9', "DE Q1OWN"},
      {"the number of the QSO in progress, cut", "#", "Q2ABC", "", "019", 'N', "T1N"},
      {"an exchange alone makes the QSO in progress", "#", "", "5", "019", '9', "T19"},
      {"the last logged number with both fields empty", "#", "", "", "019", '9', "TT5"},
      {"minus signs become spaces", "#", "Q2ABC", "", "ZVK-42", '9', "ZVK 42"},
      {"the call in the field", "@ 5NN", "Q2ABC", "", "001", '9', "Q2ABC 5NN"},
      {"the last logged call with the field empty", "@ TU", "", "", "001", '9', "DL1ABC TU"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    Send(h, c.text, [&](RunState& st) {
      st.entry.CallField = c.call;
      st.entry.ExchangeField = c.exchange;
      st.settings.SentNumber = c.sent;
      st.settings.CutNine = c.cut_nine;
      st.logging.LastLoggedSent = "005";
      st.logging.LastLoggedCall = "DL1ABC";
    });
    EXPECT_EQ(Decode(Timeline(h.fake.keying), h.station().keyer.DotTable[14]), c.expected);
  }
}

// A call typed while the message goes out is sent if it is in the field
// when the @ is reached.
TEST(SendText, CallTypedWhileSendingGoesOutAtTheAt) {
  Harness h;
  h.Wait(100ms).Type("q2abc");
  Send(h, "TU TU TU @", [](RunState& st) { st.logging.LastLoggedCall = "DL1ABC"; });
  EXPECT_EQ(h.station().entry.CallField, "Q2ABC");
  EXPECT_EQ(Decode(Timeline(h.fake.keying), h.station().keyer.DotTable[14]), "TU TU TU Q2ABC");
  EXPECT_TRUE(TextAt(h.screen(), 20, 21, "Q2ABC")) << "the field shows what was typed";
}

TEST(SendText, ModeMarksSetTheCqStateAndTheSendCount) {
  struct Case {
    const char* text;
    KeyboardStyle style;
    const char* call;
    CqMode before;
    CqMode after;
    int send_count;  // 7 before
  } cases[] = {
      {"CQ TEST $", KeyboardStyle::Quib, "", CqMode::Search, CqMode::Cq, 0},
      {"CQ TEST $", KeyboardStyle::Quib, "Q2ABC", CqMode::Search, CqMode::Cq, 7},
      {"CQ TEST DE $", KeyboardStyle::Quib, "", CqMode::Search, CqMode::Cq, 0},
      {"@ DE $", KeyboardStyle::Quib, "Q2ABC", CqMode::Cq, CqMode::Search, 1},
      {"MADE", KeyboardStyle::Quib, "", CqMode::Cq, CqMode::Search, 1},  // also inside a word
      {"CQ TEST", KeyboardStyle::Velm, "", CqMode::Search, CqMode::Search, 0},  // only QUIB shows it
      {"@ DE $", KeyboardStyle::Velm, "", CqMode::Cq, CqMode::Cq, 1},
      {"5NN", KeyboardStyle::Quib, "", CqMode::Cq, CqMode::Cq, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Harness h;
    Send(h, c.text, [&](RunState& st) {
      st.keyer.Style = c.style;
      st.keyer.Cq = c.before;
      st.entry.CallField = c.call;
      st.operating.Qso.QsoSendCount = 7;
    });
    EXPECT_EQ(h.station().keyer.Cq, c.after);
    EXPECT_EQ(h.station().operating.Qso.QsoSendCount, c.send_count);
  }
}

// Outside CW, in WRITELOG or with an empty text a send request does nothing
// at all: no line, no tone, no time.
TEST(SendText, RequestsThatSendNothing) {
  struct Case {
    const char* name;
    int operating_mode;
    LoggingMode mode;
    const char* text;
  } cases[] = {
      {"SSB", kSsb, LoggingMode::Operating, "TEST"},
      {"WRITELOG", kCw, LoggingMode::WriteLog, "TEST"},
      {"empty text", kCw, LoggingMode::Operating, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    Send(h, c.text, [&](RunState& st) {
      st.settings.OperatingMode = c.operating_mode;
      st.settings.Mode = c.mode;
    });
    EXPECT_TRUE(Timeline(h.fake.keying).empty());
    for (const auto& e : h.fake.speaker.events) EXPECT_EQ(e.hertz, 0);
    EXPECT_EQ(h.fake.clock.Elapsed(), 0ns);
  }
}

TEST(SendText, TrainingSendsLikeOperating) {
  Harness h;
  Send(h, "E", [](RunState& st) { st.settings.Mode = LoggingMode::Training; });
  EXPECT_EQ(Decode(Timeline(h.fake.keying), h.station().keyer.DotTable[14]), "E");
}

// The side tone sounds 544 Hz exactly while the key is down, and not at all
// with the side tone off; the line keys the same either way.
TEST(SendText, SideToneFollowsTheKey) {
  for (bool tone : {true, false}) {
    SCOPED_TRACE(tone);
    Harness h;
    Send(h, "TEST", [&](RunState& st) { st.keyer.SideToneOn = tone; });
    std::vector<std::pair<std::chrono::nanoseconds, int>> expected, sounded;
    for (const auto& e : h.fake.keying.events) {
      if (e.state == LineState::KeyDown) expected.emplace_back(e.at, kSideToneHertz);
      if (e.state != LineState::KeyDown && !expected.empty() && expected.back().second != 0)
        expected.emplace_back(e.at, 0);
    }
    for (const auto& e : h.fake.speaker.events)
      if (sounded.empty() ? e.hertz != 0 : sounded.back().second != e.hertz) sounded.emplace_back(e.at, e.hertz);
    if (tone) {
      EXPECT_EQ(sounded, expected);
    } else {
      for (const auto& [at, hertz] : sounded) EXPECT_EQ(hertz, 0);
    }
    EXPECT_EQ(Decode(Timeline(h.fake.keying), h.station().keyer.DotTable[14]), "TEST");
  }
}

// At the end PTT goes idle unless requests wait, or the last of them is
// Shift+F10 in the VELM style.
TEST(SendText, PttAfterTheMessageFollowsTheQueue) {
  struct Case {
    const char* name;
    KeyboardStyle style;
    Key key;  // pressed while the message goes out
    LineState end;
    std::vector<std::uint8_t> queue;
  } cases[] = {
      {"nothing queued", KeyboardStyle::Velm, Key::AltW, LineState::Idle, {}},
      {"F3 queued", KeyboardStyle::Velm, Key::F3, LineState::Ptt, {3}},
      {"Shift+F10 last in VELM", KeyboardStyle::Velm, Key::ShiftF10, LineState::Idle, {20}},
      {"Shift+F10 last in QUIB", KeyboardStyle::Quib, Key::ShiftF10, LineState::Ptt, {20}},
      {"PgDn", KeyboardStyle::Velm, Key::PgDn, LineState::Ptt, {11}},
      {"Ins", KeyboardStyle::Velm, Key::Ins, LineState::Ptt, {21}},
      {"Enter", KeyboardStyle::Velm, Key::Enter, LineState::Ptt, {10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.Wait(100ms).Press(c.key);
    LineState end = LineState::KeyDown;
    Send(h, "CQ CQ", [&](RunState& st) { st.keyer.Style = c.style; }, true, &end);
    EXPECT_EQ(h.station().keyer.RequestQueue, c.queue);
    EXPECT_EQ(end, c.end);
    EXPECT_EQ(Decode(Timeline(h.fake.keying), h.station().keyer.DotTable[14]), "CQ CQ");
  }
}

TEST(SendText, ThreeRequestsAreQueuedInOrder) {
  Harness h;
  h.Wait(100ms).Press(Key::F2).Press(Key::ShiftF1).Press(Key::Char('+'));
  LineState end = LineState::KeyDown;
  Send(h, "CQ CQ", {}, true, &end);
  EXPECT_EQ(h.station().keyer.RequestQueue, (std::vector<std::uint8_t>{2, 11, 22}));
  EXPECT_EQ(end, LineState::Ptt);
}

// Esc finishes the element being keyed, drops the queue and the rest of the
// message, and the line goes idle.
TEST(SendText, EscEndsTheMessageAfterTheCurrentElement) {
  struct Case {
    const char* name;
    std::chrono::nanoseconds at;  // after the first key-down
  } cases[] = {
      {"in the middle of a dash", 64ms},  // T of TEST, unit 42.9 ms
      {"in the gap after the dash", 150ms},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.Wait(10ms).Press(Key::F1);
    h.Wait(std::chrono::duration_cast<std::chrono::milliseconds>(c.at + 30ms - 10ms)).Press(Key::Esc);
    Send(h, "TEST");
    const KeyerState& k = h.station().keyer;
    const auto held = Timeline(h.fake.keying);
    EXPECT_TRUE(k.StopSending);
    EXPECT_TRUE(k.RequestQueue.empty()) << "nothing queued is sent";
    EXPECT_EQ(h.fake.keying.state, LineState::Idle);
    ASSERT_GE(held.size(), 2u);
    EXPECT_EQ(held[1].state, LineState::KeyDown);
    EXPECT_EQ(held[1].length, 3 * k.DotTable[14]) << "the dash is completed";
    const auto key_up = held[1].from + held[1].length;
    const auto idle_at = held.back().from;
    EXPECT_EQ(idle_at, std::max(key_up, c.at + 30ms)) << "idle when the element ends, or at once";
    ASSERT_FALSE(h.fake.speaker.events.empty());
    EXPECT_EQ(h.fake.speaker.events.back().hertz, 0);
    EXPECT_LE(h.fake.speaker.events.back().at, idle_at);
  }
}

// Keys while sending edit the fields as when idle.
TEST(HandleKeyWhileSending, EditsTheFields) {
  Harness h;
  h.Wait(60ms).Type("dl").Press(Key::Left).Press(Key::Del).Press(Key::Home).Type("x");
  Send(h, "TTTT", [](RunState& st) {
    st.entry.CallField = "Q2X";
    st.entry.FieldCursor = 4;
  });
  EXPECT_EQ(h.station().entry.CallField, "XQ2XD");
  EXPECT_EQ(Decode(Timeline(h.fake.keying), h.station().keyer.DotTable[14]), "TTTT");
}

TEST(HandleKeyWhileSending, AltWEmptiesBothFields) {
  Harness h;
  h.Wait(60ms).Press(Key::AltW).Type("k1");
  Send(h, "TTT", [](RunState& st) {
    st.entry.CallField = "Q2ABC";
    st.entry.ExchangeField = "123";
    st.entry.ActiveField = 2;
  });
  EXPECT_EQ(h.station().entry.CallField, "K1");
  EXPECT_EQ(h.station().entry.ExchangeField, "");
  EXPECT_EQ(h.station().entry.ActiveField, 1);
}

// In AUTO-CQ any typed character ends the transmission.
TEST(HandleKeyWhileSending, AnyCharacterEndsAnAutoCq) {
  Harness h;
  h.Wait(60ms).Type("q");
  Send(h, "CQ CQ TEST", [](RunState& st) { st.keyer.AutoCqRunning = true; });
  EXPECT_TRUE(h.station().keyer.StopSending);
  EXPECT_EQ(h.station().entry.CallField, "Q");
  EXPECT_EQ(h.fake.keying.state, LineState::Idle);
  EXPECT_EQ(Describe(FromFirstKeyDown(Timeline(h.fake.keying))),
            Describe(Expected(h.station().keyer, 14, "D3 P0 I")))
      << "the dash of the C keyed to its end";
}

// Without polling no key is read: they wait for the main loop.
TEST(SendText, WithoutPollingReadsNoKey) {
  Harness h;
  h.Wait(60ms).Press(Key::Esc).Press(Key::F1);
  Send(h, "TEST", {}, false);
  EXPECT_EQ(h.fake.keyboard.KeysRead(), 0u);
  EXPECT_EQ(Decode(Timeline(h.fake.keying), h.station().keyer.DotTable[14]), "TEST");
  EXPECT_EQ(h.fake.keying.state, LineState::Idle);
}

// A keying device that fails while keying (a USB adapter pulled out) ends
// the message with a notice in the status area; the program goes on.
TEST(SendText, DeviceFailingWhileKeyingEndsTheMessage) {
  Harness h;
  h.fake.keying.fail_at_set = 4;  // PTT, key down, key up, then the second key-down
  h.Wait(60ms).Press(Key::F1);
  auto result = Send(h, "TEST");
  EXPECT_FALSE(result.ended);
  EXPECT_FALSE(result.script_exhausted);
  const RunState& st = h.station();
  EXPECT_TRUE(st.keyer.StopSending);
  EXPECT_TRUE(st.keyer.RequestQueue.empty());
  EXPECT_EQ(h.fake.keying.events.size(), 3u) << "nothing after the failure";
  EXPECT_NE((RowText(h.screen(), 21, 60, 80) + RowText(h.screen(), 22, 60, 80)).find("keying stopped"),
            std::string::npos);
  EXPECT_EQ(h.fake.speaker.events.back().hertz, 0);
  // The next message, with the device still away, keys nothing.
  h.Run([](RunState& st) {
    ReadyToSend(st);
    SendText(st, "E", true);
  });
  EXPECT_EQ(h.fake.keying.events.size(), 3u);
}

// Keyboard sending: each character at SpeedStep, back as soon as its last
// element is keyed, so that the next one follows after the character gap
// exactly.
TEST(SendCharDirect, KeysAtTheSpeedStepAndReturnsForTheNextInTheGap) {
  Harness h;
  h.Press(Key::Esc);
  h.Run([](RunState& st) {
    ReadyToSend(st);
    st.settings.SpeedStep = 10;
    st.keyer.MessageSpeed = 3;
    const auto unit = st.keyer.DotTable[10];
    SetKeyingLine(st, LineState::Ptt);
    const auto start = st.platform().clock.Now();
    SendCharDirect(st, MorseIndex('A'));
    EXPECT_EQ(st.platform().clock.Now() - start, 5 * unit) << "after the dash, before the gap";
    SendCharDirect(st, MorseIndex('.'));
    EXPECT_EQ(st.platform().clock.Now() - start, 8 * unit) << "a pause queued at the end of the A";
    SendCharDirect(st, MorseIndex('E'));
    SetKeyingLine(st, LineState::Idle);
    st.platform().clock.SleepUntil(st.keyer.SendCursor);
  });
  EXPECT_EQ(h.fake.keyboard.KeysRead(), 0u);
  EXPECT_EQ(Describe(FromFirstKeyDown(Timeline(h.fake.keying))),
            Describe(Expected(h.station().keyer, 10, "D1 P1 D3 P3+2 D1 P3 I")));
}

}  // namespace
}  // namespace zvk::testing
