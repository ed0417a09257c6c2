/*
 * Runs the small on-screen editors for speed, cut characters, PTT delay, AUTO-CQ pause and sent
 * number, and the half-baud and CQ switches. Each editor draws its field, reads keys in a loop
 * until an ending key, and leaves its result in the settings or the keyer state. Speed changes go
 * through ChangeSpeed, which keeps the trainer's speed and the labels in step. The PTT delay and
 * the pause are followed by ApplyCalibration, because the keyer waits by durations derived from
 * them.
 */
#include "zvklog/cw/operator_toggles.h"

#include <algorithm>
#include <string>

#include "common/text.h"
#include "screen/helpers.h"
#include "screen/line_editor.h"
#include "zvklog/cw/morse.h"
#include "zvklog/screens/status_labels.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/screens/operating_layout.h"
#include "zvklog/model/exchange.h"

namespace zvk {
namespace {

using namespace screen;

bool IsDigit(std::uint8_t ch) { return ch >= '0' && ch <= '9'; }

// A higher step is slower: five steps are 10 WpM, so step 13 (30 WpM) gives the stations step 18
// (20 WpM). From step 20 on they stay at the slowest, 25.
void FollowSpeed(ContestSettings& s) { s.TrainerSpeedStep = std::min(s.SpeedStep + 5, kSpeedStepCount); }

// Gives row 21 back after an editor: cleared to black from column 60, with
// the half-baud flag's label in the editor's own wording where it is on.
void CloseStatusEditor(RunState& st, int last_column, std::uint8_t colour, std::string_view label) {
  auto& s = st.screen();
  ClearWindow(s, 60, 21, last_column, 21, Black, colour);
  if (st.keyer.HalfBaudFlag) WriteAtPosition(s, 60, 21, label);
  SetEntryLineColours(s);
}

// Reads keys into one field of the status area with the given rules until
// done says the editing ends; the text is drawn padded to pad characters.
void EditStatusField(RunState& st, const LineField& field, const LineRules& rules,
                     std::string& text, std::size_t& cursor, std::size_t pad,
                     const std::function<bool(Key, std::string&, std::size_t&)>& special) {
  // The text is padded anew on each pass, so it comes back with trailing blanks that the callers
  // strip. The special keys are asked first, so a key that ends the editing never reaches the line
  // rules.
  for (;;) {
    text = Field(text, pad);
    DrawLine(st.screen(), field, text, cursor);
    const Key key = UpCase(ui::ReadKey(st.ui));
    if (special(key, text, cursor)) return;
    ApplyLineKey(rules, key, text, cursor);
  }
}

std::string UpToFirstBlank(const std::string& text) { return text.substr(0, text.find(' ')); }

// The half-baud switch doubles every unit: the speed keyed is half the step's.
int KeyedWpm(const RunState& st) {
  // The labels are all even, so halving loses nothing: step 1 shows 54, or 27 at half-baud.
  const int wpm = std::stoi(SpeedLabel(st.settings.SpeedStep));
  return st.keyer.HalfBaudFlag ? wpm / 2 : wpm;
}

}  // namespace

void ShowSpeedLabel(RunState& st) {
  auto& screen = st.screen();
  ClearRegion(screen, operating_layout::kSpeedLabel);
  screen.Write(std::to_string(KeyedWpm(st)) + " WpM");
  SetEntryLineColours(screen);
  // Redrawn here too, since the stations' speed follows the operator's.
  ShowTrainerSpeed(st);
}

void ShowTrainerSpeed(RunState& st) {
  if (!IsTraining(st)) return;
  auto& screen = st.screen();
  ClearRegion(screen, operating_layout::kTrainerSpeed);
  screen.Write("Stations " + SpeedLabel(st.settings.TrainerSpeedStep) + " WpM");
  SetEntryLineColours(screen);
}

// At either end of the range the step stays as it is. The trainer's speed and the labels are
// brought up to date in any case, so None serves a caller that has set the step itself.
void ChangeSpeed(RunState& st, SpeedChange change) {
  ContestSettings& s = st.settings;
  if (change == SpeedChange::Faster && s.SpeedStep > 1) --s.SpeedStep;
  if (change == SpeedChange::Slower && s.SpeedStep < kSpeedStepCount) ++s.SpeedStep;
  FollowSpeed(s);
  ShowSpeedLabel(st);
}

// The speed is edited as the label shows it: the speed keyed.
void EditSpeed(RunState& st) {
  ContestSettings& s = st.settings;
  const std::string shown = std::to_string(KeyedWpm(st));
  std::string text = shown;
  std::size_t cursor = 1;
  const LineField field{22, 73, 75, Black, LightCyan};
  // Digits overtype (or follow the text), and the cursor never passes the
  // second position; Backspace only moves.
  LineRules rules;
  rules.max_length = 2;
  rules.overwrite = true;
  rules.backspace_deletes = false;
  rules.esc_clears = false;
  rules.accepts = [](std::uint8_t ch, std::size_t) { return IsDigit(ch); };
  for (;;) {
    DrawLine(st.screen(), field, text, cursor);
    const Key key = UpCase(ui::ReadKey(st.ui));
    if (key == Key::Enter || key == Key::AltS || key == Key::AltX) break;
    // Esc ends the editing like Enter: digits typed so far still count, and the shown speed comes
    // back only for an empty text.
    if (key == Key::Esc) {
      if (text.empty()) text = shown;
      break;
    }
    // Set directly, so that the cursor can stand on the second position even when the text is a
    // single digit.
    if (key == Key::Right || key == Key::End) {
      cursor = 2;
    } else {
      ApplyLineKey(rules, key, text, cursor);
      cursor = std::min<std::size_t>(cursor, 2);
    }
  }
  // A text that gives no number leaves the step alone.
  if (std::optional<long> keyed = ParseNumber(text)) {
    // What was typed is the keyed speed, so at half-baud it is doubled back to the step's own: 13
    // becomes 26, step 15.
    const long wpm = st.keyer.HalfBaudFlag ? 2 * *keyed : *keyed;
    // Odd speeds round down to the even one below, and the clamp keeps the step within 1 to 25: 25
    // gives 24, step 16; 99 gives 54, step 1; 0 gives 6, step 25.
    const long even = std::clamp(wpm - wpm % 2, 6L, 54L);
    s.SpeedStep = static_cast<int>((56 - even) / 2);
  }
  ChangeSpeed(st, SpeedChange::None);
}

void ChooseCutCharacter(RunState& st, char digit) {
  struct Cut {
    char digit;
    const char* accepted;
    // A pointer to the member, so one loop edits whichever of the three settings the digit
    // selects.
    char ContestSettings::*setting;
    const char* half_baud_label;
  };
  static const Cut kCuts[] = {
      {'0', "0OT", &ContestSettings::CutZero, "Truck sending"},
      {'1', "1A", &ContestSettings::CutOne, " Truck sending"},
      {'9', "9N", &ContestSettings::CutNine, " Truck sending"},
  };
  const auto* cut = std::find_if(std::begin(kCuts), std::end(kCuts),
                                 [&](const Cut& c) { return c.digit == digit; });
  // Leaves before anything is drawn when the digit has no entry.
  if (cut == std::end(kCuts)) return;
  auto& s = st.screen();
  char& setting = st.settings.*(cut->setting);
  s.SetTextColour(Black);
  ClearWindow(s, 60, 21, 76, 21, s.BackgroundColour(), Black);
  s.Write(std::string(" Send \"") + digit + "\" as \" \"");
  for (;;) {
    WriteAtPosition(s, 74, 21, std::string(1, setting));
    // Column 74 is the blank between the second pair of quotes; a window of that one cell puts the
    // cursor on the character being chosen.
    s.SetWindow(74, 21, 74, 21);
    s.GotoXY(1, 1);
    const Key key = UpCase(ui::ReadKey(st.ui));
    if (key == Key::Enter || key == Key::Esc) break;
    // An accepted key changes the setting at once, so Esc keeps the last choice just as Enter
    // does. Other keys are ignored.
    if (!key.IsExtended() && key.ch != 0 && std::string_view(cut->accepted).find(static_cast<char>(key.ch)) != std::string_view::npos)
      setting = static_cast<char>(key.ch);
  }
  CloseStatusEditor(st, 76, Cyan, cut->half_baud_label);
}

void EditPttDelay(RunState& st) {
  auto& s = st.screen();
  ClearWindow(s, 60, 21, 79, 21, LightGrey, Black);
  s.Write(" PTT delay =     Ms");
  std::string text = std::to_string(st.settings.PttDelayMs);
  std::size_t cursor = 1;
  LineRules rules;
  // Three digits keep the delay within 0 to 999 ms; the cursor may stand one place past them.
  rules.max_length = 3;
  rules.cursor_limit = 4;
  rules.overwrite = true;
  rules.esc_clears = false;
  rules.accepts = [](std::uint8_t ch, std::size_t) { return IsDigit(ch); };
  EditStatusField(st, {21, 73, 76, LightGrey, Black}, rules, text, cursor, 3,
                  [](Key key, std::string&, std::size_t&) {
                    return key == Key::Enter || key == Key::Esc || key == Key::AltL ||
                           key == Key::AltX;
                  });
  // The padding is cut off before parsing: "50 " gives 50, and an empty field gives 0. Esc takes
  // this path too, so it does not undo the typing.
  st.settings.PttDelayMs = static_cast<int>(ParseNumber(UpToFirstBlank(text)).value_or(0));
  // RaisePtt waits by the scaled PttDelay, not by this setting; without this call the old delay
  // would stay in force.
  ApplyCalibration(st, st.settings.CalibrationFactor);
  CloseStatusEditor(st, 79, LightGrey, "Truck sending");
}

void EditAutoCqPause(RunState& st) {
  auto& s = st.screen();
  ClearRegion(s, operating_layout::kStatusLine.In(LightGrey, Black));
  s.Write(" AUTO-CQ pause =   s");
  // A reference into the keyer state: each digit from 1 to 9 replaces the pause at once, and 0 is
  // not taken.
  int& pause = st.keyer.AutoCqPauseSeconds;
  for (;;) {
    DrawLine(s, {21, 77, 78, LightGrey, Black}, std::to_string(pause), 1);
    const Key key = ui::ReadKey(st.ui);
    if (key == Key::Enter || key == Key::Esc || key == Key::AltA || key == Key::AltX) break;
    if (!key.IsExtended() && key.ch >= '1' && key.ch <= '9') pause = key.ch - '0';
  }
  // Derives the length of one pause pass again from the new seconds.
  ApplyCalibration(st, st.settings.CalibrationFactor);
  CloseStatusEditor(st, 80, LightGrey, "Half-baud sending");
}

// The step and the stored units stay as they are. The sender doubles the unit whenever it looks
// one up, so the switch acts from the next character queued.
void ToggleHalfBaud(RunState& st) {
  st.keyer.HalfBaudFlag = !st.keyer.HalfBaudFlag;
  ShowHalfBaudLabel(st);
  ShowSpeedLabel(st);
}

void EditSentNumber(RunState& st) {
  ContestSettings& settings = st.settings;
  std::string text = settings.SentNumber;
  std::size_t cursor = 1;
  // Digits anywhere, the member prefix letters and its minus sign only in
  // their own places; each overtypes.
  LineRules rules;
  rules.max_length = kSentNumberMax;
  rules.cursor_limit = kSentNumberMax + 1;
  rules.overwrite = true;
  rules.esc_clears = false;
  // Positions count from 1, so a number such as ZVK-123 fits, while a letter typed out of its
  // place is refused.
  rules.accepts = [](std::uint8_t ch, std::size_t position) {
    return IsDigit(ch) || (ch == '-' && position == 4) || (ch == 'Z' && position == 1) ||
           (ch == 'V' && position == 2) || (ch == 'K' && position == 3);
  };
  EditStatusField(st, {21, 32, 40, LightGrey, Red}, rules, text, cursor, kSentNumberMax,
                  [&](Key key, std::string& t, std::size_t&) {
                    if (key == Key::Esc) {
                      // The setting is written only after the editor returns, so it still holds
                      // the old number to go back to.
                      t = settings.SentNumber;
                      return true;
                    }
                    return key == Key::Enter || key == Key::AltX || key == Key::AltN ||
                           key == Key::Ins || key == Key::AltIns;
                  });
  // For a text of blanks only, the search gives npos, which plus 1 wraps to 0, and the whole text
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  settings.SentNumber = text;
  NormaliseSent(st);
  SetEntryLineColours(st.screen());
}

void SetCqMode(RunState& st, CqMode mode) {
  // The sender calls this for messages with a CQ or answer mark in either style, so the style is
  // checked here.
  if (st.keyer.Style != KeyboardStyle::Quib) return;
  st.keyer.Cq = mode;
  ShowCqSearchLabel(st);
}

}  // namespace zvk
