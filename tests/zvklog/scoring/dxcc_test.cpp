/*
 * Sorts calls into points groups by prefix and builds and loads the country list behind that,
 * checking both. Each group test gives a fresh StationOnFake its list lines, runs AnalyseCall or
 * AnalyseOwnCall, and reads the result back from st.scoring. The list tests go one step down:
 * BuildDxccList is fed lines directly, and LoadDxccList reads them from a file written to the
 * station's folder. The list has to be in place before a call is analysed, since the analysis
 * looks the prefix up in it.
 */
#include "zvklog/scoring/dxcc.h"

#include <gtest/gtest.h>

#include "support/bytes_read.h"

#include "station_on_fake.h"

namespace zvk {
namespace {

using testing::StationOnFake;

// A small country list: DL '3', the U prefixes outside the home country '4'.
const std::vector<std::string> kSmallList{"3 DL", "4 U5,UT,UJ"};

// 25 prefixes of 3 characters each: 75 of the 78 examined characters.
std::string FillerPrefixes() {
  // The result is put behind "3 ", so the next prefix starts at character 78. "ZR" then has its
  // comma at character 80 and is found; "ZZR" has its comma at 81 and is not.
  std::string s;
  for (int i = 0; i < 25; ++i) s += "XA,";
  return s;
}

// One call and the group expected for it; empty dxcc_lines stand for a station without DXCC.lst.
struct CallCase {
  const char* name;
  std::vector<std::string> dxcc_lines;
  const char* call;
  char group;
};

// In a list line the first character is the group, the second is skipped, and the prefixes follow,
// each ended by a comma. An empty prefix or a blank after a comma ends the search in that line: in
// "3 ZS, ZR" ZS is found and ZR is not. Only the first four characters of a prefix count here, so
// "6 DL1ABX" takes in DL1ABC, as both begin with DL1A.
class OtherCallGroup : public ::testing::TestWithParam<CallCase> {};

TEST_P(OtherCallGroup, AnalyseCallSetsTheGroup) {
  StationOnFake s;
  s.UseDxccLines(GetParam().dxcc_lines);
  AnalyseCall(s.st, GetParam().call);
  EXPECT_EQ(s.st.scoring.OtherPointsGroup, GetParam().group) << GetParam().call;
}

// Home-country calls go by the digit: 8, 9 and 0 give '2', 1 or no digit gives '1', but "R1ANA"
// hits the built-in "7 R1AN,". A suffix of two or three characters after a "/" at position 5 or
// later replaces the call's own prefix, so "UA1ABC/UA9" is judged as UA9; QRP and MM are passed
// over. In "DL1ABCDEFG/UA9" the slash is the eleventh character, so the cut leaves an empty suffix
// and DL decides.
INSTANTIATE_TEST_SUITE_P(
    Calls, OtherCallGroup,
    ::testing::Values(
        // Without DXCC.lst every foreign call is in group 1.
        CallCase{"ForeignWithoutList", {}, "DL1ABC", '1'},
        CallCase{"OtherForeignWithoutList", {}, "JA1ABC", '1'},
        // Home-country call areas.
        CallCase{"HomeArea9", {}, "UA9ABC", '2'},
        CallCase{"HomeArea1", {}, "UA1ABC", '1'},
        CallCase{"HomeArea0", {}, "RA0AA", '2'},
        CallCase{"R1A", {}, "R1ANA", '7'},
        CallCase{"R1FJ", {}, "R1FJ", '1'},
        CallCase{"HomeNoDigit", {}, "RAAA", '1'},
        // Which U calls are home-country calls.
        CallCase{"U5NotHome", kSmallList, "U5ABC", '4'},
        CallCase{"UTNotHome", kSmallList, "UT1AB", '4'},
        CallCase{"UJNotHome", kSmallList, "UJ8AA", '4'},
        CallCase{"U1Home", kSmallList, "U1ABC", '1'},
        CallCase{"UIHome", kSmallList, "UI8A", '2'},
        // Portable suffixes.
        CallCase{"TwoOrThreeCharacterSuffix", {}, "UA1ABC/UA9", '2'},
        CallCase{"PaddedCallSuffix", {}, "UA1ABC/UA9 ", '2'},
        CallCase{"OneCharacterSuffixIgnored", {}, "UA9ABC/1", '2'},
        CallCase{"QrpIgnored", kSmallList, "DL1ABC/QRP", '3'},
        CallCase{"MmIgnored", kSmallList, "DL1ABC/MM", '3'},
        CallCase{"FourCharacterSuffixIgnored", kSmallList, "DL1ABC/UA9A", '3'},
        CallCase{"HomeSuffixWithoutDigit", kSmallList, "DL1ABC/UA", '1'},
        CallCase{"ForeignSuffix", kSmallList, "UA9ABC/DL", '3'},
        CallCase{"SlashBeforePosition5", kSmallList, "DL/UA1ABC", '3'},
        CallCase{"SlashAtPosition5", {}, "UA1A/UA9", '2'},
        CallCase{"SuffixEndsAtOtherCharacter", {}, "UA1ABC/UA9-X", '2'},
        // The call is cut to 11 characters before its suffix is taken.
        CallCase{"SuffixPastEleventhCharacter", kSmallList, "DL1ABCDEFG/UA9", '3'},
        // The list entries.
        CallCase{"LastPrefixGetsAppendedComma", {"3 ZS,ZR"}, "ZR1A", '3'},
        CallCase{"FirstPrefixOfCommaList", {"3 ZS,ZR"}, "ZS6AA", '3'},
        CallCase{"BlankAfterCommaEndsList", {"3 ZS, ZR"}, "ZR1A", '1'},
        CallCase{"BlankAfterCommaKeepsFirst", {"3 ZS, ZR"}, "ZS6AA", '3'},
        CallCase{"EmptyPrefixEndsList", {"3 ZS,,ZR"}, "ZR1A", '1'},
        CallCase{"LineEndingInComma", {"3 ZS,ZR,"}, "ZR1A", '3'},
        CallCase{"EarlierLineWins", {"1 DL", "5 XX", "4 DL"}, "DL1ABC", '1'},
        CallCase{"SeparatorIsAnyCharacter", {"3xDL"}, "DL1ABC", '3'},
        CallCase{"CaseSensitive", {"3 dl"}, "DL1ABC", '1'},
        CallCase{"LongPrefixComparedByFour", {"6 DL1ABX"}, "DL1ABC", '6'},
        CallCase{"EmptyLineMatchesNothing", {"", "3 DL"}, "DL1ABC", '3'},
        CallCase{"PrefixEndingAtCharacter80",
                 {"3 " + FillerPrefixes() + "ZR"},
                 "ZR1A", '3'},
        CallCase{"PrefixPastCharacter80",
                 {"3 " + FillerPrefixes() + "ZZR"},
                 "ZZR1", '1'}),
    [](const auto& info) { return std::string(info.param.name); });

// home_country is checked against a flag that is still false on a new StationOnFake.
struct OwnCallCase {
  const char* name;
  std::vector<std::string> dxcc_lines;
  const char* own_call;
  char group;
  bool home_country;
};

class OwnCallGroup : public ::testing::TestWithParam<OwnCallCase> {};

TEST_P(OwnCallGroup, AnalyseOwnCallSetsGroupAndHomeCountry) {
  StationOnFake s;
  s.UseDxccLines(GetParam().dxcc_lines);
  // AnalyseOwnCall takes the call from the settings, so it has to be set first.
  s.st.settings.OwnCall = GetParam().own_call;
  AnalyseOwnCall(s.st);
  EXPECT_EQ(s.st.scoring.OwnPointsGroup, GetParam().group);
  EXPECT_EQ(s.st.scoring.OwnIsHomeCountry, GetParam().home_country);
}

// UA9ABC/1 gives '1' here but '2' as another station's call, because the own call keeps its
// one-character suffix. With "6 DL1ABX", DL1ABC differs in the sixth character and falls back to
// '1', while DL1ABXYZ begins with the whole prefix and gets '6'.
INSTANTIATE_TEST_SUITE_P(
    Calls, OwnCallGroup,
    ::testing::Values(
        OwnCallCase{"HomeArea9", {}, "UA9ABC", '2', true},
        // The whole call is analysed: the digit of a one-character suffix decides.
        OwnCallCase{"OneDigitSuffixDecides", {}, "UA9ABC/1", '1', true},
        OwnCallCase{"TwoCharacterSuffix", {}, "UA1ABC/UA9", '2', true},
        // A "/" at position 5 starts no suffix for the own call.
        OwnCallCase{"SlashAtPosition5", {}, "R1AB/UA9", '7', true},
        OwnCallCase{"ForeignWithoutList", {}, "DL1ABC", '1', false},
        OwnCallCase{"ForeignInList", kSmallList, "DL1ABC", '3', false},
        OwnCallCase{"ForeignWithHomeSuffix", kSmallList, "DL1ABC/UA", '1', true},
        OwnCallCase{"QrpSuffixIgnored", kSmallList, "DL1ABC/QRP", '3', false},
        OwnCallCase{"U5NotHome", kSmallList, "U5ABC", '4', false},
        // The own call's prefixes are compared by up to 8 characters.
        OwnCallCase{"LongPrefixNotMatched", {"6 DL1ABX"}, "DL1ABC", '1', false},
        OwnCallCase{"LongPrefixMatched", {"6 DL1ABX"}, "DL1ABXYZ", '6', false}),
    [](const auto& info) { return std::string(info.param.name); });

// The flag goes one way: AnalyseOwnCall can set it, as the cases above show, but a foreign call
// leaves an earlier true in place. Code that needs it false has to clear it itself.
TEST(OwnCallGroup, HomeCountryFlagIsNeverClearedByAForeignCall) {
  StationOnFake s;
  s.st.scoring.OwnIsHomeCountry = true;  // set by the Station dialog
  s.st.settings.OwnCall = "DL1ABC";
  AnalyseOwnCall(s.st);
  EXPECT_TRUE(s.st.scoring.OwnIsHomeCountry);
}

struct ListCase {
  const char* name;
  std::vector<std::string> lines;
  // Counts the six built-in entries too, so file line n is entry n + 6.
  std::size_t entries;
  std::size_t check_entry;  // 1-based
  std::string entry_text;
};

class DxccListBuilding : public ::testing::TestWithParam<ListCase> {};

TEST_P(DxccListBuilding, BuiltInEntriesThenFileLinesWithComma) {
  auto list = BuildDxccList(GetParam().lines);
  // Stops the test on a wrong size, because the indexing below would run past a shorter list.
  ASSERT_EQ(list.size(), GetParam().entries);
  EXPECT_EQ(list[0], "7 R1AN,");
  EXPECT_EQ(list[5], "1 R1-6,");
  EXPECT_EQ(list[GetParam().check_entry - 1], GetParam().entry_text);
}

std::vector<std::string> NumberedLines(int count) {
  // Each line carries its own number, so the text of the last entry tells which line was the last
  // one kept.
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("3 L" + std::to_string(i));
  return lines;
}

// The list holds 400 entries, 6 built in and 394 from the file, so of 500 lines the last kept is
// "3 L394,". A comma is added even to a line that is empty or already ends in one. An entry has at
// most 255 characters, so the line of 300 'A's ends up without its comma.
INSTANTIATE_TEST_SUITE_P(
    Lines, DxccListBuilding,
    ::testing::Values(
        ListCase{"NoFile", {}, 6, 6, "1 R1-6,"},
        ListCase{"CommaAppended", {"3 ZS,ZR"}, 7, 7, "3 ZS,ZR,"},
        ListCase{"EmptyLineKept", {"", "3 ZS"}, 8, 7, ","},
        ListCase{"TrailingCommaDoubled", {"3 ZS,"}, 7, 7, "3 ZS,,"},
        ListCase{"Line394IsTheLast", NumberedLines(500), 400, 400, "3 L394,"},
        ListCase{"Exactly394Lines", NumberedLines(394), 400, 400, "3 L394,"},
        ListCase{"OverlongLineCut", {std::string(300, 'A')}, 7, 7, std::string(255, 'A')}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadDxccList, ReadsTheFileWithEitherLineEnd) {
  StationOnFake s;
  // Two lines end in CR LF, one in LF, and the last has no line end. The empty third line still
  // takes an entry, ",", which makes 6 + 4 = 10.
  s.folder.Write("DXCC.lst", "3 DL,DK\r\n4 F\n\r\n5 G");
  LoadDxccList(s.st);
  std::vector<std::string> expected{"3 DL,DK,", "4 F,", ",", "5 G,"};
  ASSERT_EQ(s.st.scoring.DxccList.size(), 10u);
  EXPECT_EQ(std::vector<std::string>(s.st.scoring.DxccList.begin() + 6, s.st.scoring.DxccList.end()),
            expected);
  EXPECT_TRUE(s.fake.speaker.events.empty()) << "no alert when the file is there";
  AnalyseCall(s.st, "DK1AB");
  EXPECT_EQ(s.st.scoring.OtherPointsGroup, '3');
  AnalyseCall(s.st, "G4ABC");
  EXPECT_EQ(s.st.scoring.OtherPointsGroup, '5');
}

// The lines past those the list can hold are not read at all.
TEST(LoadDxccList, ReadsNoFurtherThanTheListHolds) {
  StationOnFake s;
  // 8 MiB of empty lines, of which 394 fill the list. Reading the whole file would go far over the
  // 1 MiB allowed below, which leaves room for buffering.
  s.folder.Write("DXCC.lst", std::string(8 << 20, '\n'));
  // This is a running count, so only the difference across the load says anything.
  const long long before = testing::BytesReadSoFar();
  LoadDxccList(s.st);
  EXPECT_LT(testing::BytesReadSoFar() - before, 1 << 20);
  EXPECT_EQ(s.st.scoring.DxccList.size(), 400u);
}

// The list found in another case, as a FAT stick leaves it.
TEST(LoadDxccList, FindsTheFileInAnyCase) {
  StationOnFake s;
  s.folder.Write("dxcc.LST", "3 DL\r\n");
  LoadDxccList(s.st);
  // Had the file not been found, the last entry would be the built-in "1 R1-6,".
  EXPECT_EQ(s.st.scoring.DxccList.back(), "3 DL,");
}

}  // namespace
}  // namespace zvk
