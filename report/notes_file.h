#pragma once
// The operator's notes beside the log (base name and ".NOT"): one line per
// note, "HH:MM", a blank, the call being worked in 11 columns, the note.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zvk::report {

struct Note {
  int minute_of_day = 0;  // 0 to 1439
  std::string time;       // "HH:MM"
  std::string call;       // without blanks; may be empty
  std::string text;
};

struct Notes {
  std::vector<Note> notes;  // in the file's order
  std::size_t skipped_lines = 0;  // lines that are no note
};

// The notes of the lines; a line without a valid time in front is skipped.
Notes ParseNotes(const std::vector<std::string>& lines);

}  // namespace zvk::report
