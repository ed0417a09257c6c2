#pragma once
// The lengths and capacities that more than one state record is sized by,
// so that a record takes them from here rather than from another record.
#include <cstddef>
#include <cstdint>

namespace zvk {

// The entry line's call and exchange fields.
inline constexpr std::size_t kCallFieldMax = 11;
inline constexpr std::size_t kExchangeFieldMax = 8;

// The most QSOs the in-memory log holds.
inline constexpr std::uint16_t kMaxQsoCapacity = 3000;

// Operating modes by index: 1 CW, 2 SSB ("PH" in the log).
inline constexpr int kCw = 1;
inline constexpr int kSsb = 2;

}  // namespace zvk
