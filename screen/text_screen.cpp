/*
 * Keeps the cells, window, cursor and colours that all writing goes through. Write hands each byte
 * to WriteChar, which moves the cursor and at the window's edge calls NewLine, which in turn
 * scrolls on the last row. Clearing, scrolling and writing raise the generation.
 */
#include "screen/text_screen.h"

namespace zvk::screen {

TextScreen::TextScreen() {
  for (auto& row : cells_) row.fill(Cell{});
}

void TextScreen::SetWindow(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x2 > kColumns || y2 > kRows || x2 < x1 || y2 < y1) return;
  window_ = Rect{x1, y1, x2, y2};
  cursor_x_ = 1;
  cursor_y_ = 1;
}

void TextScreen::GotoXY(int x, int y) {
  if (x < 1 || y < 1 || x > window_.x2 - window_.x1 + 1 || y > window_.y2 - window_.y1 + 1) return;
  cursor_x_ = x;
  cursor_y_ = y;
}

void TextScreen::ClearWindow() {
  Cell blank{' ', Attribute()};
  for (int row = window_.y1; row <= window_.y2; ++row)
    for (int column = window_.x1; column <= window_.x2; ++column) At(column, row) = blank;
  cursor_x_ = 1;
  cursor_y_ = 1;
  ++generation_;
}

void TextScreen::ScrollWindowUp() {
  // Rows are copied from the top down, so each is read before it is overwritten. A one-row window
  // copies nothing and is just blanked.
  for (int row = window_.y1; row < window_.y2; ++row)
    for (int column = window_.x1; column <= window_.x2; ++column)
      At(column, row) = At(column, row + 1);
  Cell blank{' ', Attribute()};
  for (int column = window_.x1; column <= window_.x2; ++column) At(column, window_.y2) = blank;
  ++generation_;
}

void TextScreen::NewLine() {
  cursor_x_ = 1;
  if (cursor_y_ < window_.y2 - window_.y1 + 1) {
    ++cursor_y_;
  } else {
    ScrollWindowUp();
  }
}

void TextScreen::WriteChar(std::uint8_t ch) {
  At(CursorColumn(), CursorRow()) = Cell{ch, Attribute()};
  ++generation_;
  // The wrap comes at once after the last column, so filling a one-row window of 10 columns
  // scrolls its text away with the tenth character.
  if (cursor_x_ < window_.x2 - window_.x1 + 1) {
    ++cursor_x_;
  } else {
    NewLine();
  }
}

void TextScreen::Write(std::string_view text) {
  for (char c : text) WriteChar(static_cast<std::uint8_t>(c));
}

std::string TextScreen::RowText(int row, int from, int to) const {
  std::string text;
  for (int column = from; column <= to; ++column) text.push_back(static_cast<char>(At(column, row).ch));
  return text;
}

}  // namespace zvk::screen
