/*
 * Compares a block of the screen with a golden picture, its text and its colour map separately but
 * both from the same top left cell. Shows gathers the differences instead of stopping at the
 * first, then prints the block as the screen has it. For that it reads the screen through ShownRow
 * and ColourMap, which give the same notation as the picture, so the expected and the shown can be
 * compared by eye.
 */
#include "support/screen_picture.h"

#include <sstream>

#include "common/code_page.h"

namespace zvk::testing {
namespace {

// Characters of a UTF-8 text (continuation bytes do not count).
int CharacterCount(const std::string& utf8) {
  int n = 0;
  // Continuation bytes have the form 10xxxxxx, so counting the others gives one per code point: a
  // vertical frame line and "A" are the four bytes E2 94 82 41 and count as 2.
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

bool Matches(const screen::Cell& cell, const CellColours& want) {
  // A legend entry with both colours left at kAnyColour matches every cell.
  return (want.text == kAnyColour || cell.Foreground() == want.text) &&
         (want.background == kAnyColour || cell.Background() == want.background);
}

std::string Block(const std::vector<std::string>& rows, int first_row) {
  std::ostringstream out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    out.width(2);
    out << first_row + static_cast<int>(i) << "|" << rows[i] << "|\n";
  }
  return out.str();
}

}  // namespace

std::string ShownRow(const screen::TextScreen& s, int row, int from, int to) {
  std::string out;
  // A cell holds one code page 866 byte, which may become several bytes of UTF-8, so the result
  // can be longer than the number of columns.
  for (int column = from; column <= to; ++column)
    out += EncodeUtf8(Cp866ToUnicode(s.At(column, row).ch));
  return out;
}

std::vector<std::string> ColourMap(const screen::TextScreen& s, const ColourLegend& legend, int x1,
                                   int y1, int x2, int y2) {
  std::vector<std::string> map;
  for (int row = y1; row <= y2; ++row) {
    std::string line;
    for (int column = x1; column <= x2; ++column) {
      char letter = '?';
      // The legend is a sorted map and the first match wins: if 'a' is any text on blue and 'b'
      // white on blue, a white on blue cell is written 'a'.
      for (const auto& [name, colours] : legend)
        if (Matches(s.At(column, row), colours)) {
          letter = name;
          break;
        }
      line += letter;
    }
    map.push_back(line);
  }
  return map;
}

::testing::AssertionResult Shows(const screen::TextScreen& s, const Picture& expected) {
  std::ostringstream faults;
  std::vector<std::string> shown_text;
  for (std::size_t i = 0; i < expected.text.size(); ++i) {
    const int row = expected.row + static_cast<int>(i);
    // The width is in characters, not bytes, to agree with screen columns: 2 characters from
    // column 79 end at 80 and fit, even if they take four bytes.
    const int last = expected.column + CharacterCount(expected.text[i]) - 1;
    if (row > screen::kRows || last > screen::kColumns) {
      faults << "text row " << row << " runs outside the screen\n";
      continue;
    }
    shown_text.push_back(ShownRow(s, row, expected.column, last));
    if (shown_text.back() != expected.text[i]) faults << "text of row " << row << " differs\n";
  }
  int map_width = 0;
  for (std::size_t i = 0; i < expected.colours.size(); ++i) {
    const std::string& line = expected.colours[i];
    const int row = expected.row + static_cast<int>(i);
    // Map lines may differ in length; the widest one sets how much of the screen a failure prints.
    map_width = std::max(map_width, static_cast<int>(line.size()));
    for (std::size_t j = 0; j < line.size(); ++j) {
      const int column = expected.column + static_cast<int>(j);
      auto want = expected.legend.find(line[j]);
      // A letter missing from the legend is a fault, not an unchecked cell. The edge test comes
      // before Matches so that no cell past the right or bottom edge is read.
      if (want == expected.legend.end()) {
        faults << "the legend has no '" << line[j] << "'\n";
      } else if (row > screen::kRows || column > screen::kColumns) {
        faults << "colour map row " << row << " runs outside the screen\n";
      } else if (!Matches(s.At(column, row), want->second)) {
        const auto& cell = s.At(column, row);
        faults << "column " << column << " row " << row << ": colours " << int(cell.Foreground())
               << " on " << int(cell.Background()) << ", the map says '" << line[j] << "'\n";
      }
    }
  }
  if (faults.str().empty()) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << faults.str();
  if (!expected.text.empty())
    failure << "expected text:\n" << Block(expected.text, expected.row) << "shown text:\n"
            << Block(shown_text, expected.row);
  if (!expected.colours.empty()) {
    // Clipped because ColourMap does no range check: a map 20 wide from column 70 would end at 89
    // and is printed up to 80.
    const int last_row = std::min(screen::kRows, expected.row + static_cast<int>(expected.colours.size()) - 1);
    const int last_column = std::min(screen::kColumns, expected.column + map_width - 1);
    failure << "shown colours:\n"
            << Block(ColourMap(s, expected.legend, expected.column, expected.row, last_column, last_row),
                     expected.row);
  }
  return failure;
}

}  // namespace zvk::testing
