// The three places that say what a key does must agree: the key's handler
// in the operating screen, the line of the help window (Alt+H) that names
// it, and the row of the README's key table that lists it.
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "operating_fixture.h"
#include "zvklog/entry/help_window.h"

namespace zvk::testing {
namespace {

enum class Direction { Down, Up };

const char* Name(std::optional<Direction> d) { return !d ? "none" : *d == Direction::Up ? "up" : "down"; }

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
    parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  return parts;
}

bool HasWord(const std::string& text, const std::string& word) {
  for (const std::string& w : Split(text, " "))
    if (w == word) return true;
  return false;
}

// What the README's key table says the key does: the row whose first cell
// lists it; where the second cell has one part for each listed key
// ("band down, up (as Alt+V, Alt+B)"), the key's own part.
std::optional<std::string> ReadmeSays(const std::string& key_name) {
  std::ifstream readme(ZVK_SOURCE_DIR "/README.md");
  for (std::string line; std::getline(readme, line);) {
    if (!line.starts_with("| ")) continue;
    const auto cells = Split(line, " | ");
    if (cells.size() < 2) continue;
    const auto keys = Split(cells[0].substr(2), ", ");
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] != key_name) continue;
      const std::string what = cells[1].substr(0, cells[1].find(" ("));
      const auto parts = Split(what, ", ");
      return parts.size() == keys.size() ? parts[i] : what;
    }
  }
  return std::nullopt;
}

std::optional<Direction> WordDirection(const std::string& text) {
  if (HasWord(text, "up")) return Direction::Up;
  if (HasWord(text, "down")) return Direction::Down;
  return std::nullopt;
}

// The help window's line that begins with the key's label, read from the
// screen page by page.
std::optional<std::string> HelpSays(const std::string& label) {
  Harness h;
  std::vector<std::string> shown;
  h.Run([&](RunState& st) {
    st.settings.OwnCall = "Q1OWN";
    DrawOperatingScreen(st);
    OpenHelp(st);
    for (int page = 0; page < 5; ++page) {
      for (int row = 2; row < 2 + kHelpPageLines; ++row) shown.push_back(st.screen().RowText(row, 60, 80));
      PageHelp(st, +1);
    }
  });
  for (const std::string& line : shown)
    if (line.starts_with(label + " ")) return line;
  return std::nullopt;
}

std::optional<Direction> ArrowDirection(const std::string& text) {
  const bool up = text.find('\x18') != std::string::npos, down = text.find('\x19') != std::string::npos;
  if (up == down) return std::nullopt;
  return up ? Direction::Up : Direction::Down;
}

TEST(KeyTable, HandlerHelpWindowAndReadmeAgreeOnTheDirection) {
  struct Case {
    Key key;
    const char* readme_name;
    const char* help_label;
    std::function<int(const RunState&)> measure;
  };
  const auto band = [](const RunState& st) { return st.settings.Band; };
  const auto serial = [](const RunState& st) { return st.logging.SerialCounter; };
  const Case cases[] = {
      {Key::AltB, "Alt+B", "Alt+B", band},          {Key::AltV, "Alt+V", "Alt+V", band},
      {Key::AltF1, "Alt+F1", "Alt+F1", band},       {Key::AltF2, "Alt+F2", "Alt+F2", band},
      {Key::CtrlPgUp, "Ctrl+PgUp", "Ctrl+PgUp", serial}, {Key::CtrlPgDn, "Ctrl+PgDn", "Ctrl+PgDwn", serial},
  };
  for (const Case& c : cases) {
    // The same start without the key and with it.
    const auto measured = [&](std::optional<Key> key) {
      Harness h;
      if (key) h.Press(*key);
      RunOperating(h, [](RunState& st) {
        st.settings.Band = 3;
        st.logging.SerialCounter = 5;
      });
      return c.measure(h.station());
    };
    const int before = measured(std::nullopt), after = measured(c.key);
    ASSERT_NE(after, before) << c.readme_name << " changed nothing";
    const Direction does = after > before ? Direction::Up : Direction::Down;

    const auto readme = ReadmeSays(c.readme_name);
    ASSERT_TRUE(readme) << c.readme_name << " is not in the README's key table";
    EXPECT_EQ(Name(WordDirection(*readme)), std::string(Name(does)))
        << c.readme_name << ": the README says \"" << *readme << "\"";

    const auto help = HelpSays(c.help_label);
    ASSERT_TRUE(help) << c.help_label << " is not in the help window";
    EXPECT_EQ(Name(ArrowDirection(*help)), std::string(Name(does)))
        << c.help_label << ": the help window says \"" << *help << "\"";
  }
}

// The trainer settings key: its handler opens the window in TRAINING only,
// and the help window and the README name it.
TEST(KeyTable, TheTrainerSettingsKeyOpensItsWindowAndIsNamedInHelpAndReadme) {
  for (const bool training : {true, false}) {
    Harness h;
    h.Press(Key::AltG);
    RunOperating(h, [&](RunState& st) {
      if (training) st.settings.Mode = LoggingMode::Training;
    });
    EXPECT_EQ(h.station().screen().RowText(5, 22, 37) == "Trainer settings", training);
  }
  const auto help = HelpSays("Alt+G");
  ASSERT_TRUE(help);
  EXPECT_NE(help->find("Trainer"), std::string::npos);
  const auto readme = ReadmeSays("Alt+G");
  ASSERT_TRUE(readme);
  EXPECT_NE(readme->find("trainer settings"), std::string::npos);
}

}  // namespace
}  // namespace zvk::testing
