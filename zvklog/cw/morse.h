#pragma once
// The Morse table and the keyer's timing: the speed steps, their units and
// the start-up calibration.
#include <functional>
#include <string>
#include <string_view>

#include "zvklog/model/run_state.h"

namespace zvk {

inline constexpr int kSideToneHertz = 544;

void InitMorseTable(RunState& st);
// Measures the calibration factor (or takes the stored one) and sets the
// units and delays from it.
void CalibrateTiming(RunState& st);
// The units and delays of a calibration factor: each step's unit is 1200 ms
// divided by its label's WpM, scaled as the factor scales every delay (120
// means exact); the PTT delay and the AUTO-CQ pause keep their own rules.
void ApplyCalibration(RunState& st, int factor);

// Where one character's tone goes on (true) or off (false).
using MorseEdgeSink = std::function<void(platform::MonoTime at, bool on)>;

// The timed edges of one Morse table entry from start on: each element on
// for its 1 or 3 units, then 1 unit off; 2 units more after the last, with
// an off edge at the character's end, so that its time is known to be taken.
// Returns the character's end. The operator's messages and the simulated
// stations are timed by this one rule.
platform::MonoTime ScheduleMorse(std::string_view elements, platform::MonoTime start, MorseUnit unit,
                                 const MorseEdgeSink& edge);

// "54" for step 1 ... "6" for step 25.
std::string SpeedLabel(int step);
// The Morse table index of a character: code - 33 for codes 34 to 90, the
// mapped index for the code page 866 Cyrillic letters; 0 for a character
// that sends nothing.
int MorseIndex(unsigned char ch);
// The elements of a Morse table index ("1" a dot, "3" a dash); empty for
// an index with no character.
std::string_view MorseElements(int index);
// Whether the character is keyed as Morse.
bool HasMorse(unsigned char ch);

}  // namespace zvk
