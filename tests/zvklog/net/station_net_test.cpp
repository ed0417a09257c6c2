// A position of a station whose log is shared, on the fake server: the
// other positions' events reach the log file, the in-memory log, the worked
// calls and the score; the own QSOs and changes go out once the file holds
// them, and wait in the outbox while the server is away; the serial number
// comes from the station's sequence; what the server holds that is no
// event is skipped and kept.
#include "zvklog/net/station_net.h"

#include <gtest/gtest.h>

#include "zvklog/entry/operating_fixture.h"
#include "zvklog/log/log_header.h"
#include "zvklog/log/log_test_support.h"
#include "zvklog/net/net_event.h"

namespace zvk::testing {
namespace {

// An add of another position: its seq-th QSO with the call.
std::string AddOf(const std::string& position, int seq, const std::string& call, const std::string& received = "005") {
  const std::string id = position + "/" + std::to_string(seq);
  return "zvk1|add|" + position + "|" + std::to_string(seq) + "|" + id + "|2003-04-26|4|1|1159|" + call + "|017|" +
         received + "|";
}

// The operating screen of position A joined to the fake server; before
// joins, the case gives the own log and the stream.
OperatingRun RunPosition(Harness& h, const std::function<void(RunState&)>& before = {}) {
  h.fake.net.chosen = true;
  return RunOperating(h, [&](RunState& st) {
    WriteLogHeader(st);
    if (before) before(st);
    JoinStationNet(st);
  });
}

void LogQso(Harness& h, std::string_view call, std::string_view exchange) {
  h.Type(call).Press(Key::Tab).Type(exchange).Press(Key::CtrlEnter);
}

std::vector<std::string> LoggedCalls(const Harness& h) {
  std::vector<std::string> calls;
  for (const std::string& line : QsoLines(h.folder.ReadLines("Q1OWN.LOG"))) calls.push_back(TrimBlanks(line.substr(56, 11)));
  return calls;
}

std::vector<NetEvent> EventsOnTheServer(const Harness& h) {
  std::vector<NetEvent> events;
  for (const platform::NetEntry& entry : h.fake.net.stream)
    if (std::optional<NetEvent> event = ParseNetEvent(entry.text)) events.push_back(*event);
  return events;
}

TEST(StationNet, AnotherPositionsQsoIsInTheFileTheLogTheScoreAndADupeWhenTyped) {
  Harness h;
  h.Wait(std::chrono::milliseconds(500));
  h.keys().AddAction([&h] { h.fake.net.Arrive(AddOf("B", 1, "DL1ABC")); });
  h.Wait(std::chrono::milliseconds(500)).Type("DL1ABC");
  RunPosition(h);
  RunState& st = h.station();
  EXPECT_EQ(LoggedCalls(h), std::vector<std::string>{"DL1ABC"});
  ASSERT_EQ(st.log.Count(), 1u);
  EXPECT_EQ(st.log.At(1).id, "B/1");
  EXPECT_EQ(st.log.At(1).score, (QsoScore{" 2", "    "}));
  EXPECT_TRUE(TextAt(h.screen(), 20, 20, "DL1ABC"));  // the recent QSOs' last row
  EXPECT_TRUE(st.scoring.DupeFlag);
  EXPECT_NE(RowText(h.screen(), 21).find("DUPE"), std::string::npos) << Dump(h.screen());
  EXPECT_NE(RowText(h.screen(), 11).find("TOTAL   1    0     2"), std::string::npos) << Dump(h.screen());
  // The same event again, as a server sends it after a lost answer, changes nothing.
  h.fake.net.Arrive(AddOf("B", 1, "DL1ABC"));
  FollowStationNet(st);
  EXPECT_EQ(st.log.Count(), 1u);
}

TEST(StationNet, TheOwnQsoGoesOutAfterTheFileWithTheStationsSerial) {
  Harness h;
  h.fake.net.counter = 41;  // the other positions sent 1 to 41
  LogQso(h, "DL1ABC", "5");
  RunPosition(h);
  RunState& st = h.station();
  const std::vector<NetEvent> sent = EventsOnTheServer(h);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, NetEventKind::Add);
  EXPECT_EQ(sent[0].qso.id, "A/1");
  EXPECT_EQ(TrimBlanks(sent[0].qso.sent), "042");
  EXPECT_EQ(st.log.At(1).id, "A/1");
  // The outbox holds it too, and the next number is the station's next.
  const std::vector<std::string> outbox = h.folder.ReadLines("Q1OWN.NET");
  EXPECT_NE(std::find(outbox.begin(), outbox.end(), h.fake.net.stream[0].text), outbox.end());
  EXPECT_EQ(outbox.back(), "held 43");
  EXPECT_EQ(st.settings.SentNumber, "043");
}

TEST(StationNet, WhileTheServerIsAwayQsosWaitAndNetQuestionMarkIsShown) {
  Harness h;
  h.keys().AddAction([&h] { h.fake.net.SetConnected(false); });
  h.Wait(std::chrono::milliseconds(100));
  LogQso(h, "DL1ABC", "5");
  h.Wait(std::chrono::milliseconds(100));
  h.keys().AddAction([&h] {
    EXPECT_TRUE(TextAt(h.screen(), 44, 12, "NET?", screen::LightRed, screen::Blue)) << Dump(h.screen());
    EXPECT_TRUE(h.fake.net.stream.empty());
    h.fake.net.SetConnected(true);
  });
  h.Wait(std::chrono::milliseconds(100));
  RunPosition(h);
  EXPECT_TRUE(TextAt(h.screen(), 44, 12, "A", screen::LightGreen, screen::Blue)) << Dump(h.screen());
  ASSERT_EQ(EventsOnTheServer(h).size(), 1u);
  EXPECT_EQ(EventsOnTheServer(h)[0].qso.id, "A/1");
  // Counted alone while away, the number is taken from the server again.
  EXPECT_EQ(h.fake.net.counter, 2);
}

TEST(StationNet, JoiningMakesTheOwnLogTheStationsAndSendsWhatOnlyItHas) {
  Harness h;
  h.fake.net.Arrive(AddOf("B", 1, "DL1ABC"));
  h.fake.net.Arrive(AddOf("C", 1, "DL1DEF", "ZVK12"));
  h.fake.net.Arrive("zvk1|add|C|2|C/2|garbage");
  h.Wait(std::chrono::milliseconds(100));
  RunPosition(h, [](RunState& st) {
    // The own file as read back: B's QSO, and one logged here that never left.
    AddTestQso(st, "DL1ABC", 4, kCw, "1159", "017", "005");
    AddTestQso(st, "DL1XYZ", 4, kCw, "1200", "018", "006");
  });
  RunState& st = h.station();
  EXPECT_EQ(LoggedCalls(h), (std::vector<std::string>{"DL1ABC", "DL1DEF", "DL1XYZ"}));
  ASSERT_EQ(st.log.Count(), 3u);
  EXPECT_EQ(st.log.At(1).id, "B/1");
  EXPECT_EQ(st.log.At(3).id, "A/1");
  ASSERT_EQ(EventsOnTheServer(h).size(), 3u);  // the two readable and A's
  EXPECT_EQ(EventsOnTheServer(h).back().qso.id, "A/1");
  // Until the server has it, it waits in the outbox too.
  const std::vector<std::string> outbox = h.folder.ReadLines("Q1OWN.NET");
  EXPECT_NE(std::find(outbox.begin(), outbox.end(), h.fake.net.stream.back().text), outbox.end());
  // The entry that is no event is skipped and kept for the operator.
  EXPECT_NE(h.folder.Read("Q1OWN.SKP").find("NET stream entry 3-0 skipped: zvk1|add|C|2|C/2|garbage"),
            std::string::npos);
}

TEST(StationNet, EditsDeletesAndUndeletesOfAnotherPositionRewriteTheLog) {
  Harness h;
  h.fake.net.Arrive(AddOf("B", 1, "DL1ABC"));
  h.fake.net.Arrive(AddOf("B", 2, "DL1DEF"));
  h.Wait(std::chrono::milliseconds(100));
  h.keys().AddAction([&h] {
    h.fake.net.Arrive("zvk1|edit|B|3|B/1|2003-04-26|5|1|1159|DL1ABD|017|005|");
    h.fake.net.Arrive("zvk1|delete|C|1|B/2||||||||");
  });
  h.Wait(std::chrono::milliseconds(100));
  h.keys().AddAction([&h] {
    EXPECT_EQ(LoggedCalls(h), std::vector<std::string>{"DL1ABD"});
    h.fake.net.Arrive("zvk1|undelete|C|2|B/2|2003-04-26|4|1|1159|DL1DEF|017|005|");
  });
  h.Wait(std::chrono::milliseconds(100));
  RunPosition(h);
  EXPECT_EQ(LoggedCalls(h), (std::vector<std::string>{"DL1ABD", "DL1DEF"}));
  EXPECT_NE(QsoLines(h.folder.ReadLines("Q1OWN.LOG"))[0].find("21000"), std::string::npos);
}

TEST(StationNet, TheOwnDeleteAndUndeleteGoOutWithoutSteppingTheSerial) {
  Harness h;
  LogQso(h, "DL1ABC", "5");
  h.Press(Key::AltY).Press(Key::AltU);
  RunPosition(h);
  std::vector<NetEventKind> kinds;
  for (const NetEvent& event : EventsOnTheServer(h)) {
    kinds.push_back(event.kind);
    EXPECT_EQ(event.qso.id, "A/1");
  }
  EXPECT_EQ(kinds, (std::vector<NetEventKind>{NetEventKind::Add, NetEventKind::Delete, NetEventKind::Undelete}));
  EXPECT_EQ(h.station().settings.SentNumber, "002");
}

}  // namespace
}  // namespace zvk::testing

