#include "zvklog/log/log_editor.h"

#include "common/text.h"
#include "screen/helpers.h"
#include "screen/line_editor.h"
#include "screen/region.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/screens/status_labels.h"
#include "zvklog/screens/query_alert.h"
#include "zvklog/rig/band_choice.h"
#include "zvklog/log/edit_line.h"
#include "zvklog/screens/log_editor_layout.h"
#include "zvklog/log/log_rewrite.h"
#include "zvklog/model/qso_log.h"
#include "zvklog/screens/recent_qsos.h"
#include "zvklog/log/serial.h"
#include "zvklog/scoring/scoring.h"

namespace zvk {
namespace {

using namespace screen;
namespace layout = log_editor_layout;

constexpr int kLastRow = 6;  // the list's rows are 0 to 6
constexpr int kFirstListRow = layout::kEditorList.rect.y1;
// The clock shows no such value, so it draws the hour or minute anew.
constexpr int kRedrawClock = 73;

// The editor's list: the records top to top + 6 on its rows 0 to 6 (a
// number below 1 is a blank row), and the row being edited.
struct ListView {
  long top = 0;
  int row = 0;
  long Record() const { return top + row; }
  bool operator==(const ListView&) const = default;
};

void DrawList(RunState& st, long top) {
  auto& s = st.screen();
  const long count = static_cast<long>(st.log.Count());
  OpenRegion(s, layout::kEditorList);
  for (long i = top; i <= top + kLastRow; ++i) {
    // Every row is written in full, so nothing of an earlier drawing stays.
    std::string line = i >= 1 && i <= count ? FormatQsoListLine(st, static_cast<std::size_t>(i)) : "";
    s.Write(Field(line, layout::kListRowWidth));
    if (i < top + kLastRow) s.NewLine();
  }
}

bool LeavesEditor(Key key) {
  return key == Key::Enter || key == Key::Esc || key == Key::AltE || key == Key::AltX;
}

// The keys that move in the list. Returns false for any other key.
bool MoveInList(Key key, long count, ListView& v, bool& leave) {
  if (key == Key::Up) {
    if (v.Record() > 1) {
      if (v.row > 0) {
        --v.row;
      } else {
        --v.top;
      }
    }
  } else if (key == Key::Down) {
    // Down on the newest QSO leaves, wherever in the list it stands.
    if (v.Record() >= count) {
      leave = true;
    } else if (v.row < kLastRow) {
      ++v.row;
    } else {
      ++v.top;
    }
  } else if (key == Key::PgUp) {
    const long t = v.top + kLastRow;
    if (t <= kLastRow) {
      v.row = static_cast<int>(1 - v.top);  // the oldest QSO, which is in view
    } else if (t <= 2 * kLastRow) {
      v = {1, 0};
    } else {
      v.top -= kLastRow;
    }
  } else if (key == Key::PgDn) {
    if (v.top + 2 * kLastRow < count) {
      v.top += kLastRow;
    } else if (count >= kLastRow) {
      v = {count - kLastRow, kLastRow};
    }
  } else if (key == Key::CtrlEnd || key == Key::CtrlPgDn) {
    v = {count - kLastRow, kLastRow};
  } else if (key == Key::CtrlHome || key == Key::CtrlPgUp) {
    if (count >= kLastRow) v = {1, 0};
  } else {
    return false;
  }
  return true;
}

// After record n was deleted the list keeps its place: the record the
// cursor was going to keeps the cursor.
void KeepPlaceAfterDeletion(ListView& v, long n, long count_after) {
  const long target = v.Record();
  if (target > n || (target == n && target > count_after)) {
    --v.top;  // it moved down one number; or the newest went, and its predecessor is next
  } else if (target < n && v.row < kLastRow) {
    --v.top;  // the rows above close the gap
    ++v.row;
  }
}

// Why an edit was refused, in a few words, until the operator's next key.
void ShowEditRefusal(RunState& st, const std::string& why) {
  auto& s = st.screen();
  ClearRegion(s, layout::kEditRefusal);
  // Writing the row's last column would scroll its one-row window.
  s.Write(Cut(" " + why, static_cast<std::size_t>(layout::kEditRefusal.Width() - 1)));
  st.logging.RefusalShown = true;
}

struct EditorSession {
  bool leave = false;
  bool log_changed = false;
  bool newest_deleted = false;
};

// Edits the line of the view's record until the operator moves to another
// record or leaves; then stores the line if it changed. Returns whether a
// deletion calls for the list to be drawn again.
bool EditOneLine(RunState& st, EditorSession& session, ListView& view, std::size_t& column) {
  auto& s = st.screen();
  const ListView editing = view;
  const long count = static_cast<long>(st.log.Count());
  const std::size_t n = static_cast<std::size_t>(editing.Record());
  const Qso old = st.log.At(n);
  LogEditLine line = EditLineOf(old);
  bool line_changed = false;
  const int screen_row = kFirstListRow + editing.row;
  while (view == editing && !session.leave) {
    DrawLine(s,
             LineField{screen_row, layout::kEditFieldFirstColumn, layout::kEditFieldLastColumn,
                       layout::kEditorList.background, layout::kEditorList.text},
             line.text, column);
    const Key key = UpCase(ui::ReadKey(st.ui));
    ClearEditRefusal(st);
    if (LeavesEditor(key)) {
      session.leave = true;
    } else if (key == Key::CtrlY || key == Key::AltY) {
      line = DeletedEditLine();
      const Rect row = layout::kEditorList.rect;
      ClearRegion(s, {{row.x1, screen_row, row.x1 + layout::kListRowWidth - 1, screen_row},
                      layout::kEditorList.background, layout::kEditorList.text});
      line_changed = true;
    } else if (!MoveInList(key, count, view, session.leave)) {
      line_changed |= ApplyEditLineKey(key, line, column);
    }
  }
  if (!line_changed) return false;

  EditedQso edited = TakeEditLineApart(line, old);
  if (!edited.refusal.empty()) {
    ShowEditRefusal(st, edited.refusal);
    SoundQueryAlert(st, /*wait_for_key=*/false);
  }
  if (!edited.qso) {
    RemoveQsoRecord(st, n);
    if (static_cast<long>(n) == count) session.newest_deleted = true;
    session.log_changed = true;
    KeepPlaceAfterDeletion(view, static_cast<long>(n), count - 1);
    if (st.log.Count() == 0) session.leave = true;
    return true;
  }
  Qso unscored = old;
  unscored.score.reset();
  if (*edited.qso != unscored) {
    ReplaceQsoRecord(st, n, *edited.qso);
    session.log_changed = true;
  }
  return false;
}

// The score, the recent QSOs and the entry line after a command rewrote the log.
void ShowRewrittenLog(RunState& st) {
  DrawScoreTable(st);
  ShowRecentQsos(st);
  SetEntryLineColours(st.screen());
}

}  // namespace

void EditLog(RunState& st) {
  if (st.log.Count() == 0 || !LogCanBeChanged(st)) return;
  auto& s = st.screen();
  ClearRegion(s, layout::kEditorMark);
  ListView view{static_cast<long>(st.log.Count()) - kLastRow, kLastRow};
  const int cursor = st.entry.FieldCursor;
  std::size_t column = static_cast<std::size_t>(st.entry.ActiveField == 1 ? 16 + cursor : 37 + cursor);
  EditorSession session;
  while (!session.leave) {
    DrawList(st, view.top);
    const long drawn_top = view.top;
    bool redraw = false;
    while (!session.leave && !redraw && view.top == drawn_top)
      redraw = EditOneLine(st, session, view, column);
  }
  ClearRegion(s, layout::kEditorMarkCleared);
  if (session.log_changed) {
    std::optional<Qso> last = RewriteLog(st);
    if (st.settings.Mode == LoggingMode::Operating) {
      st.operating.ShownHour = st.operating.ShownMinute = kRedrawClock;
    } else if (last) {
      st.datetime.LastQsoHour = last->hour;
      st.datetime.LastQsoMinute = last->minute;
    }
    DrawScoreTable(st);
  }
  ShowRecentQsos(st);
  SetEntryLineColours(s);
  if (session.newest_deleted) StepSerialAfterLogChange(st, -1);
}

void ClearEditRefusal(RunState& st) {
  if (!st.logging.RefusalShown) return;
  st.logging.RefusalShown = false;
  auto& s = st.screen();
  if (st.settings.OperatingMode == kCw) {
    ClearRegion(s, layout::kStatusLineCw);
    ShowHalfBaudLabel(st);
  } else {
    ClearRegion(s, layout::kStatusLineSsb);
  }
  SetEntryLineColours(s);
}

void DeleteLastQso(RunState& st) {
  if (st.log.Count() == 0 || !LogCanBeChanged(st)) return;
  RemoveLastQso(st);
  st.screen().SetBackground(Blue);
  RewriteLog(st);
  st.operating.ShownMinute = kRedrawClock;
  ShowRewrittenLog(st);
  ChangeBand(st, kBandSame);
  StepSerialAfterLogChange(st, -1);
}

void UndeleteQso(RunState& st) {
  if (!st.log.UndeleteBuffer || !LogCanBeChanged(st)) return;
  if (!RestoreLastQso(st)) return;
  ClearRegion(st.screen(), layout::kUndeleteArea);
  RewriteLog(st);
  st.operating.ShownMinute = kRedrawClock;
  ShowRewrittenLog(st);
  ChangeBand(st, kBandSame);
  StepSerialAfterLogChange(st, +1);
}

}  // namespace zvk
