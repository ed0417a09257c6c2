/*
 * Checks what single keys do to the two entry fields, the call and the exchange, and to the
 * keyer's queue of requests. The field cases go through RunFieldCase, which fills and paints the
 * fields, hands the keys to RunOperatingKey and then compares the state and the entry line with
 * what is wanted. The queue tests take the path used during sending: they put a key into LastKey
 * and call RunCharHandler, which has no key argument. Each run calls InitCharHandlers before its
 * first key, because both paths depend on the table it sets up.
 */
#include "zvklog/entry/char_handlers.h"

#include <gtest/gtest.h>

#include "screen/helpers.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/entry/operating_fixture.h"

namespace zvk::testing {
namespace {

// Makes one character key for each byte and leaves the case alone; RunFieldCase does the
// upper-casing.
std::vector<Key> Keys(std::string_view text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(Key::Char(static_cast<std::uint8_t>(c)));
  return keys;
}

// Puts the fields into a state, then acts on each key as the idle loop does.
struct FieldCase {
  const char* name;
  const char* call;
  const char* exchange;
  // 1 is the call and 2 is the exchange.
  int active;
  // Columns count from 1, and the place behind the text is its length plus 1, so 6 is the end of
  // Q2ABC.
  int cursor;
  std::vector<Key> keys;
  const char* want_call;
  const char* want_exchange;
  int want_active;
  int want_cursor;
};

// The automatic filling is compared only when check_autofill is set, so tables that are not about
// it need not state a value.
void RunFieldCase(const FieldCase& c, bool check_autofill = false, bool want_autofill = false) {
  Harness h;
  h.Run([&](RunState& st) {
    st.startup.QsoCapacity = 3000;
    InitCharHandlers(st);
    DrawOperatingScreen(st);
    st.operating.EndCode = kQsoRunning;
    st.entry.CallField = c.call;
    st.entry.ExchangeField = c.exchange;
    st.entry.ActiveField = c.active;
    st.entry.FieldCursor = c.cursor;
    // Starts as true, so a false at the end can only come from the keys of the case.
    st.entry.AutoFillExchange = true;
    auto& screen = st.screen();
    // Setting the fields in the state draws nothing, so both texts are painted by hand in the
    // entry line's colours. Without this, a case whose keys change nothing would fail the screen
    // checks at the end.
    screen.SetTextColour(screen::Blue);
    screen.SetBackground(screen::LightGrey);
    SelectCallField(screen, true);
    screen.Write(c.call);
    SelectExchangeField(screen, true);
    screen.Write(c.exchange);
    // Upper-casing happens here, before the key is acted on, and this is what turns "q2abc" into
    // Q2ABC.
    for (Key key : c.keys) RunOperatingKey(st, UpCase(key));
  });
  const EntryState& e = h.station().entry;
  EXPECT_EQ(e.CallField, c.want_call) << c.name;
  EXPECT_EQ(e.ExchangeField, c.want_exchange) << c.name;
  EXPECT_EQ(e.ActiveField, c.want_active) << c.name;
  EXPECT_EQ(e.FieldCursor, c.want_cursor) << c.name;
  if (check_autofill) {
    EXPECT_EQ(e.AutoFillExchange, want_autofill) << c.name;
  }
  // What the fields hold is what the entry line shows.
  EXPECT_TRUE(TextAt(h.screen(), 20, 21, Field(c.want_call, 11), screen::Blue, screen::LightGrey)) << c.name;
  // The call is compared over 11 columns and the exchange over 8, the full widths of the fields,
  // so a character left on the screen after a deletion is noticed.
  EXPECT_TRUE(TextAt(h.screen(), 41, 21, Field(c.want_exchange, 8), screen::Blue, screen::LightGrey)) << c.name;
}

TEST(EntryFields, TypingAndEditingKeys) {
  // The limits are 11 characters for the call and 8 for the exchange. Inserting X at column 3 of a
  // full call pushes the K out, but at column 12 a further letter is refused. Z at column 1 of the
  // exchange puts ZVK- in front: with 12345 that would make nine characters, so the 5 is lost and
  // the cursor stands at 5, behind the prefix. Moving to the other field puts the cursor behind
  // that field's text.
  const FieldCase cases[] = {
      {"lower case is upper-cased", "", "", 1, 1, Keys("q2abc"), "Q2ABC", "", 1, 6},
      {"twelfth character refused", "ABCDEFGHIJK", "", 1, 12, Keys("L"), "ABCDEFGHIJK", "", 1, 12},
      {"insert in a full call drops the last", "ABCDEFGHIJK", "", 1, 3, Keys("X"), "ABXCDEFGHIJ", "", 1, 4},
      {"slash goes into the call", "Q2ABC", "", 1, 6, Keys("/P"), "Q2ABC/P", "", 1, 8},
      {"letters and slash not in the exchange", "Q2ABC", "12", 2, 3, Keys("A/Y"), "Q2ABC", "12", 2, 3},
      {"digits and ? in the exchange", "Q2ABC", "12", 2, 3, Keys("5?"), "Q2ABC", "125?", 2, 5},
      {"ninth exchange character refused", "Q2ABC", "12345678", 2, 9, Keys("9"), "Q2ABC", "12345678", 2, 9},
      {"@ does nothing", "Q2", "", 1, 3, Keys("@"), "Q2", "", 1, 3},
      {"Z at column 1 of the exchange", "Q2ABC", "123", 2, 1, Keys("Z"), "Q2ABC", "ZVK-123", 2, 5},
      {"Z at column 2 of the exchange", "Q2ABC", "123", 2, 2, Keys("Z"), "Q2ABC", "123", 2, 2},
      {"Z before 5 digits keeps 8", "Q2ABC", "12345", 2, 1, Keys("Z"), "Q2ABC", "ZVK-1234", 2, 5},
      {"Z then a member number", "Q2ABC", "", 2, 1, Keys("Z123"), "Q2ABC", "ZVK-123", 2, 8},
      {"Z in the call is a letter", "Q2", "", 1, 3, Keys("Z"), "Q2Z", "", 1, 4},
      {"Backspace inside the call", "Q2ABC", "", 1, 3, {Key::Backspace}, "QABC", "", 1, 2},
      {"Backspace at column 1 of the call", "Q2ABC", "", 1, 1, {Key::Backspace}, "Q2ABC", "", 1, 1},
      {"Backspace in the exchange", "Q2ABC", "123", 2, 4, {Key::Backspace}, "Q2ABC", "12", 2, 3},
      {"Backspace at column 1 of the exchange", "Q2ABC", "123", 2, 1, {Key::Backspace}, "Q2ABC", "123", 1, 6},
      {"Tab to the exchange", "Q2ABC", "12", 1, 2, {Key::Tab}, "Q2ABC", "12", 2, 3},
      {"space to the exchange", "Q2ABC", "", 1, 6, {Key::Space}, "Q2ABC", "", 2, 1},
      {"space back to the call", "Q2ABC", "12", 2, 1, {Key::Space}, "Q2ABC", "12", 1, 6},
      {"Home and Right", "Q2ABC", "", 1, 6, {Key::Home, Key::Right}, "Q2ABC", "", 1, 2},
      {"Left stops at column 1", "Q2ABC", "", 1, 2, {Key::Left, Key::Left}, "Q2ABC", "", 1, 1},
      {"Right stops after the text", "Q2ABC", "", 1, 5, {Key::Right, Key::Right, Key::Right}, "Q2ABC", "", 1, 6},
      {"End in the exchange", "Q2ABC", "123", 2, 1, {Key::End}, "Q2ABC", "123", 2, 4},
      {"Del at the cursor", "Q2ABC", "", 1, 1, {Key::Del}, "2ABC", "", 1, 1},
      {"Del past the end", "Q2ABC", "", 1, 6, {Key::Del}, "Q2ABC", "", 1, 6},
      {"Del in the exchange", "Q2ABC", "123", 2, 2, {Key::Del}, "Q2ABC", "13", 2, 2},
      {"Esc empties the call", "Q2ABC", "123", 1, 4, {Key::Esc}, "", "123", 1, 1},
      {"Esc empties the exchange", "Q2ABC", "123", 2, 4, {Key::Esc}, "Q2ABC", "", 2, 1},
  };
  for (const FieldCase& c : cases) RunFieldCase(c);
}

TEST(EntryFields, AutomaticFillingOfTheExchange) {
  struct Case {
    FieldCase field;
    bool want_autofill;
  };
  // Typing or deleting in the exchange switches the filling off, and mere cursor movement leaves
  // it as it was. In the fourth case the first Backspace deletes the 1 and switches it off, and
  // the second, now at column 1, goes back to the call and switches it on again.
  const Case cases[] = {
      {{"typing a digit in the exchange", "Q2ABC", "", 2, 1, Keys("1"), "Q2ABC", "1", 2, 2}, false},
      {{"Esc in the exchange", "Q2ABC", "1", 2, 2, {Key::Esc}, "Q2ABC", "", 2, 1}, false},
      {{"Backspace in the exchange", "Q2ABC", "1", 2, 2, {Key::Backspace}, "Q2ABC", "", 2, 1}, false},
      {{"Backspace leaving the exchange", "Q2ABC", "1", 2, 2, {Key::Backspace, Key::Backspace}, "Q2ABC", "", 1, 6}, true},
      {{"Z prefix", "Q2ABC", "", 2, 1, Keys("Z"), "Q2ABC", "ZVK-", 2, 5}, false},
      {{"moving in the exchange", "Q2ABC", "1", 2, 2, {Key::Home, Key::End}, "Q2ABC", "1", 2, 2}, true},
  };
  for (const Case& c : cases) RunFieldCase(c.field, true, c.want_autofill);
}

TEST(EntryFields, IncreaseReceivedNumber) {
  struct Case {
    const char* exchange;
    int active;
    const char* want;
    int want_cursor;
  };
  // Only an exchange made up of digits is increased; an empty one, ZVK-123 and 1? stay as they
  // are. The result has at least three digits, so 7 becomes 008, and is cut to the field's eight:
  // 99999999 plus 1 has nine digits and is kept as 10000000. The last case shows that the key also
  // works from the call field, whose cursor does not move.
  const Case cases[] = {
      {"7", 2, "008", 4},       {"99", 2, "100", 4},      {"0", 2, "001", 4},
      {"999", 2, "1000", 5},    {"ZVK-123", 2, "ZVK-123", 8}, {"", 2, "", 1},
      {"1?", 2, "1?", 3},       {"99999999", 2, "10000000", 9}, {"7", 1, "008", 6},
  };
  for (const Case& c : cases) {
    std::string name = std::string("Alt+I on '") + c.exchange + "'";
    // In the exchange the cursor starts behind the text, and in the call at 6, behind Q2ABC.
    int cursor = c.active == 2 ? static_cast<int>(std::string_view(c.exchange).size()) + 1 : 6;
    // FieldCase keeps only a bare pointer to its name, so the string has to outlive the call; as a
    // local of the loop body it does.
    RunFieldCase({name.c_str(), "Q2ABC", c.exchange, c.active, cursor, {Key::AltI}, "Q2ABC", c.want,
                  c.active, c.want_cursor});
  }
}

TEST(EntryFields, SwitchesOfTheTable) {
  Harness h;
  h.Run([](RunState& st) {
    InitCharHandlers(st);
    DrawOperatingScreen(st);
    // The value before the key is remembered, so the check needs no assumption about the default
    // setting.
    const bool show_mult = st.scoring.ShowMult;
    RunOperatingKey(st, Key::CtrlC);
    EXPECT_NE(st.scoring.ShowMult, show_mult);
    RunOperatingKey(st, Key::CtrlS);
    EXPECT_FALSE(st.keyer.SideToneOn);
    // The side tone is off at this point. If the key still switched it in SSB, it would come back
    // on, so a second false means the key was ignored.
    st.settings.OperatingMode = kSsb;
    RunOperatingKey(st, Key::CtrlS);
    EXPECT_FALSE(st.keyer.SideToneOn) << "Ctrl+S works only in CW";
  });
}

// While a message is sent, every character goes through the table.
TEST(EntryFields, KeysWhileSendingQueueRequests) {
  struct Case {
    char key;
    int request;  // 0: nothing queued
  };
  const Case cases[] = {{'\r', 10}, {'+', 22}, {'=', 22}, {'-', 23}, {'_', 23}, {'\\', 24},
                        {'`', 25},  {'"', 26}, {'\'', 26}, {'|', 0}, {'~', 0},  {'@', 0}};
  for (const Case& c : cases) {
    Harness h;
    h.Run([&](RunState& st) {
      InitCharHandlers(st);
      st.entry.LastKey = Key::Char(static_cast<std::uint8_t>(c.key));
      RunCharHandler(st);
    });
    const auto& queue = h.station().keyer.RequestQueue;
    if (c.request == 0) {
      EXPECT_TRUE(queue.empty()) << c.key;
    } else {
      // Comparing the whole queue also shows that one key adds exactly one request.
      EXPECT_EQ(queue, std::vector<std::uint8_t>{static_cast<std::uint8_t>(c.request)}) << c.key;
    }
  }
}

TEST(EntryFields, QueueHoldsTenAndEscEmptiesIt) {
  Harness h;
  h.Run([](RunState& st) {
    InitCharHandlers(st);
    st.entry.LastKey = Key::Char('+');
    // LastKey is set once and read again by each call. Twelve calls against a limit of ten show
    // that the surplus requests are dropped and the queue does not grow.
    for (int i = 0; i < 12; ++i) RunCharHandler(st);
    EXPECT_EQ(st.keyer.RequestQueue.size(), kRequestQueueMax);
    st.entry.LastKey = Key::Esc;
    RunCharHandler(st);
    EXPECT_TRUE(st.keyer.RequestQueue.empty());
    EXPECT_TRUE(st.keyer.StopSending);
  });
  // Stops the test when no event was recorded, since back() on an empty vector is undefined. The
  // newest event must have pitch 0, which is how the fake speaker records silence.
  ASSERT_FALSE(h.fake.speaker.events.empty());
  EXPECT_EQ(h.fake.speaker.events.back().hertz, 0) << "Esc silences the speaker";
}

}  // namespace
}  // namespace zvk::testing
