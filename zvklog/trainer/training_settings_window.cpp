/*
 * Runs the settings window as a loop of draw, read a key and act on it. TrainingSettingsKey
 * changes the chosen row or the typed digits and passes new values through SetRow, which writes
 * them straight into the state. Leaving the window therefore does not undo a change, whichever key
 * closes it. After the loop the simulated band and its callers are dropped and the settings saved.
 */
#include "zvklog/trainer/training_settings_window.h"

#include <array>
#include <string_view>

#include "screen/helpers.h"
#include "zvklog/cw/operator_toggles.h"
#include "zvklog/model/training_settings.h"
#include "zvklog/screens/query_alert.h"
#include "zvklog/screens/training_layout.h"
#include "zvklog/trainer/training_run.h"

namespace zvk {
namespace {

using namespace training_layout;

// The rows: each setting of the file by its name, with its label and how far
// Left and Right step it; then the stations' speed step.
struct Row {
  std::string_view name;
  const char* label;
  int step;  // 0: a switch
};
// The order here is the order on the screen, and the chosen row is an index into this table. The
// names are the keys handed to TrainingValue and SetTrainingValue, so they must match the ones
// used there.
constexpr std::array<Row, 12> kSettingRows{{
    {"activity", "Activity (callers)", 1},
    {"qrn", "QRN", 0},
    {"qsb", "QSB", 0},
    {"qrm", "QRM", 0},
    {"flutter", "Flutter", 0},
    {"lids", "Lids", 0},
    {"pitch", "Pitch, Hz", 10},
    {"bandwidth", "Bandwidth, Hz", 50},
    {"minutes", "Run time, minutes", 5},
    {"seed", "Seed (0: new each run)", 1},
    {"fill", "Fill known exchange", 0},
    {"speed", "Stations' speed step", 1},
}};
// Index of the "speed" row above; it must follow when rows are added or moved. That value lives in
// st.settings and not with the training settings, so ValueOf and SetRow treat it apart.
constexpr int kSpeedRow = 11;
// The stations' speed step as Ctrl+F9 and Ctrl+F10 keep it.
constexpr int kSlowestTrainerStep = 22, kFastestTrainerStep = 10;

std::string ValueOf(const RunState& st, int row) {
  if (row == kSpeedRow) return std::to_string(st.settings.TrainerSpeedStep);
  return TrainingValue(st.training.settings, kSettingRows[static_cast<std::size_t>(row)].name);
}

// Sets a row's value from its text; false when it is refused.
bool SetRow(RunState& st, int row, const std::string& value) {
  if (row != kSpeedRow) return SetTrainingValue(st.training.settings, kSettingRows[static_cast<std::size_t>(row)].name, value);
  // At most two digits and nothing else, so std::stoi cannot throw; a minus sign is refused here
  // too.
  if (value.empty() || value.size() > 2 || value.find_first_not_of("0123456789") != std::string::npos) return false;
  const int step = std::stoi(value);
  // A larger step is a slower station, so the fastest step is the lower bound: "9" and "23" are
  // refused, "10" and "22" accepted.
  if (step < kFastestTrainerStep || step > kSlowestTrainerStep) return false;
  st.settings.TrainerSpeedStep = step;
  return true;
}

// Moves a row by one step and returns false when SetRow refuses the result, as with Right on a
// speed step of 22.
bool Step(RunState& st, int row, int direction) {
  const Row& r = kSettingRows[static_cast<std::size_t>(row)];
  const std::string value = ValueOf(st, row);
  // A switch ignores the direction: Left, Right and Space all turn it over.
  if (r.step == 0) return SetRow(st, row, value == "on" ? "off" : "on");
  // The new value goes back through SetRow as text, so stepping and typing meet the same limits. A
  // pitch of 600 with Left asks for 590.
  return SetRow(st, row, std::to_string(std::stol(value) + direction * r.step));
}

void Draw(RunState& st, int chosen) {
  auto& s = st.screen();
  screen::ClearRegion(s, kSettingsWindow);
  s.SetWindow(1, 1, screen::kColumns, screen::kRows);
  screen::WriteAtPosition(s, kSettingsTitle, "Trainer settings");
  const auto rows = TrainingSettingsRows(st);
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    if (i == chosen) {
      s.SetBackground(kSettingsChosenBackground);
      s.SetTextColour(kSettingsChosenText);
    }
    screen::WriteAtPosition(s, {kSettingsFirstRow.column, kSettingsFirstRow.row + i}, rows[static_cast<std::size_t>(i)]);
    // Back to the window's own colours after each row, or the rows below the chosen one and the
    // hint would be highlighted as well.
    s.SetBackground(kSettingsWindow.background);
    s.SetTextColour(kSettingsWindow.text);
  }
  screen::WriteAtPosition(s, kSettingsHint, "\x18\x19 <- -> Space, digits Enter; Esc");
}

}  // namespace

