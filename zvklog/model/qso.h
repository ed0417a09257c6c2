#pragma once
// One logged QSO as a value, and the one place that knows the columns of
// its in-memory record.
#include <cstddef>
#include <optional>
#include <string>

#include "zvklog/model/record_limits.h"

namespace zvk {

// What the scoring step gives a QSO.
struct QsoScore {
  std::string PointsText;  // 2 characters: " 2", " 5", "10", " -"
  std::string MultText;    // 4 characters
  bool operator==(const QsoScore&) const = default;
};

// The fields of one QSO, each padded to its width by whoever makes it.
struct Qso {
  std::string date;      // 10 characters, as "2003-04-26"
  int band = 1;          // 1 to 6
  int mode = kCw;        // kCw or kSsb
  std::string hour;      // 2 characters
  std::string minute;    // 2
  std::string call;      // 11, blank-padded
  std::string sent;      // 8, blank-padded
  std::string received;  // 8, normalised and blank-padded
  // Absent from a QSO that the editor changed or Undelete brought back,
  // until the log is scored again.
  std::optional<QsoScore> score;
  // The frequency text the QSO was logged with (the radio's, in kHz, or the
  // one its line held); the log line shows it where it fits the band.
  std::string frequency = {};
  // Where the station's shared log knows it: the position that logged it
  // and that position's sequence ("A/17"); empty while the position runs alone.
  std::string id = {};
  bool operator==(const Qso&) const = default;
};

inline constexpr std::size_t kRecordLength = 52;          // with the score columns
inline constexpr std::size_t kUnscoredRecordLength = 46;  // without them

// The record: date 1-10, band's score-table name 11-13, mode 14-15, hour
// 16-17, minute 18-19, call 20-30, sent 31-38, received 39-46, then points
// 47-48 and multiplier 49-52 when the QSO has its score.
std::string RecordText(const Qso& q);

// The list line of a QSO (band 1-3, mode 5-6, time 8-12, call 17-27, sent
// 29-36, received 38-45, points 48-49, multiplier 51-54): 54 characters,
// or 48 ending in three blanks without the score.
std::string QsoListLine(const Qso& q);

}  // namespace zvk
