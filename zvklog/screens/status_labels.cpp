/*
 * Writes the keyer's labels at their fixed places on the operating screen. Whenever a label is
 * written, the entry line's colours are set again afterwards, so that later text does not come out
 * in a label's colours.
 */
#include "zvklog/screens/status_labels.h"

#include <string_view>

#include "screen/helpers.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/screens/operating_layout.h"

namespace zvk {
namespace {

using namespace screen;
namespace layout = operating_layout;

void WriteLabel(RunState& st, Place at, std::uint8_t colour, std::string_view text) {
  auto& s = st.screen();
  s.SetTextColour(colour);
  s.SetBackground(Black);
  WriteAtPosition(s, at, text);
  SetEntryLineColours(s);
}

}  // namespace

void ShowAutoLabel(RunState& st, bool running) {
  auto& s = st.screen();
  if (running) {
    ClearRegion(s, layout::kAutoRunningLabel);
    // Written in the colours that ClearRegion has just set, which mark the running state.
    WriteAtPosition(s, layout::kAutoLabel, "AUTO");
  } else {
    WriteLabel(st, layout::kAutoLabel, Cyan, "AUTO");
  }
  SetEntryLineColours(s);
}

void ShowHalfBaudLabel(RunState& st) {
  auto& s = st.screen();
  ClearRegion(s, layout::kHalfBaudLabel);
  if (st.keyer.HalfBaudFlag) s.Write("Truck sending");
  SetEntryLineColours(s);
}

// For QUIB, store the style in st.keyer.Style before the call: ShowCqSearchLabel tests that field,
// not this parameter, and writes nothing for another style.
void ShowStyleLabel(RunState& st, KeyboardStyle style) {
  if (style == KeyboardStyle::Quib) {
    WriteLabel(st, layout::kStyleLabel, White, "QUIB");
    ShowCqSearchLabel(st);
  } else {
    // Six blanks cover either text of the CQ/Search label, as both are six characters wide.
    WriteLabel(st, layout::kCqSearchLabel, LightGrey, "      ");
    WriteLabel(st, layout::kStyleLabel, White, "VELM");
    WriteLabel(st, layout::kStyleLabelTail, LightGrey, "   ");
  }
}

void ShowCqSearchLabel(RunState& st) {
  if (st.keyer.Style != KeyboardStyle::Quib) return;
  if (st.keyer.Cq == CqMode::Cq) {
    WriteLabel(st, layout::kCqSearchLabel, White, "  CQ  ");
  } else {
    WriteLabel(st, layout::kCqSearchLabel, LightGrey, "Search");
  }
}

void ShowKeyModeLabel(RunState& st, bool keyboard_on) {
  const Rect& at = layout::kKeyModeLabel.rect;
  if (keyboard_on) {
    // Both texts are ten characters long, so each fully overwrites the other without a clear.
    WriteLabel(st, {at.x1, at.y1}, White, " KeyBoard:");
  } else {
    WriteLabel(st, {at.x1, at.y1}, Cyan, " FuncKeys:");
  }
}

}  // namespace zvk
