#pragma once
// The Cabrillo QSO line parser: a QSO line is read by fields separated by
// blanks, not by columns, so that logs of other programs convert too.
#include <cstddef>
#include <string>
#include <string_view>

#include "cabadif/cabadif.h"

namespace zvk::cabadif {

// Longest log line read; the rest of a longer line is skipped.
inline constexpr std::size_t kMaxLogLine = 124;
// QSO lines of this length or shorter are not converted.
inline constexpr std::size_t kShortestQsoLine = 56;

// The ten fields of one QSO record, in record text order.
struct QsoFields {
  std::string call;       // at most 15 characters
  std::string date;       // 8, digits and letters only
  std::string time;       // 4
  std::string frequency;  // 5, kilohertz as written in the log
  std::string band;       // 4
  std::string mode;       // "CW", "SSB", "RTTY" or "UNKNOWN"
  std::string report;     // "599", or "59" for SSB
  std::string sent;       // 7
  std::string received;   // 7
  std::string qth;        // 7, may be empty
  bool operator==(const QsoFields&) const = default;
};

// Bytes that no ADIF text may hold: those below 32, and 127.
bool IsControlChar(char c);

// A QSO line ready for the parser: "QSO:" removed, every "-" removed, every
// run of blanks made one blank, and one blank appended.
std::string CleanQsoLine(std::string_view line);

// Removes the characters up to the first blank and the blanks after them
// (the whole line when it has no blank).
void DropField(std::string_view& line);

// The band of a frequency text in kilohertz ("14000" gives "20m"); empty for
// a frequency of no band.
std::string AdifBandName(std::string_view frequency);

// The record text: the ten fields, each followed by one blank.
inline constexpr std::size_t kMaxRecordText = 78;
std::string RecordText(const QsoFields& fields);
// The fields back from a record text.
QsoFields SplitRecordText(std::string_view text);

// Parses a cleaned QSO line as record number conversion.record_count and
// appends its record text.
void ParseCabrilloLine(Conversion& conversion, std::string_view line);

}  // namespace zvk::cabadif
