/*
 * Runs one-row text fields and item lists as loops that draw, wait for a key and act on it. The
 * edit loop passes the key to ApplyLineKey and then asks the caller's handler whether to stop, so
 * the handler sees the text already changed. The list loop deals with the moving keys itself and
 * offers its handler the remaining ones. Text, cursor and index belong to the caller and are
 * updated in place. Positions and items count from 1, hence the - 1 where a string or span is
 * indexed.
 */
#include "screen/line_editor.h"

#include <algorithm>

#include "common/text.h"
#include "screen/helpers.h"

namespace zvk::screen {
namespace {

// Moves the cursor on over skipped positions in the direction step (+1 or
// -1); a backward move that would leave the text turns forward again.
void SkipPositions(const LineRules& rules, std::size_t& cursor, int step) {
  if (!rules.skipped) return;
  // The loop ends only at a position the rule lets through, so a rule must not skip every position
  // from some point on.
  while (rules.skipped(cursor)) {
    // With position 1 skipped, Left from 2 arrives at 1, turns round and stops at 2 again; without
    // the turn the cursor would reach 0, which is no position.
    if (step < 0 && cursor == 1) step = 1;
    cursor = step > 0 ? cursor + 1 : cursor - 1;
  }
}

// Puts the character in at the cursor; false when the rules keep it out.
bool TakeCharacter(const LineRules& rules, std::uint8_t ch, std::string& text,
                   std::size_t cursor) {
  // A limit of 5 takes characters at positions 1 to 4.
  if (cursor >= rules.cursor_limit) return false;
  // Tested before the full check, so a full text can still be changed in place. Behind the last
  // character there is nothing to replace, and the character is inserted instead.
  if (rules.overwrite && cursor <= text.size()) {
    text[cursor - 1] = static_cast<char>(ch);
    return true;
  }
  if (rules.refuse_when_full && text.size() >= rules.max_length) return false;
  Insert(std::string(1, static_cast<char>(ch)), text, cursor, rules.max_length);
  return true;
}

// True means the key was an editing key, even when it had nothing to do, such as Backspace at
// position 1. That keeps ApplyLineKey from offering the key to accepts as a character.
bool MoveCursor(const LineRules& rules, Key key, std::string& text, std::size_t& cursor) {
  if (key == Key::Backspace) {
    if (cursor < 2) return true;
    --cursor;
    if (rules.backspace_deletes) Delete(text, cursor, 1);
    SkipPositions(rules, cursor, -1);
  } else if (key == Key::Del) {
    Delete(text, cursor, 1);
  } else if (key == Key::Home) {
    cursor = 1;
    SkipPositions(rules, cursor, +1);
  } else if (key == Key::End) {
    cursor = text.size() + 1;
  } else if (key == Key::Left) {
    if (cursor < 2) return true;
    --cursor;
    SkipPositions(rules, cursor, -1);
  } else if (key == Key::Right) {
    if (cursor > text.size()) return true;
    ++cursor;
    SkipPositions(rules, cursor, +1);
  } else {
    return false;
  }
  return true;
}

void DrawItem(TextScreen& s, const ListLook& look, std::span<const std::string> items, int index,
              bool current) {
  const std::string& item = items[static_cast<std::size_t>(index - 1)];
  int row = look.first_row + index - 1;
  auto background = current ? look.current_background : look.other_background;
  auto text = current ? look.current_text : look.other_text;
  // An item of 5 characters at first_column 10 gets a bar to column 16: the leading blank at 10,
  // the text in 11 to 15 and one blank after it.
  int bar_end = current && look.bar_fits_item
                    ? look.first_column + static_cast<int>(item.size()) + 1
                    : look.last_column;
  ClearWindow(s, look.first_column, row, bar_end, row, background, text);
  // The longest items fill the bar: written in a window that runs on to the
  // screen's edge, the last of them does not scroll it away.
  OpenWindow(s, look.first_column, row, kColumns, row, background, text);
  s.Write(" " + item);
}

// Without ctrl_jumps the Ctrl keys are not matched here and so reach the caller's handler.
bool IsFirstItemKey(Key key, bool ctrl_jumps) {
  return key == Key::Home || key == Key::PgUp ||
         (ctrl_jumps && (key == Key::CtrlHome || key == Key::CtrlPgUp));
}

bool IsLastItemKey(Key key, bool ctrl_jumps) {
  return key == Key::End || key == Key::PgDn ||
         (ctrl_jumps && (key == Key::CtrlEnd || key == Key::CtrlPgDn));
}

}  // namespace

bool ApplyLineKey(const LineRules& rules, Key key, std::string& text, std::size_t& cursor) {
  bool applied = true;
  if (MoveCursor(rules, key, text, cursor)) {
  } else if (key == Key::Esc && rules.esc_clears) {
    text.clear();
    cursor = 1;
  } else if (!key.IsExtended() && rules.accepts && rules.accepts(key.ch, cursor)) {
    // A character that accepts allows but TakeCharacter refuses, as in a full text, leaves text
    // and cursor alone, yet the key counts as applied.
    if (TakeCharacter(rules, key.ch, text, cursor)) {
      ++cursor;
      SkipPositions(rules, cursor, +1);
    }
  } else {
    applied = false;
  }
  // A text that lost characters (or an insertion cut away) cannot keep a
  // cursor behind its end.
  cursor = std::clamp<std::size_t>(cursor, 1, text.size() + 1);
  return applied;
}

void DrawLine(TextScreen& s, const LineField& field, std::string_view text, std::size_t cursor) {
  ClearWindow(s, field.first_column, field.row, field.last_column, field.row, field.background,
              field.text);
  // Columns 10 to 20 with a lead of 1 give a width of 11 and room for 9 characters, in window
  // columns 2 to 10. The max keeps a very narrow field from turning a negative room into a huge
  // unsigned length.
  const int width = field.last_column - field.first_column + 1;
  s.GotoXY(field.lead + 1, 1);
  s.Write(Cut(text, static_cast<std::size_t>(std::max(width - field.lead - 1, 0))));
  s.GotoXY(field.lead + static_cast<int>(cursor), 1);
}

void EditLine(TextScreen& s, const KeySource& next_key, const LineField& field,
              const LineRules& rules, std::string& text, std::size_t& cursor,
              const DoneKeyHandler& done) {
  cursor = std::clamp<std::size_t>(cursor, 1, text.size() + 1);
  for (;;) {
    DrawLine(s, field, text, cursor);
    Key key = next_key();
    // Done before anything else uses the key, so that accepts, the text and the handler all see
    // the same character.
    if (rules.upcase) key = UpCase(key);
    ApplyLineKey(rules, key, text, cursor);
    if (done(key)) {
      DrawLine(s, field, text, cursor);
      return;
    }
  }
}

void ChooseFromList(TextScreen& s, const KeySource& next_key, const ListLook& look,
                    std::span<const std::string> items, int& index, const DoneKeyHandler& done) {
  const int n = static_cast<int>(items.size());
  if (index < 1 || index > n) index = 1;
  for (int i = 1; i <= n; ++i) DrawItem(s, look, items, i, i == index);
  for (;;) {
    // Drawing an item leaves the window and cursor on that item, so the resting cell is opened
    // again before each key. first_column must be at least 2: a window at column 0 is ignored, and
    // the clear would hit the window still open.
    ClearWindow(s, look.first_column - 1, look.first_row, look.first_column - 1, look.first_row,
                look.other_background, look.other_background);
    Key key = next_key();
    int next = index;
    if (key == Key::Up) {
      next = index == 1 ? n : index - 1;
    } else if (key == Key::Down) {
      next = index == n ? 1 : index + 1;
    } else if (IsFirstItemKey(key, look.ctrl_jumps)) {
      next = 1;
    } else if (IsLastItemKey(key, look.ctrl_jumps)) {
      next = n;
    } else if (done(key)) {
      return;
    }
    // In a list of one item Up and Down wrap to the same index, and nothing is redrawn.
    if (next != index) {
      DrawItem(s, look, items, index, false);
      DrawItem(s, look, items, next, true);
      index = next;
    }
  }
}

}  // namespace zvk::screen
