// The events of the station's shared log: written and read back alike, and
// every text that is not one refused, field by field.
#include "zvklog/net/net_event.h"

#include <gtest/gtest.h>

#include "common/text.h"
#include "zvklog/net/station_log.h"

namespace zvk::testing {
namespace {

// Call and exchanges go through zvk::Field at widths 11, 8 and 8, the form the parsed events are
// compared in. Hour and minute are separate here but appear joined in the event text, as 1234.
Qso QsoOf(std::string id, std::string call, std::string received = "005", int band = 4) {
  return {.date = "2003-04-26", .band = band, .mode = kCw, .hour = "12", .minute = "34",
          .call = zvk::Field(call, 11), .sent = zvk::Field("001", 8), .received = zvk::Field(received, 8),
          .score = std::nullopt, .frequency = "14025", .id = std::move(id)};
}

// A deletion names its QSO only.
Qso QsoNamed(std::string id) {
  // The other fields keep their defaults, and parsing a delete must leave them so as well, or the
  // read-back comparison fails.
  Qso q;
  q.id = std::move(id);
  return q;
}

TEST(NetEvent, EveryKindReadsBackAsWritten) {
  // An add carries its own identity, position A and sequence 17 giving A/17, while an edit from B
  // may name A's QSO. The rows also cover a slash in the call, an empty received exchange, an
  // underscore in the position and a nine-digit sequence, the longest shown to be taken.
  const NetEvent events[] = {
      {NetEventKind::Add, "A", 17, QsoOf("A/17", "Q2ABC", "ZVK-12")},
      {NetEventKind::Edit, "B", 3, QsoOf("A/17", "DL1A/P", "", 6)},
      {NetEventKind::Undelete, "POS_2", 999999999, QsoOf("A/1", "Q2ABC")},
  };
  for (const NetEvent& event : events) {
    const std::string text = FormatNetEvent(event);
    EXPECT_EQ(ParseNetEvent(text), event) << text;
  }
  const NetEvent deleted{NetEventKind::Delete, "B", 4, QsoNamed("A/17")};
  // The eight bars after A/17 leave eight empty fields, so a delete has 13 fields just like an
  // add.
  EXPECT_EQ(FormatNetEvent(deleted), "zvk1|delete|B|4|A/17||||||||");
  EXPECT_EQ(ParseNetEvent(FormatNetEvent(deleted)), deleted);
  EXPECT_EQ(FormatNetEvent(events[0]), "zvk1|add|A|17|A/17|2003-04-26|4|1|1234|Q2ABC|001|ZVK-12|14025");
}

TEST(NetEvent, TextsThatAreNoEventAreRefused) {
  const char* const kGood = "zvk1|add|A|17|A/17|2003-04-26|4|1|1234|Q2ABC|001|005|14025";
  // The good text has to parse first, or the refusals below would prove nothing. Many rows end in
  // an empty frequency; that is allowed by itself, so they must fail for the reason in their name.
  ASSERT_TRUE(ParseNetEvent(kGood));
  const struct {
    const char* name;
    const char* text;
  } cases[] = {
      {"empty", ""},
      {"another version", "zvk2|add|A|17|A/17|2003-04-26|4|1|1234|Q2ABC|001|005|14025"},
      {"an unknown kind", "zvk1|move|A|17|A/17|2003-04-26|4|1|1234|Q2ABC|001|005|14025"},
      {"a field short", "zvk1|add|A|17|A/17|2003-04-26|4|1|1234|Q2ABC|001|005"},
      {"a field more", "zvk1|add|A|17|A/17|2003-04-26|4|1|1234|Q2ABC|001|005|14025|"},
      {"an add of another QSO", "zvk1|add|A|17|A/16|2003-04-26|4|1|1234|Q2ABC|001|005|14025"},
      {"a position too long", "zvk1|add|ABCDEFGHIJKLM|1|ABCDEFGHIJKLM/1|2003-04-26|4|1|1234|Q2ABC|001|005|"},
      {"a blank in the position", "zvk1|add|A B|1|A B/1|2003-04-26|4|1|1234|Q2ABC|001|005|"},
      {"sequence 0", "zvk1|add|A|0|A/0|2003-04-26|4|1|1234|Q2ABC|001|005|"},
      {"a sequence of ten digits", "zvk1|add|A|1234567890|A/1234567890|2003-04-26|4|1|1234|Q2ABC|001|005|"},
      {"an identity without its sequence", "zvk1|edit|A|2|A/|2003-04-26|4|1|1234|Q2ABC|001|005|"},
      {"a date of other digits", "zvk1|add|A|1|A/1|2003/04/26|4|1|1234|Q2ABC|001|005|"},
      {"band 7", "zvk1|add|A|1|A/1|2003-04-26|7|1|1234|Q2ABC|001|005|"},
      {"mode 3", "zvk1|add|A|1|A/1|2003-04-26|4|3|1234|Q2ABC|001|005|"},
      {"24 o'clock", "zvk1|add|A|1|A/1|2003-04-26|4|1|2400|Q2ABC|001|005|"},
      {"no call", "zvk1|add|A|1|A/1|2003-04-26|4|1|1234||001|005|"},
      {"a call of 12 characters", "zvk1|add|A|1|A/1|2003-04-26|4|1|1234|Q2ABCDEFGHIJ|001|005|"},
      {"a control character in the call", "zvk1|add|A|1|A/1|2003-04-26|4|1|1234|Q2\x1b[2J|001|005|"},
      {"a blank in the exchange", "zvk1|add|A|1|A/1|2003-04-26|4|1|1234|Q2ABC|001|0 5|"},
      {"a received exchange of 9", "zvk1|add|A|1|A/1|2003-04-26|4|1|1234|Q2ABC|001|123456789|"},
      {"a frequency of letters", "zvk1|add|A|1|A/1|2003-04-26|4|1|1234|Q2ABC|001|005|14O25"},
      {"a delete with fields", "zvk1|delete|A|1|A/1|2003-04-26|4|1|1234|Q2ABC|001|005|"},
  };
  for (const auto& c : cases) EXPECT_FALSE(ParseNetEvent(c.text)) << c.name;
}

TEST(StationLog, EachEventOnceTheNewestChangeWinsAndAnUndeleteComesLast) {
  StationLog log;
  EXPECT_TRUE(ApplyToStationLog(log, {NetEventKind::Add, "A", 1, QsoOf("A/1", "Q2ABC")}));
  EXPECT_TRUE(ApplyToStationLog(log, {NetEventKind::Add, "B", 1, QsoOf("B/1", "Q2DEF")}));
  // Position and sequence together mark an event as seen: A 1 comes a second time and is turned
  // down, while B 1 above was new.
  EXPECT_FALSE(ApplyToStationLog(log, {NetEventKind::Add, "A", 1, QsoOf("A/1", "Q2ABC")}));
  EXPECT_TRUE(ApplyToStationLog(log, {NetEventKind::Edit, "B", 2, QsoOf("A/1", "Q2ABD")}));
  // Both edits have sequence 2, so that number cannot tell which is newer; the one applied last
  // stands, and A/1 reads Q2ABE.
  EXPECT_TRUE(ApplyToStationLog(log, {NetEventKind::Edit, "A", 2, QsoOf("A/1", "Q2ABE")}));
  std::vector<Qso> live = LiveQsos(log);
  ASSERT_EQ(live.size(), 2u);
  EXPECT_EQ(live[0].call, zvk::Field("Q2ABE", 11));

  EXPECT_TRUE(ApplyToStationLog(log, {NetEventKind::Delete, "B", 3, QsoNamed("A/1")}));
  EXPECT_EQ(LiveQsos(log).size(), 1u);
  EXPECT_TRUE(ApplyToStationLog(log, {NetEventKind::Undelete, "B", 4, QsoOf("A/1", "Q2ABE")}));
  live = LiveQsos(log);
  ASSERT_EQ(live.size(), 2u);
  // A/1 was logged first but now follows B/1, since undeleting puts it at the end and not back in
  // its old place.
  EXPECT_EQ(live[0].id, "B/1");
  EXPECT_EQ(live[1].id, "A/1");
  // A delete of a QSO nobody logged is nothing.
  EXPECT_TRUE(ApplyToStationLog(log, {NetEventKind::Delete, "C", 1, QsoNamed("C/9")}));
  // The event was new, hence the true above, yet the live QSOs are still B/1 and A/1.
  EXPECT_EQ(LiveQsos(log).size(), 2u);
}

TEST(StationLog, TheOwnFileKeepsOnlyWhatTheStationHasInNoVersion) {
  StationLog log;
  ApplyToStationLog(log, {NetEventKind::Add, "A", 1, QsoOf("A/1", "Q2ABC")});
  ApplyToStationLog(log, {NetEventKind::Edit, "B", 1, QsoOf("A/1", "Q2ABD")});
  ApplyToStationLog(log, {NetEventKind::Add, "B", 2, QsoOf("B/2", "Q2DEF")});
  ApplyToStationLog(log, {NetEventKind::Delete, "B", 3, QsoNamed("B/2")});
  // The own file still has A/1 as first logged and the deleted B/2, both
  // without their identity (read back), and two QSOs the station never saw,
  // one of them twice.
  const std::vector<Qso> own = {QsoOf("", "Q2ABC"), QsoOf("", "Q2DEF"), QsoOf("", "Q2NEW"), QsoOf("", "Q2NEW")};
  std::vector<Qso> orphans;
  const std::vector<Qso> merged = MergeOwnLog(log, own, orphans);
  // Q2ABC matches A/1 as it was before the edit to Q2ABD, and Q2DEF matches the deleted B/2, so
  // neither is an orphan. Both copies of Q2NEW are kept: duplicates in the own file are not folded
  // into one.
  ASSERT_EQ(orphans.size(), 2u);
  EXPECT_EQ(orphans[0].call, zvk::Field("Q2NEW", 11));
  // One live QSO and two orphans make three. The deleted B/2 does not come back through the own
  // file, and A/1 appears once, in the station's edited version.
  ASSERT_EQ(merged.size(), 3u);
  EXPECT_EQ(merged[0].call, zvk::Field("Q2ABD", 11));
  EXPECT_EQ(merged[0].id, "A/1");
}

}  // namespace
}  // namespace zvk::testing
