/*
 * Brings the log file and the score back in step with memory after a QSO was changed. Records are
 * scored in log order and written to a new file that replaces the old one. LogCanBeChanged has to
 * be asked first, since the new file's QSOs come from memory alone.
 */
#include "zvklog/log/log_rewrite.h"

#include "common/text.h"
#include "screen/helpers.h"
#include "screen/region.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/screens/log_editor_layout.h"
#include "zvklog/log/log_file.h"
#include "zvklog/log/qso_line.h"
#include "zvklog/model/qso_log.h"
#include "zvklog/scoring/scoring.h"

namespace zvk {
using namespace screen;
namespace layout = log_editor_layout;

std::optional<Qso> RewriteLog(RunState& st, const RebuildObserver& observe) {
  auto& s = st.screen();
  ClearRegion(s, layout::kRewriteArea);
  WriteAtPosition(s, layout::kRewriteNotice, "Rewriting Log:      QSOs");
  const Rect count = layout::kRewriteCount;
  s.SetWindow(count.x1, count.y1, count.x2, count.y2);

  // The score must start empty here, or the QSOs scored below would count on top of their old
  // results.
  ResetScore(st);
  WriteLogDurably(
      st,
      [&](TextFileWriter& writer) {
        for (std::size_t n = 1; n <= st.log.Count(); ++n) {
          // A copy: the exchange normalised for the file line does not reach the record, which
          // gets the score alone.
          Qso q = st.log.At(n);
          q.received = WithoutTrailingBlanks(q.received);
          ScoreForLog(st, q, /*live=*/false);
          writer.WriteLine(BuildQsoLine(st.settings.OwnCall, q));
          SetRecordScore(st, n, *q.score);
          s.WriteLine(PadLeft(std::to_string(n), 4));
        }
      },
      observe);
  if (st.log.Count() == 0) return std::nullopt;
  const Qso& last = st.log.At(st.log.Count());
  st.logging.LastLoggedCall = last.call;
  st.logging.LastLoggedSent = last.sent;
  return last;
}

bool LogCanBeChanged(RunState& st) {
  if (st.log.HoldsWholeLog()) return true;
  auto& s = st.screen();
  ClearRegion(s, layout::kRefusal);
  s.Write(" Log too long for");
  s.NewLine();
  s.Write(" memory: not changed");
  SetEntryLineColours(s);
  ui::Beep(st.ui, 880, std::chrono::milliseconds(200));
  return false;
}

}  // namespace zvk