std::vector<std::string> TrainingSettingsRows(const RunState& st) {
  std::vector<std::string> rows;
  for (int i = 0; i < static_cast<int>(kSettingRows.size()); ++i) {
    std::string label = kSettingRows[static_cast<std::size_t>(i)].label;
    // All values start 26 characters in; RunTrainingSettingsWindow uses the same 26 to place the
    // typed digits.
    label.resize(26, ' ');
    rows.push_back(label + ValueOf(st, i));
  }
  return rows;
}

bool TrainingSettingsKey(RunState& st, int& chosen, std::string& typed, Key key) {
  const int last = static_cast<int>(kSettingRows.size()) - 1;
  auto refuse = [&] { SoundQueryAlert(st, false); };
  // Digits typed but not yet entered are dropped here.
  if (key == Key::Esc || key == Key::AltG) return false;
  if (key == Key::Up || key == Key::Down) {
    // Typed digits belong to the row they were typed on, so leaving it discards them. The choice
    // wraps round at both ends.
    typed.clear();
    chosen = key == Key::Up ? (chosen == 0 ? last : chosen - 1) : (chosen == last ? 0 : chosen + 1);
  } else if (key == Key::Left || key == Key::Right || key == Key::Char('-') || key == Key::Char('+')) {
    typed.clear();
    if (!Step(st, chosen, key == Key::Left || key == Key::Char('-') ? -1 : +1)) refuse();
  } else if (key == Key::Space && kSettingRows[static_cast<std::size_t>(chosen)].step == 0) {
    Step(st, chosen, +1);
  } else if (!key.IsExtended() && key.ch >= '0' && key.ch <= '9' && kSettingRows[static_cast<std::size_t>(chosen)].step != 0) {
    // An eleventh digit is ignored without an alert. Whether the number is in range is checked at
    // Enter.
    if (typed.size() < 10) typed += static_cast<char>(key.ch);
  } else if (key == Key::Backspace && !typed.empty()) {
    typed.pop_back();
  } else if (key == Key::Enter) {
    // Enter with nothing typed closes the window; with digits it sets the value and stays.
    if (typed.empty()) return false;
    if (!SetRow(st, chosen, typed)) refuse();
    // Cleared after a refusal too, so the row shows its old value again.
    typed.clear();
  }
  return true;
}

void RunTrainingSettingsWindow(RunState& st) {
  int chosen = 0;
  std::string typed;
  do {
    Draw(st, chosen);
    // The digits cover the current value on the screen while it is still unchanged in the state.
    // The ten spaces wipe what a longer old value would leave behind.
    if (!typed.empty())
      screen::WriteAtPosition(st.screen(), {kSettingsFirstRow.column + 26, kSettingsFirstRow.row + chosen},
                              typed + std::string(10, ' '));
  } while (TrainingSettingsKey(st, chosen, typed, ui::ReadKey(st.ui)));
  // The band of the new settings from the next station on.
  st.training.band_given = false;
  st.training.callers.clear();
  const std::string notice = SaveTrainingSettings(st);
  if (!notice.empty()) {
    // The notice takes the place of the key hint and stays until a key is pressed.
    screen::WriteAtPosition(st.screen(), kSettingsHint, notice.substr(0, 40));
    SoundQueryAlert(st, false);
    ui::ReadKey(st.ui);
  }
}

}  // namespace zvk
