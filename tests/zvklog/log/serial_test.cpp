/*
 * Runs AdvanceSerial and AskFirstSerial inside a Harness and checks the counter, the sent text and
 * the screen. SerialCounter joins the two functions: the dialog stores one less than the number
 * typed, and the step of the QSO cycle then raises it to that number and formats it. Expectations
 * on st stand inside the Run callback, while h.station() and h.screen() are read after it has
 * returned.
 */
#include "zvklog/log/serial.h"

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "log_test_support.h"
#include "support/harness.h"

namespace zvk {
namespace {

using testing::Harness;
using testing::TextAt;

// The text is the counter padded to at least three digits, so 11 stepped up gives 12 and "012".
// The ends hold: 9999 stepped up stays 9999, 1 stepped down stays 1, and 0 stepped down does not
// turn negative. For a member neither the counter nor the fixed text changes.
TEST(AdvanceSerial, StepsTheCounterAndShowsTheNumber) {
  struct Case {
    bool member;
    int counter;
    int step;
    int counter_after;
    const char* sent_after;
  } cases[] = {
      {false, 0, +1, 1, "001"},        {false, 11, +1, 12, "012"},
      {false, 98, +1, 99, "099"},      {false, 998, +1, 999, "999"},
      {false, 999, +1, 1000, "1000"},  // the number goes on past three digits
      {false, 9998, +1, 9999, "9999"}, {false, 9999, +1, 9999, "9999"},
      {false, 13, -1, 12, "012"},      {false, 1000, -1, 999, "999"},
      {false, 2, -1, 1, "001"},        {false, 1, -1, 1, "001"},
      {false, 0, -1, 0, "000"},        {false, 57, 0, 57, "057"},
      {false, 1234, 0, 1234, "1234"},  {true, 5, +1, 5, "ZVK-42"},
      {true, 5, -1, 5, "ZVK-42"},      {true, 5, 0, 5, "ZVK-42"},
  };
  for (const auto& c : cases) {
    Harness h;
    h.Run([&](RunState& st) {
      st.settings.IsMember = c.member;
      // With "xyz" as the old text, the rows with step 0 show that the text is rebuilt from the
      // counter even when the counter stands still: 57 must give "057".
      st.settings.SentNumber = c.member ? "ZVK-42" : "xyz";
      st.logging.SerialCounter = c.counter;
      AdvanceSerial(st, c.step);
    });
    SCOPED_TRACE(::testing::Message() << c.counter << " by " << c.step);
    EXPECT_EQ(h.station().logging.SerialCounter, c.counter_after);
    EXPECT_EQ(h.station().settings.SentNumber, c.sent_after);
    // Nine columns are compared, so "012" must be followed by six blanks; leftovers of a longer
    // text would fail here.
    EXPECT_EQ(testing::RowText(h.screen(), 21, 32, 40),
              std::string(c.sent_after) + std::string(9 - std::string(c.sent_after).size(), ' '));
  }
}

// Starting at 990 takes the run across the change from three digits to four. Each number is
// compared with the one before it, and the end value 990 + 1100 = 2090 shows that no step was
// lost.
TEST(AdvanceSerial, AThousandQsosNeverRepeatANumber) {
  Harness h;
  h.Run([&](RunState& st) {
    st.logging.SerialCounter = 990;
    std::string last;
    for (int qso = 0; qso < 1100; ++qso) {
      AdvanceSerial(st, +1);
      EXPECT_NE(st.settings.SentNumber, last);
      last = st.settings.SentNumber;
    }
    EXPECT_EQ(last, "2090");
  });
}

using testing::Steps;

struct FirstSerialCase {
  Steps keys;
  const char* entered;     // SentNumber when the dialog ends
  // One below the first number to send, but not below 0: "57" gives 56, while "000" gives 0 and so
  // sends "001".
  int counter;
  const char* first_sent;  // after the first QSO cycle's step
};

// The field opens with "001" and the cursor behind it, in insert mode: "9" gives "0019", Home and
// "9" give "9001". Esc empties the field.
TEST(AskFirstSerial, TheNumberTypedIsTheFirstOneSent) {
  const FirstSerialCase cases[] = {
      {{Key::Enter}, "001", 0, "001"},
      {{Key::Esc, "57", Key::Enter}, "57", 56, "057"},
      {{Key::Esc, "5", Key::Enter}, "5", 4, "005"},
      {{Key::Backspace, "0", Key::Enter}, "000", 0, "001"},
      {{Key::Esc, "1234", Key::Enter}, "1234", 1233, "1234"},
      {{Key::Esc, "9999", Key::Enter}, "9999", 9998, "9999"},
      {{Key::Esc, "12345", Key::Enter}, "1234", 1233, "1234"},  // the fifth digit is refused
      {{"9", Key::Enter}, "0019", 18, "019"},
      {{Key::Home, "9", Key::Enter}, "9001", 9000, "9001"},
      {{Key::Home, "98765", Key::Enter}, "9876", 9875, "9876"},  // long text, first four taken
      {{Key::Left, Key::Left, "5", Key::Enter}, "0501", 500, "501"},
      {{Key::Home, Key::Del, Key::Enter}, "01", 0, "001"},
      {{Key::End, Key::Right, "7", Key::Enter}, "0017", 16, "017"},
      {{Key::Home, Key::Left, Key::Right, Key::Backspace, Key::Enter}, "01", 0, "001"},
      {{Key::Esc, "5", Key::Tab}, "5", 4, "005"},
      {{Key::Esc, "5", Key::Down}, "5", 4, "005"},
      {{Key::Esc, "5", Key::CtrlEnter}, "5", 4, "005"},
      {{Key::Esc, Key::Enter, Key::Tab, "3", Key::Enter}, "3", 2, "003"},  // no empty number
      {{Key::Esc, "A", "b", "-", Key::F1, "4", Key::Enter}, "4", 3, "004"},
  };
  for (const auto& c : cases) {
    Harness h;
    h.Play(c.keys);
    std::string first;
    auto result = h.Run([&](RunState& st) {
      st.startup.SetupRow = 11;  // the last setup line: the question takes the next row
      st.settings.MemberNumber = "77";
      AskFirstSerial(st);
      EXPECT_EQ(st.settings.SentNumber, c.entered);
      EXPECT_EQ(st.logging.SerialCounter, c.counter);
      EXPECT_EQ(st.logging.LastLoggedSent, c.entered);
      EXPECT_EQ(st.settings.MemberNumber, "");
      AdvanceSerial(st, +1);
      first = st.settings.SentNumber;
    });
    SCOPED_TRACE(c.entered);
    // Had the last key been refused, the dialog would have gone on waiting and used up the script.
    EXPECT_FALSE(result.script_exhausted);
    EXPECT_EQ(first, c.first_sent);
    EXPECT_TRUE(TextAt(h.screen(), 4, 12, "Sent Nr:", screen::LightGrey, screen::Blue));
  }
}

// No keys are queued, so the run stops while the dialog waits and its screen can be examined.
TEST(AskFirstSerial, ShowsTheProposalInItsField) {
  Harness h;
  auto result = h.Run([&](RunState& st) {
    st.startup.SetupRow = 8;
    AskFirstSerial(st);
  });
  EXPECT_TRUE(result.script_exhausted);
  EXPECT_TRUE(TextAt(h.screen(), 15, 9, " 001      ", screen::Black, screen::LightGrey));
  // The field starts at column 15 with a blank and "001" fills columns 16 to 18, which puts the
  // cursor at 19.
  EXPECT_EQ(h.screen().CursorColumn(), 19);
  EXPECT_EQ(h.screen().CursorRow(), 9);
}

TEST(AskFirstSerial, AltXEndsTheProgram) {
  Harness h;
  // Digits already typed must not keep Alt-X from ending the program.
  h.Type("12").Press(Key::AltX);
  auto result = h.Run([](RunState& st) { AskFirstSerial(st); });
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(result.exit_code, 0);
  EXPECT_TRUE(testing::BlankIn(h.screen(), 1, 1, 80, 25));
  EXPECT_TRUE(testing::ColoursIn(h.screen(), 1, 1, 80, 25, screen::LightGrey, screen::Black));
}

}  // namespace
}  // namespace zvk
