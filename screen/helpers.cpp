/*
 * Drawing helpers over a TextScreen that they borrow for each call, holding nothing themselves.
 * They work by setting the screen's window, colours and cursor and then writing, and they do not
 * put the earlier settings back. A caller that mixes them must therefore set what its next output
 * depends on.
 */
#include "screen/helpers.h"

#include <string>
#include <vector>

#include "common/exits.h"
#include "common/text.h"

namespace zvk::screen {

void OpenWindow(TextScreen& s, int x1, int y1, int x2, int y2, std::uint8_t background,
                std::uint8_t text) {
  s.SetWindow(x1, y1, x2, y2);
  s.SetTextColour(text);
  s.SetBackground(background);
}

void ClearWindow(TextScreen& s, int x1, int y1, int x2, int y2, std::uint8_t background,
                 std::uint8_t text) {
  OpenWindow(s, x1, y1, x2, y2, background, text);
  s.ClearWindow();
}

// The whole screen of 80 columns by 25 rows, in light grey on black.
void ResetScreen(TextScreen& s) { ClearWindow(s, 1, 1, 80, 25, Black, LightGrey); }

void ResetScreenAndEnd(TextScreen& s) {
  ResetScreen(s);
  EndProgram(0);
}

// The top and left sides are double lines, the right and bottom ones single, so the corners need
// the mixed glyphs. The loops leave out the corner cells: x1 = 1 and x2 = 10 write eight
// horizontals between two corners.
void DrawFrame(TextScreen& s, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  using namespace glyph;
  s.SetTextColour(colour);
  s.GotoXY(x1, y1);
  s.WriteChar(kDoubleTopLeft);
  for (int x = x1 + 1; x <= x2 - 1; ++x) s.WriteChar(kDoubleHorizontal);
  s.WriteChar(kTopRightDoubleSingle);
  for (int y = y1 + 1; y <= y2 - 1; ++y) {
    s.GotoXY(x1, y);
    s.WriteChar(kDoubleVertical);
    s.GotoXY(x2, y);
    s.WriteChar(kSingleVertical);
  }
  s.GotoXY(x1, y2);
  s.WriteChar(kBottomLeftDoubleSingle);
  for (int x = x1 + 1; x <= x2 - 1; ++x) s.WriteChar(kSingleHorizontal);
  s.WriteChar(kSingleBottomRight);
}

void DrawFrame(TextScreen& s, const Rect& frame, std::uint8_t colour) {
  DrawFrame(s, frame.x1, frame.y1, frame.x2, frame.y2, colour);
}

// Draws from the current cursor position, n + 2 cells wide and three rows high. Rows are changed
// with NewLine and not with coordinates, so the window's left edge matters.
void DrawKeyCap(TextScreen& s, int n) {
  using namespace glyph;
  s.WriteChar(kTopLeftSingleDouble);
  for (int i = 0; i < n; ++i) s.WriteChar(kDoubleHorizontal);
  s.WriteChar(kTopRightDoubleSingle);
  s.NewLine();
  s.WriteChar(kSingleVertical);
  for (int i = 0; i < n; ++i) s.WriteChar(' ');
  s.WriteChar(kSingleVertical);
  s.NewLine();
  s.WriteChar(kSingleBottomLeft);
  for (int i = 0; i < n; ++i) s.WriteChar(kSingleHorizontal);
  s.WriteChar(kSingleBottomRight);
}

// Makes the field itself the window, one row high, and leaves it set afterwards.
void WriteAt(TextScreen& s, int from, int to, int row, std::string_view text) {
  s.SetWindow(from, row, to, row);
  s.Write(text);
}

void WriteAt(TextScreen& s, const Rect& field, std::string_view text) {
  WriteAt(s, field.x1, field.x2, field.y1, text);
}

void WriteAtPosition(TextScreen& s, int column, int row, std::string_view text) {
  // Column and row are meant on the full screen, so a smaller window left by an earlier call has
  // to be replaced before the cursor moves.
  s.SetWindow(1, 1, kColumns, kRows);
  s.GotoXY(column, row);
  s.Write(text);
}

void WriteAtPosition(TextScreen& s, Place at, std::string_view text) {
  WriteAtPosition(s, at.column, at.row, text);
}

void WriteRows(TextScreen& s, std::vector<std::string> rows, Place from, int width, int max_rows) {
  // Three columns go to the dots, so a width of 3 or less would leave no room for text.
  if (width <= 3 || max_rows <= 0) return;
  if (rows.size() > static_cast<std::size_t>(max_rows)) {
    rows.resize(static_cast<std::size_t>(max_rows));
    // The last row that fits shows that more follow: with eight rows, a maximum of five and a
    // width of 20, the fifth is cut to 17 characters and gets "...", even if it was short. The
    // other rows are written uncut, so the caller has to keep them within the width.
    rows.back() = Cut(rows.back(), static_cast<std::size_t>(width - 3)) + "...";
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    s.GotoXY(from.column, from.row + static_cast<int>(i));
    s.Write(rows[i]);
  }
}

}  // namespace zvk::screen
