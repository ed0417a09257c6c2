#pragma once
// Earlier QSOs of a call on the operating screen: the dupe warning's line
// and the list of Alt+D.
#include <string>
#include <string_view>

#include "zvklog/model/run_state.h"

namespace zvk {

inline constexpr const char* kEarlierQsoHeader = "Mc  MD  UT   Sent     Rcvd";
// One earlier QSO: band, mode, time, sent and received.
std::string EarlierQsoLine(const Qso& q);
// The first length characters of a QSO's call (at most its 11), without a copy.
std::string_view CallPrefix(const Qso& q, std::size_t length);
// The earlier QSOs with the typed call (Alt+D).
void ListCallInLog(RunState& st);

}  // namespace zvk
