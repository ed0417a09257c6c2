/*
 * Compares the model with a stored copy of the cells and returns the differences as horizontal
 * runs. The copy is updated during the comparison, so the caller must draw every run it gets or
 * Forget() those cells.
 */
#include "platform/term/shown_screen.h"

namespace zvk::platform::term {
namespace {

// Masking attribute bit 7 keeps the value below 0x8000, so it never equals kUnknown.
std::uint16_t Value(const screen::Cell& c) { return static_cast<std::uint16_t>(c.ch | ((c.attr & 0x7F) << 8)); }

}  // namespace

std::vector<CellRun> ShownScreen::Update(const screen::TextScreen& model) {
  std::vector<CellRun> runs;
  for (int row = 1; row <= screen::kRows; ++row) {
    auto& shown = shown_[row - 1];
    int first = 0;
    // The extra column past the edge counts as unchanged, which closes a run reaching column
    // kColumns.
    for (int column = 1; column <= screen::kColumns + 1; ++column) {
      bool changed = false;
      if (column <= screen::kColumns) {
        const std::uint16_t value = Value(model.At(column, row));
        changed = shown[column - 1] != value;
        shown[column - 1] = value;
      }
      if (changed && first == 0) first = column;
      if (!changed && first != 0) {
        runs.push_back({row, first, column - 1});
        first = 0;
      }
    }
  }
  return runs;
}

void ShownScreen::Forget() {
  for (auto& row : shown_) row.fill(kUnknown);
}

void ShownScreen::Forget(int row, int first, int last) {
  for (int column = first; column <= last; ++column) shown_[row - 1][column - 1] = kUnknown;
}

}  // namespace zvk::platform::term
