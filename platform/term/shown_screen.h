#pragma once
// What the terminal shows, cell by cell, so a present sends only the cells
// of the screen model that differ from it.
#include <array>
#include <cstdint>
#include <vector>

#include "screen/text_screen.h"

namespace zvk::platform::term {

// Changed cells of one row, screen columns first to last (from 1).
struct CellRun {
  int row, first, last;
  constexpr bool operator==(const CellRun&) const = default;
};

class ShownScreen {
 public:
  ShownScreen() { Forget(); }
  // The runs of cells where the model differs from what is shown; they
  // count as shown afterwards.
  std::vector<CellRun> Update(const screen::TextScreen& model);
  // The terminal's contents are unknown (start, resize): send everything.
  void Forget();
  // Cells of a row that something else has drawn over.
  void Forget(int row, int first, int last);

 private:
  static constexpr std::uint16_t kUnknown = 0xFFFF;  // no cell has this value
  std::array<std::array<std::uint16_t, screen::kColumns>, screen::kRows> shown_{};
};

}  // namespace zvk::platform::term
