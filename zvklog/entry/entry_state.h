#pragma once
#include <cstdint>
#include <string>

#include "common/key.h"

namespace zvk {

inline constexpr std::size_t kCallFieldMax = 11;
inline constexpr std::size_t kExchangeFieldMax = 8;

// The two entry fields of the QSO being entered.
struct EntryState {
  std::string CallField;
  std::string ExchangeField;
  int ActiveField = 1;  // 1 call sign, 2 exchange
  int FieldCursor = 1;
  bool CallChanged = false;
  bool AutoFillExchange = true;
  Key LastKey;
};

}  // namespace zvk
