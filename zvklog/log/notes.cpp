#include "zvklog/log/notes.h"

#include <string>

#include "common/text.h"
#include "common/text_file.h"
#include "screen/helpers.h"
#include "common/line_edit.h"
#include "zvklog/log/log_file.h"

namespace zvk {
namespace {

// Reads keys until the note is taken (Enter, Ctrl+Enter) or dropped (Esc,
// Alt+R, Alt+X); the note when it was taken.
std::optional<std::string> EditNote(Station& st) {
  auto& s = st.screen();
  std::string note;
  std::size_t c = 1;
  for (;;) {
    s.ClearWindow();
    s.Write(note);
    s.GotoXY(static_cast<int>(c), 1);
    Key key = ui::ReadKey(st.ui);
    if (key == Key::Enter || key == Key::CtrlEnter) return note;
    if (key == Key::Esc || key == Key::AltR || key == Key::AltX) return std::nullopt;
    if (EditLineKey(key, note, c)) continue;
    if (!key.IsExtended() && key.ch >= 32 && key.ch <= 241 && c <= kNoteMax) {
      Insert(std::string(1, static_cast<char>(key.ch)), note, c, kNoteMax);
      ++c;
    }
  }
}

}  // namespace

void WriteNote(Station& st, std::string_view hour, std::string_view minute) {
  auto& s = st.screen();
  screen::ClearWindow(s, 3, 22, 58, 22, screen::Blue, screen::White);
  s.Write(" NOTE:");
  s.SetWindow(10, 22, 58, 22);
  std::string call = Field(st.entry.CallField, kCallFieldMax);
  auto note = EditNote(st);
  if (note && !note->empty()) {
    AppendLinesDurably(StationFile(st, ".NOT"),
                       {Field(hour, 2) + ":" + Field(minute, 2) + " " + call + *note});
  }
  screen::OpenWindow(s, 3, 22, 60, 22, screen::Blue, screen::LightGrey);
  s.Write(std::string(56, static_cast<char>(screen::glyph::kSingleHorizontal)));
  s.WriteChar(screen::glyph::kSingleBottomRight);
  screen::SetEntryLineColours(s);
}

}  // namespace zvk
