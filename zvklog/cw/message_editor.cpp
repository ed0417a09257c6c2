#include "zvklog/cw/message_editor.h"

#include <array>
#include <string>

#include "screen/helpers.h"
#include "screen/line_editor.h"
#include "zvklog/cw/messages.h"
#include "zvklog/entry/operating_screen.h"

namespace zvk {
namespace {

using namespace screen;

// The upper list: columns 50 to 80 of rows 2 to 11, line n (1 to 10) in row
// n + 1 with its label from column 51 (F page, slots 1 to 10) or 50 (Shift
// page, slots 11 to 20) and its text from column 55.
constexpr int kUpperLeft = 50;
constexpr int kUpperFirstRow = 2;
constexpr int kUpperLines = 10;
constexpr int kUpperTextColumn = 55;
// The lower list: columns 60 to 80 of rows 12 to 18, a rule in row 12, then
// slots 21 to 25 in rows 13 to 17 with their texts from column 65.
constexpr int kLowerLeft = 60;
constexpr int kLowerTop = 12;
constexpr int kLowerBottom = 18;
constexpr int kLowerFirstSlot = kLastLongMessage + 1;
constexpr int kLowerTextColumn = 65;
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
Key EditSlot(Station& st, int slot, int row, int text_column, std::size_t& cursor) {
  Key list_key;
  EditLine(st.screen(), ui::KeysOf(st.ui), {row, text_column, kColumns, LightGrey, Black},
           MessageRules(slot), MessageSlot(st, slot), cursor, [&](Key key) {
             list_key = key;
             return IsListKey(key);
           });
  return list_key;
}

void DrawTitle(TextScreen& s) {
  ClearWindow(s, 51, 1, kColumns, 1, Black, Yellow);
  s.Write("PgUp ");
  s.WriteChar(glyph::kArrowUp);
  s.Write(std::string(16, ' ') + "PgDwn ");
  s.WriteChar(glyph::kArrowDown);
}

void DrawLowerList(Station& st) {
  auto& s = st.screen();
  ClearWindow(s, kLowerLeft, kLowerTop, kColumns, kLowerBottom, LightGrey, Black);
  s.WriteLine(" -------------");
  for (int slot = kLowerFirstSlot; slot <= kMessageCount; ++slot)
    s.WriteLine(kLowerLabels[static_cast<std::size_t>(slot - kLowerFirstSlot)] +
                MessageSlot(st, slot));
}

void DrawUpperList(Station& st, Page page) {
  auto& s = st.screen();
  ClearWindow(s, kUpperLeft, kUpperFirstRow, kColumns, kUpperFirstRow + kUpperLines - 1,
              LightGrey, Black);
  for (int line = 1; line <= kUpperLines; ++line) {
    // Window coordinates: the window's first row is the list's first line.
    if (page == Page::F) {
      s.GotoXY(2, line);
      s.Write("F" + std::to_string(line));
    } else {
      s.GotoXY(1, line);
      s.Write("SF" + std::to_string(line));
    }
    s.GotoXY(kUpperTextColumn - kUpperLeft + 1, line);
    s.Write(MessageSlot(st, SlotOf(page, line)));
  }
}

// The five short messages, from slot 21 with the cursor after its text.
// True when a leaving key ended the editing, false when it goes back up.
bool EditLowerList(Station& st, std::size_t& cursor) {
  int slot = kLowerFirstSlot;
  cursor = MessageSlot(st, slot).size() + 1;
  for (;;) {
    const int row = kLowerTop + 1 + slot - kLowerFirstSlot;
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
void EditUpperList(Station& st) {
  Page page = Page::F;
  int line = 1;
  std::size_t cursor = MessageSlot(st, 1).size() + 1;
  for (;;) {
    const int row = kUpperFirstRow + line - 1;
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
void RestoreOperatingScreen(Station& st) {
  auto& s = st.screen();
  ClearWindow(s, kUpperLeft, 1, kColumns, 1, Black, LightGrey);
  WriteAtPosition(s, 68, 1, "Alt+H = Help");
  ClearWindow(s, kLowerLeft, 11, kColumns, 20, Blue, LightGrey);
  st.op.HelpShown = false;
  CheckTypedCall(st);
}

}  // namespace

void EditMessages(Station& st) {
  DrawTitle(st.screen());
  DrawLowerList(st);
  DrawUpperList(st, Page::F);
  EditUpperList(st);
  SaveMessages(st);
  RestoreOperatingScreen(st);
}

}  // namespace zvk
