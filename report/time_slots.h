#pragma once
// The time axis of the charts: slots of a fixed length (an hour, ten
// minutes) along the times of the QSOs, and the best window of them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zvk::report {

struct TimeSlots {
  std::int64_t length = 60;          // minutes
  std::vector<std::int64_t> starts;  // ascending, each a multiple of length
  bool contiguous = true;            // every slot from the first to the last

  // The slot that holds the minute; none when no slot does.
  std::optional<std::size_t> IndexOf(std::int64_t minute) const;
  // Where the minute stands along the slots, in slots: the slot's index and
  // the part of it gone by; a minute between two slots stands at the later one.
  double Position(std::int64_t minute) const;
};

// The slots of the minutes (ascending): every slot from the first minute's
// to the last's while they are at most max_contiguous, else only the slots
// that hold a minute (a log of dates far apart stays a chart of its QSOs).
TimeSlots MakeTimeSlots(const std::vector<std::int64_t>& minutes, std::int64_t length,
                        std::size_t max_contiguous);

// The window of `length` minutes, starting at a QSO, that holds the most
// QSOs; the earliest of equals. None without QSOs.
struct BestWindow {
  std::int64_t start = 0;
  std::size_t qsos = 0;
};
std::optional<BestWindow> BestWindowOf(const std::vector<std::int64_t>& minutes, std::int64_t length);

// "2026-12-30 14:05" of minutes since 1970.
std::string DateTimeText(std::int64_t minute);

}  // namespace zvk::report
