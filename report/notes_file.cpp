/*
 * Cuts note lines into time, call and text by fixed columns, once the time in front has proved
 * valid.
 */
#include "report/notes_file.h"

#include "common/text.h"

namespace zvk::report {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Notes ParseNotes(const std::vector<std::string>& lines) {
  Notes notes;
  for (const auto& line : lines) {
    // The length is tested first, so the indexes after it stay inside the line.
    const bool timed = line.size() >= 6 && IsDigit(line[0]) && IsDigit(line[1]) && line[2] == ':' &&
                       IsDigit(line[3]) && IsDigit(line[4]);
    const int hour = timed ? (line[0] - '0') * 10 + (line[1] - '0') : 0;
    const int minute = timed ? (line[3] - '0') * 10 + (line[4] - '0') : 0;
    if (!timed || hour > 23 || minute > 59) {
      // Blank lines are passed over without being counted as skipped.
      if (!TrimBlanks(line).empty()) ++notes.skipped_lines;
      continue;
    }
    Note note;
    note.minute_of_day = hour * 60 + minute;
    note.time = line.substr(0, 5);
    // Copy counts columns from 1: the call fills columns 7 to 17 and the text starts at 18.
    note.call = TrimBlanks(Copy(line, 7, 11));
    note.text = WithoutTrailingBlanks(Copy(line, 18, line.size()));
    notes.notes.push_back(std::move(note));
  }
  return notes;
}

}  // namespace zvk::report
