#include "cabadif/file_choice.h"

#include <algorithm>
#include <system_error>

#include "cabadif/cabadif_layout.h"
#include "cabadif/cabrillo_line.h"
#include "common/exits.h"
#include "common/folder_names.h"
#include "common/key.h"
#include "common/text.h"
#include "common/text_file.h"
#include "screen/helpers.h"
#include "screen/line_editor.h"

namespace zvk::cabadif {
namespace {

using namespace std::chrono_literals;
using screen::Black, screen::Blue, screen::LightGrey, screen::Red, screen::White;

// Longest name shown in the picker and in the name field.
constexpr std::size_t kShownPickedName = 12;
constexpr std::size_t kShownInputName = 15;

// The names of the folder's regular files that pass the test, in ascending
// order; none when the folder cannot be read.
template <typename Test>
std::vector<std::string> RegularFiles(const std::filesystem::path& folder, Test test) {
  std::vector<std::string> names;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error), end;
  for (; !error && it != end; it.increment(error)) {
    std::error_code ignored;
    std::string name = it->path().filename().string();
    if (test(UpCaseText(name)) && it->is_regular_file(ignored)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A Cabrillo log has its header, or QSO lines when written without one,
// within its first lines.
constexpr int kLinesLookedAt = 100;

bool LooksLikeCabrillo(const std::filesystem::path& file) {
  TextLineReader in(file, kMaxLogLine);
  std::string line;
  for (int n = 0; n < kLinesLookedAt && in.IsOpen() && in.Next(line); ++n)
    if (line.starts_with("START-OF-LOG:") || line.starts_with("QSO:")) return true;
  return false;
}

void DrawTitle(Converter& c) {
  auto& s = c.ui.screen;
  // Ctrl+C and Ctrl+Break reach the program as keys: the terminal is raw.
  screen::ResetScreen(s);
  screen::DrawFrame(s, layout::kFrame, layout::kFrameColour);
  s.GotoXY(layout::kTitle.column, layout::kTitle.row);
  s.Write(" CABRILLO to ADIF ");
  s.GotoXY(layout::kQuitHint.column, layout::kQuitHint.row);
  s.Write(" Alt+X: quit ");
  screen::ClearRegion(s, layout::kWindow);
  s.GotoXY(layout::kNameLabelInWindow.column, layout::kNameLabelInWindow.row);
  s.Write("FileName: ");
}

void ShowInField(Converter& c, std::string_view text) {
  screen::ClearRegion(c.ui.screen, layout::kNameField);
  c.ui.screen.Write(text);
}

bool IsNameCharacter(std::uint8_t ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || ch == '.' || ch == '/';
}

// Asks whether to write over the existing ADIF file; N ends the program.
void AskOverwrite(Converter& c) {
  auto& s = c.ui.screen;
  screen::ClearRegion(s, layout::kOverwriteQuestion);
  // Each line at its own row: a full first line would otherwise push the
  // question's first line out of the window.
  s.Write("  File '" + c.file.base_name + ".ADI'");
  s.GotoXY(1, 2);
  s.Write("  is already exist.");
  s.GotoXY(1, 3);
  std::string question = "  OverWrite (Y/N)?";
  s.Write(question);
  s.GotoXY(static_cast<int>(question.size()), 3);
  for (;;) {
    Key key = UpCase(ui::ReadKey(c.ui));
    if (key == Key::Char('N')) screen::ResetScreenAndEnd(c.ui.screen);
    if (key == Key::Enter || key == Key::Char('Y')) break;
  }
  screen::ClearRegion(s, layout::kOverwriteQuestion.In(layout::kWindow.background, layout::kWindow.text));
}

}  // namespace

std::vector<std::string> FilesNamed(const std::filesystem::path& folder, std::string_view name) {
  return NamesInAnyCase(folder, name);
}

std::vector<std::string> LogsWithBaseName(const std::filesystem::path& folder,
                                          std::string_view base_name) {
  std::string base = UpCaseText(base_name);
  auto logs = RegularFiles(folder, [&](const std::string& upper) {
    return upper.starts_with(base) && (upper.size() == base.size() || upper[base.size()] == '.');
  });
  std::erase_if(logs, [&](const std::string& name) { return !LooksLikeCabrillo(folder / name); });
  // A stable partition keeps the others in their ascending order.
  std::stable_partition(logs.begin(), logs.end(),
                        [&](const std::string& name) { return UpCaseText(name) == base + ".LOG"; });
  return logs;
}

std::string EditFileName(Converter& c) {
  const screen::Rect& at = layout::kNameField.rect;
  const screen::LineField field{at.y1, at.x1, at.x2, layout::kNameField.background,
                                layout::kNameField.text};
  screen::LineRules rules;
  rules.max_length = kMaxTypedName;
  rules.refuse_when_full = true;
  rules.upcase = true;
  rules.accepts = [](std::uint8_t ch, std::size_t) { return IsNameCharacter(ch); };
  std::string text;
  std::size_t cursor = 1;
  screen::EditLine(c.ui.screen, ui::KeysOf(c.ui), field, rules, text, cursor, [&](Key key) {
    if (key == Key::AltX) screen::ResetScreenAndEnd(c.ui.screen);
    return key == Key::Enter && !text.empty();
  });
  return text;
}

std::string PickFile(Converter& c, const std::vector<std::string>& names) {
  auto& s = c.ui.screen;
  screen::ClearRegion(s, layout::kPickerArrows);
  s.WriteChar(screen::glyph::kArrowUp);
  s.WriteChar(' ');
  s.WriteChar(screen::glyph::kArrowDown);
  std::vector<std::string> shown;
  for (std::size_t i = 0; i < std::min(names.size(), kMaxPicked); ++i)
    shown.push_back(Cut(names[i], kShownPickedName));
  const screen::ListLook look{layout::kPickerFirstRow, layout::kPickerFirstColumn,
                              layout::kPickerLastColumn, Blue, White, Black, LightGrey, true};
  int current = 1;
  screen::ChooseFromList(s, ui::KeysOf(c.ui), look, shown, current, [&](Key key) {
    if (key == Key::AltX) screen::ResetScreenAndEnd(c.ui.screen);
    return key == Key::Enter || key == Key::CtrlEnter;
  });
  screen::ClearRegion(s, layout::kPicker);
  return names[static_cast<std::size_t>(current - 1)];
}

void AskForLog(Converter& c) {
  auto& s = c.ui.screen;
  const auto& folder = c.ui.platform.folder;
  FileChoice& file = c.file;
  file = FileChoice{};
  DrawTitle(c);
  std::string name = EditFileName(c);
  std::replace(name.begin(), name.end(), '/', '-');  // calls with a portable suffix name logs so

  if (auto dot = name.find('.'); dot != std::string::npos) {
    file.base_name = Cut(name.substr(0, dot), kMaxBaseName);
    if (auto found = FilesNamed(folder, name); !found.empty()) {
      file.input_file_name = found.front();
      file.file_chosen = true;
    }
  } else {
    file.base_name = Cut(name, kMaxBaseName);
    auto found = LogsWithBaseName(folder, file.base_name);
    if (!found.empty()) {
      file.file_chosen = true;
      if (found.size() > kMaxPicked) found.resize(kMaxPicked);
      file.input_file_name = found.size() == 1 ? found.front() : PickFile(c, found);
      ShowInField(c, Cut(file.input_file_name, kShownInputName));
    }
  }

  if (!file.file_chosen) {
    // The base name, not the whole name: a longer text would fill the
    // one-row window and scroll itself away.
    screen::ClearRegion(s, layout::kMessageLine);
    s.Write(file.base_name + " log is not found");
    ui::Delay(c.ui, 1000ms);
    EndProgram(0);
  }
  // The file asked about is the file written, whatever the case of its name.
  auto existing = FilesNamed(folder, file.base_name + ".adi");
  file.output_file_name = existing.empty() ? file.base_name + ".adi" : existing.front();
  if (!existing.empty()) AskOverwrite(c);
}

}  // namespace zvk::cabadif