namespace zvk::testing {
namespace {

TEST(StationNet, AnotherMachineOfTheSameNameIsNoted) {
  Harness h;
  h.Wait(std::chrono::milliseconds(100));
  h.keys().AddAction([&h] { h.fake.net.Arrive(AddOf("A", 7, "DL1ABC")); });
  h.Wait(std::chrono::milliseconds(100));
  RunPosition(h);
  EXPECT_EQ(LoggedCalls(h), std::vector<std::string>{"DL1ABC"});
  EXPECT_NE(h.folder.Read("Q1OWN.SKP").find("another position is named A too"), std::string::npos);
}

}  // namespace
}  // namespace zvk::testing

namespace zvk::testing {
namespace {

TEST(StationNet, AServerThatAnswersOnlyLaterIsCaughtUpWithThen) {
  Harness h;
  h.fake.net.connected = false;
  h.fake.net.stream.push_back({"1-0", AddOf("B", 1, "DL1ABC")});  // on the server, not yet read
  LogQso(h, "DL1XYZ", "5");
  // Until the stream is read, the log is not changed: the change could not
  // be matched with it.
  h.Press(Key::AltY);
  h.Wait(std::chrono::milliseconds(100));
  h.keys().AddAction([&h] {
    EXPECT_NE(RowText(h.screen(), 22).find("yet: not changed"), std::string::npos) << Dump(h.screen());
    EXPECT_EQ(h.station().log.Count(), 1u);
    h.fake.net.SetConnected(true);
  });
  h.Wait(std::chrono::milliseconds(100));
  RunPosition(h);
  EXPECT_EQ(LoggedCalls(h), (std::vector<std::string>{"DL1ABC", "DL1XYZ"}));
  std::vector<std::string> ids;
  for (const NetEvent& event : EventsOnTheServer(h)) ids.push_back(event.qso.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"B/1", "A/1"}));
  EXPECT_TRUE(TextAt(h.screen(), 44, 12, "A", screen::LightGreen, screen::Blue)) << Dump(h.screen());
}

}  // namespace
}  // namespace zvk::testing

