/*
 * Translates code page 866 characters into dots and dashes and lays them out as timed key edges.
 * MorseIndex takes a character to a table index, and MorseElements gives that index its string of
 * '1' and '3', which InitMorseTable puts into the keyer state. CalibrateTiming settles one factor,
 * from which ApplyCalibration derives the unit of each speed step and the delays. The table and
 * the units must be filled before the sender queues its first character.
 */
#include "zvklog/cw/morse.h"

#include <string_view>

#include "screen/helpers.h"

namespace zvk {
namespace {

constexpr std::string_view kLatin[26] = {"13",   "3111", "3131", "311",  "1",   "1131", "331",  "1111", "11",
                                         "1333", "313",  "1311", "33",   "31",  "333",  "1331", "3313", "131",
                                         "111",  "3",    "113",  "1113", "133", "3113", "3133", "3311"};
constexpr std::string_view kDigits[10] = {"33333", "13333", "11333", "11133", "11113",
                                          "11111", "31111", "33111", "33311", "33331"};
// А to Я in alphabet order, table indices 58 to 89.
constexpr std::string_view kCyrillic[32] = {
    "13",   "3111", "133",  "331",  "311",  "1",    "1113", "3311", "11",   "1333",  "313",
    "1311", "33",   "31",   "333",  "1331", "131",  "111",  "3",    "113",  "1131",  "1111",
    "3131", "3331", "3333", "3313", "3113", "3133", "3113", "11311", "1133", "1313"};

// Indices are codes less 33: A is 32, Z is 57, and the Cyrillic letters follow directly at 58.
constexpr int kFirstLetterIndex = 'A' - 33;
constexpr int kFirstCyrillicIndex = 58;

// The calibration measures a nominal delay of 3 s in hundredths.
constexpr auto kCalibrationDelay = std::chrono::milliseconds(3000);
constexpr int kExactFactor = 120;

}  // namespace

std::string_view MorseElements(int index) {
  if (index >= '0' - 33 && index <= '9' - 33) return kDigits[index - ('0' - 33)];
  if (index >= kFirstLetterIndex && index < kFirstLetterIndex + 26) return kLatin[index - kFirstLetterIndex];
  if (index >= kFirstCyrillicIndex && index < kFirstCyrillicIndex + 32) return kCyrillic[index - kFirstCyrillicIndex];
  // Adding 33 turns the index back into its character. Speed marks such as '+' fall to the empty
  // default, so HasMorse is false for them.
  switch (index + 33) {
    case '"':
    case '\'': return "11131";
    case '/': return "31131";
    case '?': return "113311";
    default: return {};
  }
}

bool HasMorse(unsigned char ch) { return !MorseElements(MorseIndex(ch)).empty(); }

void InitMorseTable(RunState& st) {
  auto& table = st.keyer.MorseTable;
  for (int index = 0; index <= kMorseIndexMax; ++index) table[index] = MorseElements(index);
}

std::string SpeedLabel(int step) { return std::to_string(56 - 2 * step); }

// The lower-case Cyrillic runs land on the upper-case indices: codes 128 and 160 both give 58.
// Small Latin letters give 0, so they must be upper-cased before.
int MorseIndex(unsigned char ch) {
  if (ch >= 34 && ch <= 90) return ch - 33;
  if (ch >= 128 && ch <= 159) return ch - 70;   // А to Я
  if (ch >= 160 && ch <= 175) return ch - 102;  // а to п
  if (ch >= 224 && ch <= 239) return ch - 150;  // р to я
  return 0;
}

void ApplyCalibration(RunState& st, int factor) {
  KeyerState& k = st.keyer;
  const long f = factor;
  for (int step = 1; step <= kSpeedStepCount; ++step) {
    // Step 13 is 30 WpM: factor 120 gives a unit of 40 ms, factor 90 one of 30 ms.
    const long wpm = 56 - 2 * step;
    // 1200 ms / wpm x f / 120, in nanoseconds.
    k.DotTable[step] = MorseUnit(10'000'000L * f / wpm);
  }
  // The delays as the units are: their labels' milliseconds x f / 120.
  k.PttDelay = std::chrono::nanoseconds(1'000'000L * st.settings.PttDelayMs * f / kExactFactor);
  // One of the pause's 100 passes: the pause's seconds / 100 x f / 120.
  k.AutoCqPausePass = std::chrono::nanoseconds(10'000'000L * k.AutoCqPauseSeconds * f / kExactFactor);
}

void CalibrateTiming(RunState& st) {
  auto& s = st.screen();
  screen::ClearWindow(s, 15, st.startup.SetupRow + 2, 60, st.startup.SetupRow + 2, screen::Blue, screen::White);
  s.Write("Checking CW speed. Wait...");
  ContestSettings& settings = st.settings;
  long measured;  // hundredths of a second taken by the nominal 3 s
  if (settings.CalibrationFromFile && settings.CalibrationFactor > 0) {
    // The inverse of the measurement below: a stored 120 stands for 300 hundredths, the exact 3 s.
    measured = 36000 / settings.CalibrationFactor;
  } else {
    auto& clock = st.platform().clock;
    const platform::MonoTime start = clock.Now();
    ui::Delay(st.ui, kCalibrationDelay);
    measured = std::chrono::duration_cast<std::chrono::milliseconds>(clock.Now() - start).count() / 10;
    // A clock that moved less than 10 ms counts as exact, which also keeps the next division from
    // dividing by zero.
    if (measured <= 0) measured = 36000 / kExactFactor;
    settings.CalibrationFactor = static_cast<int>(36000 / measured);
  }
  // A stored factor above 36000 divides to 0, and the figure printed below divides by this value.
  if (measured <= 0) measured = 1;
  ApplyCalibration(st, settings.CalibrationFactor);
  s.Write(std::to_string(64000 / measured));
  s.WriteLine("");
  while (ui::KeyPressed(st.ui)) ui::ReadKey(st.ui);
}

// Only computes instants and never waits. "13" with a 40 ms unit goes on at 0, off at 40, on at
// 80, off at 200, and ends at 320.
platform::MonoTime ScheduleMorse(std::string_view elements, platform::MonoTime start, MorseUnit unit,
                                 const MorseEdgeSink& edge) {
  platform::MonoTime at = start;
  for (char element : elements) {
    edge(at, true);
    at += (element - '0') * unit;
    edge(at, false);
    at += unit;
  }
  at += 2 * unit;
  edge(at, false);
  return at;
}

}  // namespace zvk
