/*
 * Selects the entry line's field windows, sets its colours and draws the function-key bar. The
 * field selectors share SelectField; PlaceCursor picks one and then positions the cursor inside
 * it. Drawing the bar changes the current window, so a field has to be selected again before
 * typing goes on.
 */
#include "zvklog/screens/entry_line.h"

#include <array>

#include "screen/helpers.h"
#include "zvklog/model/run_state.h"
#include "zvklog/screens/operating_layout.h"

namespace zvk {
namespace {

using namespace operating_layout;

void SelectField(screen::TextScreen& s, const screen::Rect& field, bool clear) {
  s.SetWindow(field.x1, field.y1, field.x2, field.y2);
  // Clears to the colours in force, so SetEntryLineColours belongs before a clearing call.
  if (clear) s.ClearWindow();
}

struct FunctionKeyCaption {
  const char* name;
  const char* caption;
  int column;
};
constexpr std::array<FunctionKeyCaption, 11> kFunctionKeyCaptions{{
    {"F1", "BCEM", 9}, {"F2", " NR", 14}, {"F3", " TU", 19}, {"F4", " DE", 24},
    {"F5", " STN", 31}, {"F6", "CL ?", 36}, {"F7", "NR ?", 41}, {"F8", " BFR", 46},
    {"F9", "BCEM", 53}, {"F10", "AUTO", 58}, {"Esc", "STOP", 2},
}};

}  // namespace

void SelectCallField(screen::TextScreen& s, bool clear) { SelectField(s, kCallField, clear); }
void SelectSentField(screen::TextScreen& s, bool clear) { SelectField(s, kSentField, clear); }
void SelectExchangeField(screen::TextScreen& s, bool clear) { SelectField(s, kExchangeField, clear); }

void PlaceCursor(RunState& st) {
  auto& s = st.screen();
  if (st.entry.ActiveField == 1) {
    SelectCallField(s, false);
  } else {
    SelectExchangeField(s, false);
  }
  // Relative to the window just selected: FieldCursor 1 in the call field is screen column 20.
  s.GotoXY(st.entry.FieldCursor, 1);
}

void SetEntryLineColours(screen::TextScreen& s) {
  s.SetTextColour(kEntryLine.text);
  s.SetBackground(kEntryLine.background);
}

void DrawFunctionKeyBar(screen::TextScreen& s) {
  screen::ClearRegion(s, kFunctionKeyBar);
  const screen::Rect& bar = kFunctionKeyBar.rect;
  for (const auto& key : kFunctionKeyCaptions) {
    // F1 covers columns 9 to 15 and F2 14 to 20, so these windows overlap and clearing one would
    // cut into the other.
    s.SetWindow(key.column, bar.y1, key.column + kKeyCapWidth - 1, bar.y2);
    screen::DrawKeyCap(s, kKeyCapInner);
    s.GotoXY(2, 1);
    s.Write(key.name);
    s.GotoXY(2, 2);
    s.Write(key.caption);
  }
  s.SetWindow(kWideKeyCap.x1, kWideKeyCap.y1, kWideKeyCap.x2, kWideKeyCap.y2);
  screen::DrawKeyCap(s, kWideKeyCapInner);
}

}  // namespace zvk
