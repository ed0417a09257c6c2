/*
 * Looks up the code in LastKey in a table of handlers, which edit the active entry field, flip a
 * switch, stop the keyer or queue a request. Call and exchange share one cursor, FieldCursor,
 * which counts from 1 and may stand one past the last character, so each change of field must set
 * it anew. Edits also keep two flags: CallChanged marks a touched call, and AutoFillExchange says
 * whether SwitchField may still fill in a known exchange. InitCharHandlers has to run before the
 * first lookup.
 */
#include "zvklog/entry/char_handlers.h"

#include <chrono>

#include "common/text.h"
#include "screen/helpers.h"
#include "zvklog/cw/transmit_display.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/entry/typing_check.h"
#include "zvklog/scoring/scoring.h"

namespace zvk {
namespace {

constexpr int kQueueFullHertz = 330;
constexpr std::chrono::milliseconds kQueueFull{30};

bool InCallField(const RunState& st) { return st.entry.ActiveField == 1; }

std::string& ActiveText(RunState& st) {
  return InCallField(st) ? st.entry.CallField : st.entry.ExchangeField;
}

std::string KeyText(const RunState& st) {
  return std::string(1, static_cast<char>(st.entry.LastKey.ch));
}

void InsertIntoCallField(RunState& st) {
  EntryState& e = st.entry;
  // The cursor can reach kCallFieldMax + 1 after the last free position is typed; from there a
  // further character is dropped and the cursor stays.
  if (e.FieldCursor > static_cast<int>(kCallFieldMax)) return;
  Insert(KeyText(st), e.CallField, e.FieldCursor, kCallFieldMax);
  ++e.FieldCursor;
  RewriteActiveField(st);
  e.CallChanged = true;
}

void InsertIntoExchangeField(RunState& st, std::string_view text, int cursor_after) {
  EntryState& e = st.entry;
  Insert(text, e.ExchangeField, e.FieldCursor, kExchangeFieldMax);
  e.FieldCursor = cursor_after;
  RewriteActiveField(st);
  // Once the operator has typed here, SwitchField must not put the known exchange in, even if the
  // field is emptied again.
  e.AutoFillExchange = false;
}

// Digits and "?": into whichever field is active.
void InsertAnyField(RunState& st) {
  EntryState& e = st.entry;
  if (InCallField(st)) {
    InsertIntoCallField(st);
  } else if (e.FieldCursor <= static_cast<int>(kExchangeFieldMax)) {
    InsertIntoExchangeField(st, KeyText(st), e.FieldCursor + 1);
  }
}

// Letters and "/": the call-sign field only.
void InsertCallChar(RunState& st) {
  if (InCallField(st)) InsertIntoCallField(st);
}

// Z: a letter of the call, or the member prefix at the start of the exchange.
void InsertPrefixLetter(RunState& st) {
  if (InCallField(st)) {
    InsertIntoCallField(st);
  } else if (st.entry.FieldCursor == 1) {
    // The prefix has four characters, so the cursor goes to 5, ready for what follows it. Anywhere
    // but at column 1 of the exchange, Z does nothing.
    InsertIntoExchangeField(st, "ZVK-", 5);
  }
}

void ToggleShowMult(RunState& st) { st.scoring.ShowMult = !st.scoring.ShowMult; }

void ToggleSideTone(RunState& st) {
  if (st.settings.OperatingMode == kCw) st.keyer.SideToneOn = !st.keyer.SideToneOn;
}

void StopKey(RunState& st) {
  st.keyer.StopSending = true;
  st.keyer.RequestQueue.clear();
  // The element being keyed ends, the side tone with it.
  st.platform().transmitter.StopAfterElement();
}

std::uint8_t RequestOfKey(std::uint8_t ch) {
  switch (ch) {
    case 13: return kEnterRequest;
    case '+': case '=': return kTuAndLogSlot;
    case '-': case '_': return kTuToSearchSlot;
    case '\\': return kRepeatSlowerSlot;
    case '`': return kBackquoteSlot;
    case '"': case '\'': return kDoubleQuoteRequest;
    // 0 means no request, and QueueRequest drops it.
    default: return 0;
  }
}

void QueueKeyRequest(RunState& st) { QueueRequest(st, RequestOfKey(st.entry.LastKey.ch)); }

}  // namespace

void InitCharHandlers(RunState& st) {
  auto& table = st.entry.CharHandlerTable;
  table.fill(nullptr);
  table[3] = ToggleShowMult;
  table[8] = DeleteBeforeCursor;
  table[9] = SwitchField;
  table[32] = SwitchField;
  table[19] = ToggleSideTone;
  table[27] = StopKey;
  // Each character listed here needs its case in RequestOfKey, otherwise its key is silently
  // ignored.
  for (char ch : std::string_view("\r\"'+=-_\\`")) table[static_cast<std::uint8_t>(ch)] = QueueKeyRequest;
  table['/'] = InsertCallChar;
  for (int ch = '0'; ch <= '9'; ++ch) table[ch] = InsertAnyField;
  table['?'] = InsertAnyField;
  // Only capitals get a handler, so LastKey must already be in upper case; a small letter would
  // find a null entry and do nothing.
  for (int ch = 'A'; ch <= 'Y'; ++ch) table[ch] = InsertCallChar;
  table['Z'] = InsertPrefixLetter;
}

void RunCharHandler(RunState& st) {
  if (CharHandler handler = st.entry.CharHandlerTable[st.entry.LastKey.ch]) handler(st);
}

void QueueRequest(RunState& st, std::uint8_t code) {
  if (code == 0) return;
  if (st.keyer.RequestQueue.size() < kRequestQueueMax) {
    st.keyer.RequestQueue.push_back(code);
    ShowRequestQueue(st);
  } else {
    // The first ten stay queued; the display and a short low tone say that
    // this one was not taken.
    ShowRequestQueue(st, /*refused=*/true);
    ui::Beep(st.ui, kQueueFullHertz, kQueueFull);
  }
}

void RewriteActiveField(RunState& st) {
  auto& s = st.screen();
  SetEntryLineColours(s);
  if (InCallField(st)) {
    SelectCallField(s, true);
  } else {
    SelectExchangeField(s, true);
  }
  s.Write(ActiveText(st));
  s.GotoXY(st.entry.FieldCursor, 1);
}

void SwitchField(RunState& st) {
  EntryState& e = st.entry;
  auto& s = st.screen();
  if (InCallField(st)) {
    e.ActiveField = 2;
    if (st.operating.KnownExchangeFound) {
      if (st.scoring.ShowMult) ShowNeededMults(st, st.operating.KnownMemberNumber);
      // The text comparison turns away an empty known exchange and a single blank. Anything
      // already in the field is kept.
      if (e.AutoFillExchange && st.operating.KnownExchange > " " && e.ExchangeField.empty())
        e.ExchangeField = Cut(st.operating.KnownExchange, kExchangeFieldMax);
    }
    SetEntryLineColours(s);
    SelectExchangeField(s, false);
    s.Write(e.ExchangeField);
    e.FieldCursor = static_cast<int>(e.ExchangeField.size()) + 1;
  } else {
    e.ActiveField = 1;
    e.FieldCursor = static_cast<int>(e.CallField.size()) + 1;
  }
  PlaceCursor(st);
}

// The cursor stands after the character to delete, so it steps back first: with "DL1" and cursor 4
// it becomes 3 and the "1" goes. At column 1 of the exchange the key returns to the end of the
// call and allows the automatic fill again; at column 1 of the call it changes nothing.
void DeleteBeforeCursor(RunState& st) {
  EntryState& e = st.entry;
  if (e.FieldCursor > 1) {
    --e.FieldCursor;
    Delete(ActiveText(st), e.FieldCursor, 1);
    RewriteActiveField(st);
    if (InCallField(st)) {
      e.CallChanged = true;
      CheckTypedCall(st);
    } else {
      e.AutoFillExchange = false;
    }
  } else if (!InCallField(st)) {
    e.ActiveField = 1;
    e.FieldCursor = static_cast<int>(e.CallField.size()) + 1;
    e.AutoFillExchange = true;
  }
  PlaceCursor(st);
}

bool EditActiveField(RunState& st, Key key, bool sending) {
  EntryState& e = st.entry;
  // Taken before any edit; the cursor's range is 1 to length + 1.
  const int length = static_cast<int>(ActiveText(st).size());
  if (key == Key::Home) {
    e.FieldCursor = 1;
  } else if (key == Key::End) {
    e.FieldCursor = length + 1;
  } else if (key == Key::Left) {
    if (e.FieldCursor > 1) --e.FieldCursor;
  } else if (key == Key::Right) {
    if (e.FieldCursor <= length) ++e.FieldCursor;
  } else if (key == Key::Del) {
    const bool deletes = e.FieldCursor <= length;
    Delete(ActiveText(st), e.FieldCursor, 1);
    RewriteActiveField(st);
    if (!InCallField(st)) {
      // Del past the last character removes nothing, so it must not count as an edit that bars the
      // automatic fill.
      if (deletes) e.AutoFillExchange = false;
    } else if (sending) {
      e.CallChanged = true;
    } else {
      CheckTypedCall(st);
    }
  } else {
    return false;
  }
  PlaceCursor(st);
  return true;
}

}  // namespace zvk
