/*
 * Moves the typed call and exchange, with cursor, active field and auto-fill flag, between the
 * live entry and two optional places in the operating state: EndedQso while the closing message
 * goes out, NextQso for what was typed meanwhile. A parked record is emptied as it is taken back,
 * so a second take does nothing. CallChanged and LastKey are not parked.
 */
#include "zvklog/entry/ended_qso.h"

#include <utility>

#include "zvklog/entry/char_handlers.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/entry/typing_check.h"

namespace zvk {
namespace {

TypedQso TakeFields(EntryState& e) {
  TypedQso q{std::exchange(e.CallField, {}), std::exchange(e.ExchangeField, {}), e.ActiveField,
             e.FieldCursor, e.AutoFillExchange};
  e.ActiveField = 1;
  e.FieldCursor = 1;
  e.AutoFillExchange = true;
  return q;
}

void PutFields(EntryState& e, TypedQso q) {
  e.CallField = std::move(q.call);
  e.ExchangeField = std::move(q.exchange);
  e.ActiveField = q.active_field;
  e.FieldCursor = q.cursor;
  e.AutoFillExchange = q.auto_fill_exchange;
}

void WriteFields(RunState& st) {
  auto& s = st.screen();
  SetEntryLineColours(s);
  SelectExchangeField(s, true);
  s.Write(st.entry.ExchangeField);
  SelectCallField(s, true);
  s.Write(st.entry.CallField);
}

// Both fields written again, the typing check run on the call, the cursor
// back in the active field.
void RedrawFields(RunState& st) {
  WriteFields(st);
  CheckTypedCall(st);
  PlaceCursor(st);
}

}  // namespace

void SetEndedQsoAside(RunState& st) {
  st.operating.EndedQso = TakeFields(st.entry);
  RedrawFields(st);
}

void TakeBackEndedQso(RunState& st) {
  if (!st.operating.EndedQso) return;
  PutFields(st.entry, *std::exchange(st.operating.EndedQso, std::nullopt));
  RedrawFields(st);
}

void RestoreEndedQsoForStoring(RunState& st) {
  if (!st.operating.EndedQso) return;
  // The order counts: the next caller's fields have to be taken out first, because PutFields then
  // overwrites them with the ended QSO.
  st.operating.NextQso = TakeFields(st.entry);
  PutFields(st.entry, *std::exchange(st.operating.EndedQso, std::nullopt));
}

void TakeTypedNextQso(RunState& st) {
  if (!st.operating.NextQso) return;
  PutFields(st.entry, *std::exchange(st.operating.NextQso, std::nullopt));
  WriteFields(st);
}

}  // namespace zvk
