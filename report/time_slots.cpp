/*
 * Groups ascending minute counts into slots of a fixed length and finds the busiest window among
 * them. MakeTimeSlots fixes the slot starts, and IndexOf and Position then search them with the
 * same rounding, so a minute used to build the slots is found again.
 */
#include "report/time_slots.h"

#include <algorithm>
#include <cstdio>

namespace zvk::report {
namespace {

// Rounds down to a multiple of length, also below zero.
std::int64_t SlotStart(std::int64_t minute, std::int64_t length) {
  // In C++ the remainder takes the sign of the dividend: for minute -10 and length 60 it is -10,
  // raised to 50, which gives the slot start -60.
  const std::int64_t r = minute % length;
  return minute - (r < 0 ? r + length : r);
}

}  // namespace

std::optional<std::size_t> TimeSlots::IndexOf(std::int64_t minute) const {
  const std::int64_t start = SlotStart(minute, length);
  // The binary search relies on starts being ascending.
  auto it = std::lower_bound(starts.begin(), starts.end(), start);
  if (it == starts.end() || *it != start) return std::nullopt;
  return static_cast<std::size_t>(it - starts.begin());
}

double TimeSlots::Position(std::int64_t minute) const {
  const std::int64_t start = SlotStart(minute, length);
  auto it = std::lower_bound(starts.begin(), starts.end(), start);
  const auto index = static_cast<double>(it - starts.begin());
  // In a gap, or past the last slot, there is no part to add: the index is already that of the
  // next slot, or the number of slots.
  if (it == starts.end() || *it != start) return index;
  return index + static_cast<double>(minute - start) / static_cast<double>(length);
}

TimeSlots MakeTimeSlots(const std::vector<std::int64_t>& minutes, std::int64_t length,
                        std::size_t max_contiguous) {
  TimeSlots slots;
  slots.length = length;
  if (minutes.empty()) return slots;
  const std::int64_t first = SlotStart(minutes.front(), length);
  const std::int64_t last = SlotStart(minutes.back(), length);
  // The number of slots is this difference plus one, hence the strict comparison: with a maximum
  // of 72, a difference of 71 still passes.
  if ((last - first) / length < static_cast<std::int64_t>(max_contiguous)) {
    for (std::int64_t start = first; start <= last; start += length) slots.starts.push_back(start);
    return slots;
  }
  slots.contiguous = false;
  for (std::int64_t minute : minutes) {
    const std::int64_t start = SlotStart(minute, length);
    // As the minutes ascend, equal starts are neighbours, and comparing with the last one is
    // enough to avoid duplicates.
    if (slots.starts.empty() || slots.starts.back() != start) slots.starts.push_back(start);
  }
  return slots;
}

std::optional<BestWindow> BestWindowOf(const std::vector<std::int64_t>& minutes, std::int64_t length) {
  if (minutes.empty()) return std::nullopt;
  BestWindow best{minutes.front(), 0};
  // One past the window's last QSO. It only moves forward as begin advances, so the whole search
  // is linear; this needs ascending minutes.
  std::size_t end = 0;
  for (std::size_t begin = 0; begin < minutes.size(); ++begin) {
    // The first of equal minutes has already counted the others.
    if (begin > 0 && minutes[begin] == minutes[begin - 1]) continue;
    while (end < minutes.size() && minutes[end] < minutes[begin] + length) ++end;
    // Strictly greater keeps the earliest window: for 0, 10, 65 and length 60, the windows at 0
    // and 10 both hold two, and 0 stays.
    if (end - begin > best.qsos) best = {minutes[begin], end - begin};
  }
  return best;
}

std::string DateTimeText(std::int64_t minute) {
  std::int64_t days = minute / 1440, in_day = minute % 1440;
  // Minute -1 becomes 23:59 of the day before.
  if (in_day < 0) {
    in_day += 1440;
    --days;
  }
  // The civil date of a day count (the inverse of the days-from-civil rule).
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t day_of_era = days - era * 146097;
  const std::int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const std::int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const std::int64_t mp = (5 * day_of_year + 2) / 153;
  const std::int64_t day = day_of_year - (153 * mp + 2) / 5 + 1;
  // mp counts months from March as 0, so 10 and 11 are January and February, which the next line
  // moves into the following year.
  const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t year = year_of_era + era * 400 + (month <= 2);
  char text[120];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld", static_cast<long long>(year),
                static_cast<long long>(month), static_cast<long long>(day), static_cast<long long>(in_day / 60),
                static_cast<long long>(in_day % 60));
  return text;
}

}  // namespace zvk::report
