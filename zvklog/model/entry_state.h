#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "common/key.h"
#include "zvklog/model/record_limits.h"

namespace zvk {

struct RunState;

// What an ordinary character does: one handler per character code, none for
// the codes that do nothing.
using CharHandler = void (*)(RunState&);

// The two entry fields of the QSO being entered.
struct EntryState {
  std::string CallField;
  std::string ExchangeField;
  int ActiveField = 1;  // 1 call sign, 2 exchange
  int FieldCursor = 1;
  bool CallChanged = false;
  bool AutoFillExchange = true;
  Key LastKey;
  std::array<CharHandler, 256> CharHandlerTable{};
};

}  // namespace zvk
