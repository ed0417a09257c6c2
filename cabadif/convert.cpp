#include "cabadif/convert.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>

#include "cabadif/adif_writer.h"
#include "cabadif/cabadif_layout.h"
#include "cabadif/cabrillo_line.h"
#include "common/exits.h"
#include "common/text.h"
#include "common/text_file.h"
#include "screen/helpers.h"

namespace zvk::cabadif {
namespace {

using namespace std::chrono_literals;

// Log lines, and records, taken between two writes to the file: a log of
// contest lines alone stays small in memory.
constexpr std::size_t kLinesPerFlush = 4096;

// One line of the log: contest names go to the file at once, the first QSO
// line closes the header, every long enough QSO line becomes a record while
// the list has room.
void TakeLogLine(Conversion& conversion, std::string_view input_file_name, TextFileWriter& out,
                 std::string_view line) {
  if (line.starts_with("CONTEST") || line.starts_with("Contest")) {
    auto colon = line.find(':');
    if (colon != std::string_view::npos) WriteContestLine(out, Copy(line, colon + 3, 42));
  }
  if (!line.starts_with("QSO:")) return;
  if (conversion.header_open) {
    WriteAdifHeaderEnd(out, input_file_name);
    conversion.header_open = false;
  }
  if (line.size() < kShortestQsoLine) return;
  if (conversion.records.size() >= Conversion::kMaxRecords) {
    ++conversion.lines_past_capacity;
    return;
  }
  ++conversion.record_count;
  ParseCabrilloLine(conversion, CleanQsoLine(line));
}

// The whole ADIF file, each record counted in the gap of "Reading log:      QSOs".
void WriteAdifFile(Converter& c, TextLineReader& log, TextFileWriter& out) {
  auto& s = c.ui.screen;
  const screen::Rect& counter = layout::kRecordCounter;
  s.SetWindow(counter.x1, counter.y1, counter.x2, counter.y2);
  WriteAdif(c.conversion, c.file.input_file_name, log, out,
            [&s](std::size_t n) { s.WriteLine(PadLeft(std::to_string(n), 4)); });
}

void ShowResult(Converter& c) {
  auto& s = c.ui.screen;
  const Conversion& conversion = c.conversion;
  if (conversion.record_count == 0) {
    screen::ClearRegion(s, layout::kNoQsos);
    s.WriteLine(" Not \"Cabrillo\" format");
    s.Write(" or no QSO in the log!");
    ui::ReadKey(c.ui);
    return;
  }
  // Below "Reading log:" with the count, and cleared first: the counter's
  // line end may have left its last count there.
  screen::ClearRegion(s, layout::kOutputFile);
  s.Write("Output file: '" + c.file.base_name + ".ADI'");
  // Both stay until a key, so that they can be read.
  if (conversion.lines_past_capacity == 0) {
    ui::ReadKey(c.ui);
    return;
  }
  screen::ClearRegion(s, layout::kOverCapacity);
  s.WriteLine(" Log has over " + std::to_string(Conversion::kMaxRecords) + " QSOs,");
  s.Write(" only " + std::to_string(Conversion::kMaxRecords) + " converted!");
  ui::ReadKey(c.ui);
}

}  // namespace

void WriteAdif(Conversion& conversion, std::string_view input_file_name, TextLineReader& log,
               TextFileWriter& out, const std::function<void(std::size_t)>& before_record) {
  conversion = Conversion{};
  WriteAdifHeader(out);
  std::string line;
  for (std::size_t n = 1; log.Next(line); ++n) {
    TakeLogLine(conversion, input_file_name, out, line);
    if (n % kLinesPerFlush == 0) out.Flush();
  }
  const auto& records = conversion.records;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (before_record) before_record(i + 1);
    out.Write(AdifRecordLines(records[i]));
    if ((i + 1) % kLinesPerFlush == 0) out.Flush();
  }
}

void ConvertLog(Converter& c) {
  auto& s = c.ui.screen;
  const auto& folder = c.ui.platform.folder;
  c.conversion = Conversion{};
  {
    TextLineReader log(folder / c.file.input_file_name, kMaxLogLine);
    if (!log.IsOpen()) {
      // No line end after it: in a one-row window that would scroll it away.
      screen::ClearRegion(s, layout::kMessageLine.In(screen::Black, screen::LightGrey));
      s.Write(c.file.base_name + " log is not found");
      ui::Delay(c.ui, 1000ms);
      EndProgram(0);
    }
    const auto output = folder / c.file.output_file_name;
    // A folder where the ADIF file belongs can never be replaced: refused
    // before the log is read, as creating the file there would be.
    std::error_code ignored;
    if (std::filesystem::is_directory(output, ignored)) ThrowIoError("create", DisplayName(output), EISDIR);
    screen::OpenRegion(s, layout::kMessageLine);
    s.Write("Reading log:      QSOs");
    // An ADIF file there before stays whole until the new one is.
    FileReplacement adif(output);
    WriteAdifFile(c, log, adif.writer());
    adif.Commit();
  }
  ShowResult(c);
}

}  // namespace zvk::cabadif
