#pragma once
// The 80x25 text screen: the single truth of what the programs show. Every
// screen draws into it with the DOS console rules; the real terminal shows
// it and the tests read it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zvk::screen {

inline constexpr int kColumns = 80;
inline constexpr int kRows = 25;

// The 16 PC text colours.
enum Colour : std::uint8_t {
  Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6, LightGrey = 7,
  DarkGrey = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11, LightRed = 12,
  LightMagenta = 13, Yellow = 14, White = 15,
};

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = LightGrey;  // text colour in the low four bits, background in the next three
  constexpr std::uint8_t Foreground() const { return attr & 0x0F; }
  constexpr std::uint8_t Background() const { return (attr >> 4) & 0x07; }
  constexpr bool operator==(const Cell&) const = default;
};

struct Rect {
  int x1 = 1, y1 = 1, x2 = kColumns, y2 = kRows;  // screen columns and rows from 1
  constexpr bool operator==(const Rect&) const = default;
};

class TextScreen {
 public:
  TextScreen();

  // Sets the window; a rectangle outside the screen or with reversed corners
  // is ignored. A valid window puts the cursor at its top left.
  void SetWindow(int x1, int y1, int x2, int y2);
  const Rect& Window() const { return window_; }

  void SetTextColour(std::uint8_t colour) { foreground_ = colour & 0x0F; }
  void SetBackground(std::uint8_t colour) { background_ = colour & 0x07; }
  std::uint8_t TextColour() const { return foreground_; }
  std::uint8_t BackgroundColour() const { return background_; }
  std::uint8_t Attribute() const { return static_cast<std::uint8_t>(foreground_ | (background_ << 4)); }

  // Cursor in window coordinates; positions outside the window are ignored.
  void GotoXY(int x, int y);
  int WhereX() const { return cursor_x_; }
  int WhereY() const { return cursor_y_; }
  // The cursor in screen coordinates.
  int CursorColumn() const { return window_.x1 + cursor_x_ - 1; }
  int CursorRow() const { return window_.y1 + cursor_y_ - 1; }

  // Fills the window with blanks in the current colours, cursor to its top left.
  void ClearWindow();
  // Writes a text at the cursor, wrapping at the window's right edge and
  // scrolling the window up past its last row.
  void Write(std::string_view text);
  void WriteChar(std::uint8_t ch);
  // Moves to the first column of the next row, scrolling on the last row.
  void NewLine();
  // Write followed by NewLine.
  void WriteLine(std::string_view text) {
    Write(text);
    NewLine();
  }

  // Whether the terminal shows the cursor.
  void ShowCursor(bool visible) { cursor_visible_ = visible; }
  bool CursorVisible() const { return cursor_visible_; }

  // Cells by screen column and row from 1.
  const Cell& At(int column, int row) const { return cells_[row - 1][column - 1]; }
  Cell& At(int column, int row) { return cells_[row - 1][column - 1]; }

  // The characters of columns from..to of a row, as bytes.
  std::string RowText(int row, int from = 1, int to = kColumns) const;

  // Raised on every change of a cell, so the terminal can skip unchanged presents.
  std::uint64_t Generation() const { return generation_; }

 private:
  void ScrollWindowUp();

  std::array<std::array<Cell, kColumns>, kRows> cells_{};
  Rect window_{};
  std::uint8_t foreground_ = LightGrey;
  std::uint8_t background_ = Black;
  int cursor_x_ = 1, cursor_y_ = 1;
  bool cursor_visible_ = true;
  std::uint64_t generation_ = 0;
};

}  // namespace zvk::screen