namespace zvk::testing {
namespace {

TEST(StationNet, TheSentNumberEditorSetsTheStationsSequence) {
  Harness h;
  h.fake.net.counter = 7;
  h.Press(Key::AltN).Type("120").Press(Key::Enter);
  LogQso(h, "DL1ABC", "5");
  RunPosition(h);
  const std::vector<NetEvent> sent = EventsOnTheServer(h);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(TrimBlanks(sent[0].qso.sent), "120");
  // The station's next number follows the one set, here for this position.
  EXPECT_EQ(h.station().settings.SentNumber, "121");
  EXPECT_EQ(h.fake.net.counter, 121);
}

}  // namespace
}  // namespace zvk::testing

namespace zvk::testing {
namespace {

TEST(StationNet, AfterARestartTheNumberHeldIsSentUnlessAQsoHasIt) {
  const struct {
    const char* name;
    const char* sent_by_b;
    const char* first_sent;
  } cases[] = {
      {"sent by none: still this position's", "016", "017"},
      {"sent already: the station's next", "017", "031"},
  };
  for (const auto& c : cases) {
    Harness h;
    h.folder.WriteLines("Q1OWN.NET", {"next 4", "held 17"});
    h.fake.net.counter = 30;
    h.fake.net.Arrive("zvk1|add|B|1|B/1|2003-04-26|4|1|1159|DL1ABC|" + std::string(c.sent_by_b) + "|005|");
    LogQso(h, "DL1XYZ", "5");
    RunPosition(h);
    const std::vector<NetEvent> sent = EventsOnTheServer(h);
    ASSERT_EQ(sent.size(), 2u) << c.name;
    EXPECT_EQ(TrimBlanks(sent[1].qso.sent), c.first_sent) << c.name;
    EXPECT_EQ(sent[1].qso.id, "A/4") << c.name;
  }
}

}  // namespace
}  // namespace zvk::testing
