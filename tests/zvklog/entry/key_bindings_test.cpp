// The key table and the README's key table say the same: every extended key
// the operating screen binds is listed in the README under its name.
#include "zvklog/entry/key_bindings.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace zvk::testing {
namespace {

// The README's first cells of its key table, split into the key names.
std::set<std::string> ReadmeKeyNames() {
  // The path is joined at compile time from two string literals, so the test does not depend on
  // the directory it is started in. If the file cannot be opened, the loop reads nothing and the
  // set stays empty.
  std::ifstream readme(ZVK_SOURCE_DIR "/README.md");
  std::set<std::string> names;
  bool in_keys = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.starts_with("### Keys")) in_keys = true;
    if (!in_keys || !line.starts_with("| ")) continue;
    // The cell runs from column 2 up to the next " | ". In "| Alt+B, Alt+V | band |" that
    // separator is at 14, which gives 12 characters: "Alt+B, Alt+V".
    const std::string cell = line.substr(2, line.find(" | ") - 2);
    std::stringstream keys(cell);
    for (std::string name; std::getline(keys, name, ',');) {
      // Splitting at the comma leaves a blank before each name but the first.
      if (name.starts_with(" ")) name.erase(0, 1);
      names.insert(name);
    }
  }
  return names;
}

// The check goes one way only: a README name without a binding is not reported.
TEST(KeyBindings, EveryBoundExtendedKeyIsInTheReadme) {
  // Names are spelt as in the README; the first key of a run carries the name of the whole run,
  // such as F1-F10.
  const std::map<int, std::string> names = {
      {Key::ShiftTab.scan, "Shift+Tab"}, {Key::AltQ.scan, "Alt+Q"}, {Key::AltW.scan, "Alt+W"},
      {Key::AltE.scan, "Alt+E"}, {Key::AltR.scan, "Alt+R"}, {Key::AltT.scan, "Alt+T"},
      {Key::AltY.scan, "Alt+Y"}, {Key::AltU.scan, "Alt+U"}, {Key::AltI.scan, "Alt+I"},
      {Key::AltA.scan, "Alt+A"}, {Key::AltS.scan, "Alt+S"}, {Key::AltD.scan, "Alt+D"},
      {Key::AltG.scan, "Alt+G"}, {Key::AltH.scan, "Alt+H"}, {Key::AltJ.scan, "Alt+J"}, {Key::AltK.scan, "Alt+K"},
      {Key::AltL.scan, "Alt+L"}, {Key::AltX.scan, "Alt+X"}, {Key::AltC.scan, "Alt+C"},
      {Key::AltV.scan, "Alt+V"}, {Key::AltB.scan, "Alt+B"}, {Key::AltN.scan, "Alt+N"},
      {Key::AltM.scan, "Alt+M"}, {Key::F1.scan, "F1-F10"}, {Key::F10.scan, "F10"},
      {Key::Up.scan, "Up"}, {Key::Down.scan, "Down"}, {Key::PgUp.scan, "PgUp"},
      {Key::PgDn.scan, "PgDn"}, {Key::Left.scan, "Left"}, {Key::Ins.scan, "Ins"},
      {Key::ShiftF1.scan, "Shift+F1-Shift+F10"}, {Key::CtrlF1.scan, "Ctrl+F1"},
      {Key::CtrlF9.scan, "Ctrl+F9"}, {Key::AltF1.scan, "Alt+F1"}, {Key::AltF2.scan, "Alt+F2"},
      {Key::AltF9.scan, "Alt+F9"}, {Key::CtrlPgDn.scan, "Ctrl+PgDn"}, {Key::Alt1.scan, "Alt+1"},
      {Key::Alt9.scan, "Alt+9"}, {Key::Alt0.scan, "Alt+0"}, {Key::CtrlPgUp.scan, "Ctrl+PgUp"},
      {Key::F11.scan, "F11"}, {Key::F12.scan, "F12"},
  };
  const std::set<std::string> readme = ReadmeKeyNames();
  // Reports an unreadable or empty key table once, instead of one failure for each bound key.
  ASSERT_FALSE(readme.empty());
  for (int scan = 1; scan <= 255; ++scan) {
    const KeyBinding* row = FindKeyBinding(Key::Extended(static_cast<std::uint8_t>(scan)));
    if (!row || !row->operating || row->last.scan == 255) continue;  // the catch-all: field editing
    if (row->first.scan != scan) continue;  // a run is named by its first key
    const auto name = names.find(scan);
    // Has to be an ASSERT, because the next line dereferences the iterator. A newly bound key
    // therefore needs an entry in the map above as well as in the README.
    ASSERT_NE(name, names.end()) << "extended key " << scan << " is bound but has no name here";
    EXPECT_TRUE(readme.count(name->second)) << name->second << " is bound but not in the README";
  }
}

}  // namespace
}  // namespace zvk::testing
