#include "zvklog/datetime/date_time_entry.h"

#include "common/text.h"
#include "screen/helpers.h"
#include "screen/line_editor.h"
#include "zvklog/screens/operating_layout.h"
#include "zvklog/screens/status_area.h"

namespace zvk {
namespace {

using namespace screen;

constexpr int kDateColumn = 68;
constexpr int kDateRow = operating_layout::kStatusLine.rect.y1;
constexpr std::size_t kDateLength = 10;

bool IsHyphenPosition(std::size_t position) { return position == 5 || position == 8; }

// Digits overtype the date; Backspace and Left move over the hyphens
// without deleting, Esc ends the entry instead of clearing it.
const LineRules kDateRules = {
    .max_length = kDateLength,
    .overwrite = true,
    .esc_clears = false,
    .backspace_deletes = false,
    .accepts = [](std::uint8_t ch, std::size_t position) {
      return ch >= '0' && ch <= '9' && position <= kDateLength;
    },
    .skipped = IsHyphenPosition,
};

bool EndsDateEntry(Key key) {
  return key == Key::Enter || key == Key::Esc || key == Key::CtrlD || key == Key::AltQ ||
         key == Key::AltX;
}

// The cursor keys stop at the date's last digit, and Del changes nothing;
// everything else is the ordinary editing of the overtyped text.
void ApplyDateKey(Key key, std::string& date, std::size_t& cursor) {
  if (key == Key::End) {
    cursor = kDateLength;
  } else if (key == Key::Right && cursor >= kDateLength) {
  } else if (key != Key::Del) {
    ApplyLineKey(kDateRules, key, date, cursor);
  }
}

}  // namespace

std::string ContestDateText(const platform::UtcDateTime& now) {
  std::string year = std::to_string(now.year);
  if (!year.empty() && year[0] == '1') year = "20" + Copy(year, 3, 2);
  return Cut(year + "-" + ZeroPad(now.month, 2) + "-" + ZeroPad(now.day, 2), 10);
}

void ReadSystemDate(RunState& st) {
  st.datetime.ContestDate = ContestDateText(st.platform().clock.NowUtc());
}

void EnterDate(RunState& st) {
  auto& s = st.screen();
  std::string& date = st.datetime.ContestDate;
  date = Field(date, kDateLength);
  using namespace operating_layout;
  ClearRegion(s, kStatusNote);
  WriteAtPosition(s, kDateColumn, kStatusNote.rect.y1, "year-mm-dd");
  const Region date_line = kStatusLine.In(Red, White);
  ClearRegion(s, date_line);
  WriteAtPosition(s, date_line.rect.x1, kDateRow, "  Date:");
  std::size_t cursor = 9;  // the day's first digit
  // One column past the date holds the cursor once the last digit is typed.
  const LineField field{kDateRow, kDateColumn, kDateColumn + static_cast<int>(kDateLength),
                        date_line.background, date_line.text};
  for (;;) {
    DrawLine(s, field, date, cursor);
    const Key key = UpCase(ui::ReadKey(st.ui));
    if (EndsDateEntry(key)) break;
    ApplyDateKey(key, date, cursor);
  }
  ClearStatusArea(st, st.settings.OperatingMode);
}

}  // namespace zvk
