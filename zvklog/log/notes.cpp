/*
 * Lets the operator type one line of text and appends it, with time and call, to the station's
 * .NOT file. EditNote runs the line editor and gives nothing when the note is dropped; WriteNote
 * then leaves the file alone, as it does for an empty note, and in every case draws the frame line
 * again afterwards.
 */
#include "zvklog/log/notes.h"

#include <optional>
#include <string>

#include "common/text.h"
#include "common/text_file.h"
#include "screen/helpers.h"
#include "screen/line_editor.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/screens/operating_layout.h"
#include "zvklog/log/log_file.h"

namespace zvk {
namespace {

namespace layout = operating_layout;

// Reads keys until the note is taken (Enter, Ctrl+Enter) or dropped (Esc,
// Alt+R, Alt+X); the note when it was taken.
std::optional<std::string> EditNote(RunState& st) {
  const screen::Rect& at = layout::kNoteText;
  const screen::LineField field{at.y1, at.x1, at.x2, layout::kNoteLine.background,
                                layout::kNoteLine.text};
  screen::LineRules rules;
  rules.max_length = kNoteMax;
  // One past the last character, so the cursor can stand after a full note: at 49 behind 48
  // characters.
  rules.cursor_limit = kNoteMax + 1;
  rules.esc_clears = false;
  rules.accepts = [](std::uint8_t ch, std::size_t) { return ch >= 32 && ch <= 241; };
  std::string note;
  std::size_t cursor = 1;
  bool taken = false;
  screen::EditLine(st.screen(), ui::KeysOf(st.ui), field, rules, note, cursor, [&](Key key) {
    // Set on each call, so after the edit it tells whether the ending key was an Enter or one that
    // drops the note.
    taken = key == Key::Enter || key == Key::CtrlEnter;
    return taken || key == Key::Esc || key == Key::AltR || key == Key::AltX;
  });
  if (!taken) return std::nullopt;
  return note;
}

}  // namespace

void WriteNote(RunState& st, std::string_view hour, std::string_view minute) {
  auto& s = st.screen();
  screen::ClearRegion(s, layout::kNoteLine);
  s.Write(" NOTE:");
  std::string call = Field(st.entry.CallField, kCallFieldMax);
  auto note = EditNote(st);
  if (note && !note->empty()) {
    AppendLinesDurably(StationFile(st, ".NOT"),
                       {Field(hour, 2) + ":" + Field(minute, 2) + " " + call + *note});
  }
  screen::OpenRegion(s, layout::kNoteFrameLine);
  s.Write(std::string(56, static_cast<char>(screen::glyph::kSingleHorizontal)));
  s.WriteChar(screen::glyph::kSingleBottomRight);
  SetEntryLineColours(s);
}

}  // namespace zvk
