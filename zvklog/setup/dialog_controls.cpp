#include "zvklog/setup/dialog_controls.h"

#include <algorithm>

#include "common/exits.h"
#include "common/line_edit.h"
#include "common/text.h"
#include "screen/helpers.h"

namespace zvk {
namespace {

using namespace screen;

void DrawField(Station& st, const LineEditorField& field, const std::string& text, int p) {
  auto& s = st.screen();
  ClearWindow(s, field.first_column, field.row, field.last_column, field.row, LightGrey, Black);
  // The last column stays unwritten: writing it would scroll the one-row window.
  s.Write(Cut(" " + text, static_cast<std::size_t>(field.last_column - field.first_column)));
  s.GotoXY(p, 1);
}

void DrawItem(Station& st, const ListChooser& list, int index, bool current) {
  int row = list.first_row + index - 1;
  auto background = current ? LightGrey : Blue;
  auto text = current ? Black : LightGrey;
  ClearWindow(st.screen(), list.first_column, row, list.last_column, row, background, text);
  // The longest items fill the bar: written in a window that runs on to the
  // screen's edge, the last of them does not scroll it away.
  OpenWindow(st.screen(), list.first_column, row, kColumns, row, background, text);
  st.screen().Write(std::string(" ") + list.items[static_cast<std::size_t>(index - 1)]);
}

// The cursor rests left of the first item while a key is awaited.
void ParkListCursor(Station& st, const ListChooser& list) {
  ClearWindow(st.screen(), list.first_column - 1, list.first_row, list.first_column - 1,
              list.first_row, Blue, Blue);
}

bool IsFirstItemKey(Key key, bool ctrl_jumps) {
  return key == Key::Home || key == Key::PgUp ||
         (ctrl_jumps && (key == Key::CtrlHome || key == Key::CtrlPgUp));
}

bool IsLastItemKey(Key key, bool ctrl_jumps) {
  return key == Key::End || key == Key::PgDn ||
         (ctrl_jumps && (key == Key::CtrlEnd || key == Key::CtrlPgDn));
}

}  // namespace

void RunLineEditor(Station& st, const LineEditorField& field, std::string& text,
                   const DialogKeyHandler& dialog_key) {
  int p = static_cast<int>(text.size()) + 2;
  for (;;) {
    DrawField(st, field, text, p);
    Key key = ReadKey(st.ui);
    if (field.upcase) key = UpCase(key);
    if (key == Key::AltX) LeaveSetup(st);
    if (!key.IsExtended() && field.accepts(key.ch)) {
      if (p < field.insert_limit) {
        Insert(std::string(1, static_cast<char>(key.ch)), text, static_cast<std::size_t>(p - 1),
               field.max_length);
        ++p;
      }
    } else if (std::size_t c = static_cast<std::size_t>(p - 1); EditLineKey(key, text, c)) {
      p = static_cast<int>(c) + 1;  // the field's first column is a blank
    } else if (key == Key::Esc) {
      text.clear();
      p = 2;
    }
    // A text that lost characters cannot keep a cursor behind its end.
    p = std::min(p, static_cast<int>(text.size()) + 2);
    if (dialog_key(key)) {
      DrawField(st, field, text, p);
      return;
    }
  }
}

void RunListChooser(Station& st, const ListChooser& list, int& index,
                    const DialogKeyHandler& dialog_key) {
  int n = static_cast<int>(list.items.size());
  if (index < 1 || index > n) index = 1;
  for (int i = 1; i <= n; ++i) DrawItem(st, list, i, i == index);
  for (;;) {
    ParkListCursor(st, list);
    Key key = ReadKey(st.ui);
    if (key == Key::AltX) LeaveSetup(st);
    int next = index;
    if (key == Key::Up) {
      next = index == 1 ? n : index - 1;
    } else if (key == Key::Down) {
      next = index == n ? 1 : index + 1;
    } else if (IsFirstItemKey(key, list.ctrl_jumps)) {
      next = 1;
    } else if (IsLastItemKey(key, list.ctrl_jumps)) {
      next = n;
    } else if (dialog_key(key)) {
      return;
    }
    if (next != index) {
      DrawItem(st, list, index, false);
      DrawItem(st, list, next, true);
      index = next;
    }
  }
}

void LeaveSetup(Station& st) {
  ResetScreenAndEnd(st.screen());
}

void WriteLabel(Station& st, int column, int row, std::string_view text) {
  OpenWindow(st.screen(), column, row, kColumns, row, Blue, LightGrey);
  st.screen().Write(text);
}

void WriteLabelWindow(Station& st, int x1, int x2, int row, std::string_view text) {
  ClearWindow(st.screen(), x1, row, x2, row, Blue, LightGrey);
  st.screen().Write(text);
}

void WriteArrowHint(Station& st, int column, int row) {
  OpenWindow(st.screen(), column, row, kColumns, row, Blue, LightGrey);
  st.screen().WriteChar(glyph::kArrowUp);
  st.screen().WriteChar(' ');
  st.screen().WriteChar(glyph::kArrowDown);
}

void ShowPreviousSetupHint(Station& st, int row) {
  WriteLabel(st, 33, row, "CTRL+ENTER for previous setup");
}

void WriteSummaryLine(Station& st, int x1, int x2, int row, int text_column,
                      std::string_view text) {
  auto& s = st.screen();
  ClearWindow(s, x1, row, x2, row, Blue, White);
  s.GotoXY(text_column - x1 + 1, 1);
  s.Write(Cut(text, static_cast<std::size_t>(x2 - text_column)));
}

void ForgetLoadedValue(Station& st) {
  auto& count = st.startup.LoadedValueCount;
  if (count > 0) --count;
}

}  // namespace zvk
