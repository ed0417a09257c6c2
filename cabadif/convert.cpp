#include "cabadif/convert.h"

#include <charconv>
#include <chrono>
#include <string>

#include "cabadif/adif_writer.h"
#include "cabadif/cabrillo_line.h"
#include "common/exits.h"
#include "common/text.h"
#include "common/text_file.h"
#include "screen/helpers.h"

namespace zvk::cabadif {
namespace {

using namespace std::chrono_literals;

// One line of the log: contest names go to the file at once, the first QSO
// line closes the header, every long enough QSO line becomes a record while
// the list has room. cleaned is the buffer the QSO line is cleaned and
// parsed in.
void TakeLogLine(Converter& c, std::string& out, std::string_view line, std::string& cleaned) {
  Conversion& conversion = c.conversion;
  if (line.starts_with("CONTEST") || line.starts_with("Contest")) {
    auto colon = line.find(':');
    if (colon != std::string_view::npos) WriteContestLine(out, Copy(line, colon + 3, 42));
  }
  if (!line.starts_with("QSO:")) return;
  if (conversion.header_open) {
    WriteAdifHeaderEnd(out, c.file.input_file_name);
    conversion.header_open = false;
  }
  if (line.size() < kShortestQsoLine) return;
  if (conversion.records.size() >= Conversion::kMaxRecords) {
    ++conversion.lines_past_capacity;
    return;
  }
  ++conversion.record_count;
  CleanQsoLine(line, cleaned);
  WriteAdifRecord(conversion.record_lines, ParseCabrilloLineInPlace(conversion, cleaned));
}

// The record counter, right-aligned in 4 characters, and a line end.
void ShowRecordNumber(screen::TextScreen& s, std::size_t number) {
  char digits[24];
  std::string_view text(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, number).ptr - digits));
  for (std::size_t n = text.size(); n < 4; ++n) s.WriteChar(' ');
  s.WriteLine(text);
}

// Waits for a key, or until 20 pauses of 40 ms have passed.
void PauseBriefly(ui::Ui& ui) {
  for (int i = 0; i < 20 && !ui::KeyPressed(ui); ++i) ui::Delay(ui, 40ms);
}

void ShowResult(Converter& c) {
  auto& s = c.ui.screen;
  const Conversion& conversion = c.conversion;
  if (conversion.record_count == 0) {
    screen::ClearWindow(s, 8, 6, 31, 8, screen::Red, screen::White);
    s.WriteLine(" Not \"Cabrillo\" format");
    s.Write(" or no QSO in the log!");
    ui::ReadKey(c.ui);
    return;
  }
  // Cleared first, so that no rest of the longer counter line stays beside it.
  screen::ClearWindow(s, 8, 6, 33, 7, screen::Blue, screen::White);
  s.Write("Output file: '" + c.file.base_name + ".ADI'");
  if (conversion.lines_past_capacity == 0) {
    PauseBriefly(c.ui);
    return;
  }
  screen::ClearWindow(s, 8, 8, 33, 9, screen::Red, screen::White);
  s.WriteLine(" Log has over " + std::to_string(Conversion::kMaxRecords) + " QSOs,");
  s.Write(" only " + std::to_string(Conversion::kMaxRecords) + " converted!");
  ui::ReadKey(c.ui);
}

}  // namespace

void ConvertLog(Converter& c) {
  auto& s = c.ui.screen;
  const auto& folder = c.ui.platform.folder;
  c.conversion = Conversion{};
  // Room for a full log's lines at once: grown step by step, the buffer
  // would be copied and its fresh pages touched again at every step.
  c.conversion.record_lines.reserve(Conversion::kMaxRecords * 300);
  {
    TextLineReader log(folder / c.file.input_file_name, kMaxLogLine);
    if (!log.IsOpen()) {
      // No line end after it: in a one-row window that would scroll it away.
      screen::ClearWindow(s, 8, 6, 33, 6, screen::Black, screen::LightGrey);
      s.Write(c.file.base_name + " log is not found");
      ui::Delay(c.ui, 1000ms);
      EndProgram(0);
    }
    screen::OpenWindow(s, 8, 6, 33, 6, screen::Blue, screen::White);
    s.Write("Reading log:      QSOs");

    AdifFile out(folder / c.file.output_file_name);
    WriteAdifHeader(out.Text());
    std::string line, cleaned;
    while (log.Next(line)) {
      TakeLogLine(c, out.Text(), line, cleaned);
      out.WriteWhenFull();  // a log of contest lines alone stays small in memory
    }

    // The counter stands in the gap of "Reading log:      QSOs".
    s.SetWindow(21, 6, 25, 7);
    for (std::size_t i = 0; i < c.conversion.records.size(); ++i) ShowRecordNumber(s, i + 1);
    out.Write(c.conversion.record_lines);
    out.Close();
  }
  ShowResult(c);
}

}  // namespace zvk::cabadif
