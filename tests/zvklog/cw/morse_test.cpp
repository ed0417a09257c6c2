// The Morse table against the international and the Russian Morse code, the
// speed steps' units and the start-up timing check.
#include "zvklog/cw/morse.h"

#include <chrono>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "support/harness.h"

namespace zvk::testing {
namespace {

using namespace std::chrono_literals;

// Dots and dashes as "1" and "3".
std::string Elements(std::string_view code) {
  std::string out;
  for (char c : code) out += c == '.' ? '1' : '3';
  return out;
}

TEST(MorseTable, HoldsTheCodeOfEveryCharacterItSends) {
  const std::map<unsigned char, const char*> code = {
      {'A', ".-"},     {'B', "-..."},   {'C', "-.-."},   {'D', "-.."},    {'E', "."},      {'F', "..-."},
      {'G', "--."},    {'H', "...."},   {'I', ".."},     {'J', ".---"},   {'K', "-.-"},    {'L', ".-.."},
      {'M', "--"},     {'N', "-."},     {'O', "---"},    {'P', ".--."},   {'Q', "--.-"},   {'R', ".-."},
      {'S', "..."},    {'T', "-"},      {'U', "..-"},    {'V', "...-"},   {'W', ".--"},    {'X', "-..-"},
      {'Y', "-.--"},   {'Z', "--.."},   {'0', "-----"},  {'1', ".----"},  {'2', "..---"},  {'3', "...--"},
      {'4', "....-"},  {'5', "....."},  {'6', "-...."},  {'7', "--..."},  {'8', "---.."},  {'9', "----."},
      {'/', "-..-."},  {'?', "..--.."}, {'"', "...-."},  {'\'', "...-."},
      // Code page 866: А Б В Г Д Е Ж З И Й К Л М Н О П (128-143), Р to Я (144-159).
      {128, ".-"},     {129, "-..."},   {130, ".--"},    {131, "--."},    {132, "-.."},    {133, "."},
      {134, "...-"},   {135, "--.."},   {136, ".."},     {137, ".---"},   {138, "-.-"},    {139, ".-.."},
      {140, "--"},     {141, "-."},     {142, "---"},    {143, ".--."},   {144, ".-."},    {145, "..."},
      {146, "-"},      {147, "..-"},    {148, "..-."},   {149, "...."},   {150, "-.-."},   {151, "---."},
      {152, "----"},   {153, "--.-"},   {154, "-..-"},   {155, "-.--"},   {156, "-..-"},   {157, "..-.."},
      {158, "..--"},   {159, ".-.-"},
      // а to п (160-175) and р to я (224-239) as their capitals.
      {160, ".-"},     {175, ".--."},   {168, ".."},     {224, ".-."},    {239, ".-.-"},   {238, "..--"},
  };
  Harness h;
  h.Run([&](RunState& st) {
    InitMorseTable(st);
    for (const auto& [ch, dots] : code) {
      SCOPED_TRACE(static_cast<int>(ch));
      const int index = MorseIndex(ch);
      ASSERT_GE(index, 1);
      ASSERT_LE(index, kMorseIndexMax);
      EXPECT_EQ(st.keyer.MorseTable[index], Elements(dots));
    }
    // The punctuation between them sends only a pause.
    for (unsigned char ch : std::string("#$%&()*+,-.:;<=>@")) EXPECT_EQ(st.keyer.MorseTable[MorseIndex(ch)], "") << ch;
  });
}

TEST(MorseTable, CharactersOutsideItHaveNoIndex) {
  for (unsigned char ch : {0, 9, 13, 32, 33, 91, 97, 122, 127, 176, 200, 223, 240, 255})
    EXPECT_EQ(MorseIndex(ch), 0) << static_cast<int>(ch);
}

// Every step's unit is the PARIS unit of its label (1200 ms / WpM), scaled as
// the calibration scales every delay; the fraction is kept.
TEST(SpeedSteps, UnitIsThatOfTheLabelScaledByTheCalibration) {
  struct Case {
    int step;
    const char* label;
    int factor;
    std::chrono::nanoseconds unit;
  } cases[] = {
      {1, "54", 120, 22'222'222ns},  {14, "28", 120, 42'857'142ns}, {22, "12", 120, 100'000'000ns},
      {23, "10", 120, 120'000'000ns}, {25, "6", 120, 200'000'000ns}, {14, "28", 100, 35'714'285ns},
      {25, "6", 60, 100'000'000ns},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    Harness h;
    h.Run([&](RunState& st) {
      ApplyCalibration(st, c.factor);
      EXPECT_EQ(SpeedLabel(c.step), c.label);
      EXPECT_EQ(st.keyer.DotTable[c.step], c.unit);
    });
  }
}

// The PTT delay and the AUTO-CQ pause are what their labels say on an exact
// clock (factor 120) and scale with the factor as the units do; the stored
// values stay as they are.
TEST(SpeedSteps, DerivedDelaysAreTheirLabelsOnAnExactClock) {
  struct Case {
    int ptt_ms;
    int pause_seconds;
    int factor;
    std::chrono::nanoseconds ptt;
    std::chrono::nanoseconds pause;  // all 100 passes
  } cases[] = {
      {25, 2, 120, 25ms, 2s},
      {150, 9, 120, 150ms, 9s},
      {0, 1, 120, 0ms, 1s},
      {999, 9, 250, 2'081'250us, 18'750ms},
      {25, 2, 60, 12'500us, 1s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factor);
    Harness h;
    h.Run([&](RunState& st) {
      st.settings.PttDelayMs = c.ptt_ms;
      st.keyer.AutoCqPauseSeconds = c.pause_seconds;
      ApplyCalibration(st, c.factor);
      EXPECT_EQ(st.keyer.PttDelay, c.ptt);
      EXPECT_EQ(100 * st.keyer.AutoCqPausePass, c.pause);
      EXPECT_EQ(st.settings.PttDelayMs, c.ptt_ms);
    });
  }
}

TEST(CalibrateTiming, MeasuresThreeSecondsOrTakesTheStoredFactor) {
  struct Case {
    const char* name;
    bool from_file;
    int stored;
    int factor;
    std::chrono::milliseconds takes;
  } cases[] = {
      {"measured on the exact clock", false, 100, 120, 3000ms},
      {"from the file", true, 100, 100, 0ms},
      {"from the file, the largest taken", true, 250, 250, 0ms},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.Type("abc");  // typed before and during the check: thrown away
    h.Run([&](RunState& st) {
      st.startup.SetupRow = 10;
      st.settings.CalibrationFromFile = c.from_file;
      st.settings.CalibrationFactor = c.stored;
      CalibrateTiming(st);
      EXPECT_EQ(st.settings.CalibrationFactor, c.factor);
      EXPECT_EQ(st.keyer.DotTable[14], 10'000'000ns * c.factor / 28);
    });
    EXPECT_EQ(h.fake.clock.Elapsed(), c.takes);
    // The one-row window of the text, scrolled clear when its line ended.
    EXPECT_TRUE(ColoursIn(h.screen(), 15, 12, 60, 12, screen::White, screen::Blue));
    EXPECT_TRUE(h.fake.keyboard.Exhausted());
  }
}

}  // namespace
}  // namespace zvk::testing
