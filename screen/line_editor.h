#pragma once
// The one-row line editor and the list chooser every dialog and editor of
// both programs is made of. Each is a modal loop that reads keys from a key
// source until the caller's handler says the dialog is done; the rules of an
// editor (what it accepts, where, insert or overwrite) are parameters.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "common/key.h"
#include "screen/text_screen.h"

namespace zvk::screen {

// Where the keys come from (the keyboard of the running program).
using KeySource = std::function<Key()>;
// Called with every key after the editor or chooser has dealt with it;
// returns true when the dialog is done.
using DoneKeyHandler = std::function<bool(Key)>;

// How a line editor treats the keys. Positions count from 1; the cursor
// stands before the character at its position, length + 1 after the last.
struct LineRules {
  std::size_t max_length = 255;  // the text is cut to this on every insertion
  // Characters go in only while the cursor stands before this position.
  std::size_t cursor_limit = std::numeric_limits<std::size_t>::max();
  bool refuse_when_full = false;   // a full text takes no character (else its last one is pushed out)
  bool overwrite = false;          // a character replaces the one at the cursor
  bool upcase = false;             // keys are upper-cased (a to z) before use
  bool esc_clears = true;          // Esc empties the text
  bool backspace_deletes = true;   // else Backspace only moves the cursor left
  // The characters taken at a position; none when unset.
  std::function<bool(std::uint8_t ch, std::size_t position)> accepts;
  // Positions the cursor never rests on: it moves on over them in the
  // direction it was going (forward after a character or a jump to them).
  std::function<bool(std::size_t position)> skipped;
};

// Applies one key to the text and cursor: an accepted character,
// Backspace, Del, Left, Right, Home, End and (when the rules say so) Esc.
// False for every other key, which changes nothing.
bool ApplyLineKey(const LineRules& rules, Key key, std::string& text, std::size_t& cursor);

// A one-row field: the window from first_column to last_column of row,
// cleared to the colours on every key; the text starts after `lead`
// blanks and never reaches the last column (writing it would scroll the
// one-row window).
struct LineField {
  int row;
  int first_column;
  int last_column;
  std::uint8_t background;
  std::uint8_t text;
  int lead = 0;
};

void DrawLine(TextScreen& s, const LineField& field, std::string_view text, std::size_t cursor);

// Edits text in the field until done says so; cursor starts where it is and
// is left where the editing ended. The handler gets every key (upper-cased
// when the rules say so) after the editor applied it; the field is drawn
// once more when it is done, and the window stays the field's.
void EditLine(TextScreen& s, const KeySource& next_key, const LineField& field,
              const LineRules& rules, std::string& text, std::size_t& cursor,
              const DoneKeyHandler& done);

// A column of items, one per row from first_row, each written as a blank and
// the item from first_column: the current one in its colours on a bar to
// last_column (or, with bar_fits_item, to one column after its text), the
// others in theirs on a bar to last_column. While a key is awaited the
// cursor rests on the cell left of the first item, cleared to the others'
// background.
struct ListLook {
  int first_row;
  int first_column;
  int last_column;
  std::uint8_t current_background;
  std::uint8_t current_text;
  std::uint8_t other_background;
  std::uint8_t other_text;
  bool bar_fits_item = false;
  bool ctrl_jumps = false;  // Ctrl+Home, Ctrl+PgUp, Ctrl+End, Ctrl+PgDn jump as Home and End do
};

// Lets the operator move the current item (index from 1; an index outside
// the list starts at 1) with Up and Down (both wrapping), Home and PgUp (the
// first), End and PgDn (the last) until done, which gets every other key,
// says the choice is made.
void ChooseFromList(TextScreen& s, const KeySource& next_key, const ListLook& look,
                    std::span<const std::string> items, int& index, const DoneKeyHandler& done);

}  // namespace zvk::screen
