/*
 * Lays one QSO out as fixed-column text, packed as a record or spaced as a list line, with points
 * and multiplier at the end only when the QSO has a score.
 */
#include "zvklog/model/qso.h"

#include "common/text.h"
#include "zvklog/model/bands.h"

namespace zvk {
namespace {

// A band outside 1 to kBandCount gives three blanks, so the table is not read out of range and the
// later columns keep their places.
std::string BandName(int band) { return band >= 1 && band <= kBandCount ? kBandTableName[band] : "   "; }
std::string ModeText(int mode) { return mode == kCw || mode == kSsb ? kModeText[mode] : "  "; }

}  // namespace

std::string RecordText(const Qso& q) {
  std::string record;
  record.reserve(kRecordLength);
  record += Field(q.date, 10);
  record += BandName(q.band);
  record += ModeText(q.mode);
  record += Field(q.hour, 2);
  record += Field(q.minute, 2);
  record += Field(q.call, 11);
  record += Field(q.sent, 8);
  record += Field(q.received, 8);
  if (q.score) {
    record += Field(q.score->PointsText, 2);
    record += Field(q.score->MultText, 4);
  }
  return record;
}

std::string QsoListLine(const Qso& q) {
  std::string line;
  line.reserve(54);
  line += BandName(q.band) + " ";
  line += ModeText(q.mode) + " ";
  line += Field(q.hour, 2) + ":" + Field(q.minute, 2) + "    ";
  line += Field(q.call, 11) + " ";
  line += Field(q.sent, 8) + " ";
  line += Field(q.received, 8) + "  ";
  if (q.score) {
    line += Field(q.score->PointsText, 2) + " ";
    line += Field(q.score->MultText, 4);
  } else {
    // The line stands at 47 characters here; this blank makes the 48 of an unscored line.
    line += " ";
  }
  return line;
}

}  // namespace zvk
