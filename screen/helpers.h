#pragma once
// The drawing helpers every screen of both programs is made of.
#include <cstdint>
#include <string>
#include <vector>

#include "screen/region.h"
#include "screen/text_screen.h"

namespace zvk::screen {

// Code page 437/866 frame and key-cap characters.
namespace glyph {
inline constexpr std::uint8_t kDoubleTopLeft = 201, kDoubleHorizontal = 205,
                              kTopRightDoubleSingle = 184, kDoubleVertical = 186,
                              kSingleVertical = 179, kBottomLeftDoubleSingle = 211,
                              kSingleHorizontal = 196, kSingleBottomRight = 217,
                              kTopLeftSingleDouble = 213, kSingleBottomLeft = 192,
                              kArrowUp = 24, kArrowDown = 25, kArrowRight = 26, kArrowLeft = 27;
}

// Sets the window (ignored when invalid), then the text colour and the background.
void OpenWindow(TextScreen& s, int x1, int y1, int x2, int y2, std::uint8_t background,
                std::uint8_t text);
// OpenWindow, then clears the window.
void ClearWindow(TextScreen& s, int x1, int y1, int x2, int y2, std::uint8_t background,
                 std::uint8_t text);
// The whole screen light grey on black, cleared.
void ResetScreen(TextScreen& s);
// The ordinary end from anywhere (Alt+X in a dialog, a quit): ResetScreen,
// then the program ends with exit code 0.
[[noreturn]] void ResetScreenAndEnd(TextScreen& s);
// A box in window coordinates of the current window: double top and left
// edges, single right and bottom edges.
void DrawFrame(TextScreen& s, int x1, int y1, int x2, int y2, std::uint8_t colour);
void DrawFrame(TextScreen& s, const Rect& frame, std::uint8_t colour);
// A key cap of inner width n, three rows high, at the cursor.
void DrawKeyCap(TextScreen& s, int n);
// Writes text at columns from..to of a row in the current colours (the
// window is left there).
void WriteAt(TextScreen& s, int from, int to, int row, std::string_view text);
// The same in a one-row rectangle.
void WriteAt(TextScreen& s, const Rect& field, std::string_view text);
// Writes text from a screen column and row with the whole screen as the
// window, so a text that ends in a small window's last cell does not scroll it.
void WriteAtPosition(TextScreen& s, int column, int row, std::string_view text);
void WriteAtPosition(TextScreen& s, Place at, std::string_view text);
// Writes lines, one a row, into the current window from its column and row
// (window coordinates), at most max_rows of them; when there are more, the
// last row shown ends in "..." within width.
void WriteRows(TextScreen& s, std::vector<std::string> lines, Place from, int width, int max_rows);

}  // namespace zvk::screen
