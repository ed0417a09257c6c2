#include "zvklog/cw/message_editor.h"

#include <array>
#include <string>

#include "common/exits.h"
#include "common/text.h"
#include "screen/helpers.h"
#include "screen/line_editor.h"
#include "zvklog/screens/message_editor_layout.h"
#include "zvklog/cw/messages.h"
#include "zvklog/screens/query_alert.h"

namespace zvk {
namespace {

using namespace screen;
using namespace message_editor_layout;

// The F page holds slots 1 to 10, the Shift page 11 to 20.
constexpr int kUpperLines = 10;
constexpr int kLowerFirstSlot = kLastLongMessage + 1;
constexpr std::array<const char*, kMessageCount - kLastLongMessage> kLowerLabels{
    " Ins ", "  +  ", "  -  ", "  \\  ", "  ~  "};

enum class Page { F, Shift };

int SlotOf(Page page, int line) { return page == Page::F ? line : line + kUpperLines; }

// What can be typed into a message: the characters with Morse that the
// sender knows, the macros and speed marks, and the code page's upper half.
bool IsMessageCharacter(std::uint8_t ch, std::size_t) {
  return ch == ' ' || ch == '#' || ch == '$' || ch == '+' || ch == '-' || ch == '/' ||
         (ch >= '0' && ch <= '9') || ch == '?' || ch == '@' || (ch >= 'A' && ch <= 'Z') ||
         ch >= 128;
}

LineRules MessageRules(int slot) {
  LineRules rules;
  rules.max_length = MessageMax(slot);
  rules.refuse_when_full = true;
  rules.upcase = true;
  rules.esc_clears = false;
  rules.accepts = IsMessageCharacter;
  return rules;
}

bool IsLeavingKey(Key key) {
  return key == Key::Enter || key == Key::Esc || key == Key::AltT || key == Key::AltX;
}
bool IsFirstLineKey(Key key) { return key == Key::CtrlHome || key == Key::CtrlPgUp; }
bool IsLastLineKey(Key key) { return key == Key::CtrlEnd || key == Key::CtrlPgDn; }

// The keys that move between lines and pages, or leave; the line editor
// has no use for them.
bool IsListKey(Key key) {
  return key == Key::Up || key == Key::Down || key == Key::PgUp || key == Key::PgDn ||
         IsFirstLineKey(key) || IsLastLineKey(key) || IsLeavingKey(key);
}

// Edits the slot's text from text_column of its row until a list key comes;
// returns that key. The cursor keeps its column from the line before, but
// never stands beyond one after the text.
Key EditSlot(RunState& st, int slot, int row, int text_column, std::size_t& cursor) {
  Key list_key;
  EditLine(st.screen(), ui::KeysOf(st.ui),
           {row, text_column, kColumns, kUpperList.background, kUpperList.text},
           MessageRules(slot), MessageSlotToEdit(st, slot), cursor, [&](Key key) {
             list_key = key;
             return IsListKey(key);
           });
  return list_key;
}

void DrawTitle(TextScreen& s) {
  ClearRegion(s, kTitle);
  s.Write("PgUp ");
  s.WriteChar(glyph::kArrowUp);
  s.Write(std::string(16, ' ') + "PgDwn ");
  s.WriteChar(glyph::kArrowDown);
}

void DrawLowerList(RunState& st) {
  auto& s = st.screen();
  ClearRegion(s, kLowerList);
  s.WriteLine(" -------------");
  for (int slot = kLowerFirstSlot; slot <= kMessageCount; ++slot)
    s.WriteLine(kLowerLabels[static_cast<std::size_t>(slot - kLowerFirstSlot)] +
                MessageSlot(st, slot));
}

void DrawUpperList(RunState& st, Page page) {
  auto& s = st.screen();
  ClearRegion(s, kUpperList);
  const int left = kUpperList.rect.x1;
  for (int line = 1; line <= kUpperLines; ++line) {
    // Window coordinates: the window's first row is the list's first line.
    if (page == Page::F) {
      s.GotoXY(kFLabelColumn - left + 1, line);
      s.Write("F");
    } else {
      s.GotoXY(kShiftLabelColumn - left + 1, line);
      s.Write("SF");
    }
    s.Write(std::to_string(line));
    s.GotoXY(kUpperTextColumn - left + 1, line);
    s.Write(MessageSlot(st, SlotOf(page, line)));
  }
}

// The five short messages, from slot 21 with the cursor after its text.
// True when a leaving key ended the editing, false when it goes back up.
bool EditLowerList(RunState& st, std::size_t& cursor) {
  int slot = kLowerFirstSlot;
  cursor = MessageSlot(st, slot).size() + 1;
  for (;;) {
    const int row = kLowerList.rect.y1 + 1 + slot - kLowerFirstSlot;
    const Key key = EditSlot(st, slot, row, kLowerTextColumn, cursor);
    if (IsLeavingKey(key)) return true;
    if (key == Key::PgUp || (key == Key::Up && slot == kLowerFirstSlot)) return false;
    if (key == Key::Up) {
      --slot;
    } else if (key == Key::Down) {
      if (slot < kMessageCount) ++slot;
    } else if (IsFirstLineKey(key)) {
      slot = kLowerFirstSlot;
    } else if (IsLastLineKey(key)) {
      slot = kMessageCount;
    }
  }
}

// The twenty function-key messages, from line 1 of the F page with the
// cursor after its text; returns when a leaving key was pressed here or in
// the lower list.
void EditUpperList(RunState& st) {
  Page page = Page::F;
  int line = 1;
  std::size_t cursor = MessageSlot(st, 1).size() + 1;
  for (;;) {
    const int row = kUpperList.rect.y1 + line - 1;
    const Key key = EditSlot(st, SlotOf(page, line), row, kUpperTextColumn, cursor);
    if (IsLeavingKey(key)) return;
    if (key == Key::Up) {
      if (line > 1) --line;
    } else if (key == Key::Down) {
      if (line < kUpperLines) {
        ++line;
      } else if (EditLowerList(st, cursor)) {
        return;
      }
    } else if (key == Key::PgUp) {
      if (page == Page::Shift) {
        page = Page::F;
        DrawUpperList(st, page);
      } else {
        line = 1;
      }
    } else if (key == Key::PgDn) {
      if (page == Page::F) {
        page = Page::Shift;
        DrawUpperList(st, page);
      } else {
        line = kUpperLines;
      }
    } else if (IsFirstLineKey(key)) {
      line = 1;
    } else if (IsLastLineKey(key)) {
      line = kUpperLines;
    }
  }
}

// Row 1 back to the help hint, the lists' place back to the typing check's.
void RestoreOperatingScreen(RunState& st) {
  auto& s = st.screen();
  ClearRegion(s, kHintRow);
  WriteAtPosition(s, kHintColumn, kHintRow.rect.y1, "Alt+H = Help");
  ClearRegion(s, kLowerListArea);
  st.operating.HelpShown = false;
  CheckTypedCallAgain(st);
}

// A message file that cannot be written does not end the contest: the
// operator is told why, and the edited messages stay in use.
void ShowNotSaved(RunState& st, const IoError& error) {
  auto& s = st.screen();
  ClearRegion(s, kNotSavedBox);
  const int width = kNotSavedBox.rect.x2 - kNotSavedBox.rect.x1 - 1;
  s.GotoXY(2, 1);
  s.Write("\"Texts.lst\" IS NOT SAVED:");
  WriteRows(s, WrapWords(error.Report(), static_cast<std::size_t>(width)), {2, 2}, width, 4);
  s.GotoXY(2, 7);
  s.Write("The messages stay as edited");
  s.GotoXY(2, 8);
  s.Write("until zvklog ends.");
  s.GotoXY(2, 10);
  s.Write("Any key to continue...");
  SoundQueryAlert(st, /*wait_for_key=*/false);
  ui::ReadKey(st.ui);
}

}  // namespace

void EditMessages(RunState& st) {
  DrawTitle(st.screen());
  DrawLowerList(st);
  DrawUpperList(st, Page::F);
  EditUpperList(st);
  try {
    SaveMessages(st);
  } catch (const IoError& error) {
    ShowNotSaved(st, error);
  }
  RestoreOperatingScreen(st);
}

}  // namespace zvk
