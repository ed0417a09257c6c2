#include "zvklog/log/serial.h"

#include "common/exits.h"
#include "common/text.h"
#include "screen/helpers.h"
#include "screen/line_editor.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/screens/setup_layout.h"

namespace zvk {

void AdvanceSerial(RunState& st, int step) {
  auto& settings = st.settings;
  if (!settings.IsMember) {
    int& counter = st.logging.SerialCounter;
    if (step > 0 && counter < kMaxSerial) ++counter;
    if (step < 0 && counter > 1) --counter;
    settings.SentNumber = Cut(ZeroPad(counter, 3), kSentNumberMax);
  }
  SelectSentField(st.screen(), /*clear=*/true);
  st.screen().Write(settings.SentNumber);
}

void StepSerialAfterLogChange(RunState& st, int step) { AdvanceSerial(st, st.net.Joined ? 0 : step); }

void AskFirstSerial(RunState& st) {
  auto& s = st.screen();
  auto& sent = st.settings.SentNumber;
  // SetupRow names the last line written (the Logging or CW Port choice,
  // or the read-back's count): the question takes the row below it.
  const int row = ++st.startup.SetupRow;
  screen::ClearRegion(s, setup_layout::DialogRow(row));
  s.Write("Sent Nr:");
  sent = "001";
  const screen::Region area = setup_layout::SerialField(row);
  screen::ClearRegion(s, area);
  // The text stands after the field's first blank.
  const screen::LineField field{row, area.rect.x1 + 1, area.rect.x2, area.background, area.text};
  screen::LineRules rules;
  rules.max_length = kSentNumberMax;
  rules.cursor_limit = 5;
  rules.upcase = true;
  rules.accepts = [](std::uint8_t ch, std::size_t) { return ch >= '0' && ch <= '9'; };
  std::size_t cursor = sent.size() + 1;
  screen::EditLine(s, ui::KeysOf(st.ui), field, rules, sent, cursor, [&](Key key) {
    if (key == Key::AltX) screen::ResetScreenAndEnd(s);
    return (key == Key::Enter || key == Key::CtrlEnter || key == Key::Tab || key == Key::Down) &&
           !sent.empty();
  });
  st.settings.MemberNumber.clear();
  sent = Cut(sent, 4);
  st.logging.SerialCounter = SerialValue(sent);
  st.logging.LastLoggedSent = sent;
  // The first QSO cycle steps the counter up once, so the number typed is the first one sent.
  if (st.logging.SerialCounter != 0) --st.logging.SerialCounter;
}

}  // namespace zvk
