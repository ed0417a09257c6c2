#pragma once
// Earlier QSOs of a call on the operating screen: the dupe warning's line
// and the list of Alt+D.
#include <string>
#include <string_view>

#include "zvklog/station.h"

namespace zvk {

inline constexpr const char* kEarlierQsoHeader = "Mc  MD  UT   Sent     Rcvd";
// One earlier QSO: band, mode, time, sent and received.
std::string EarlierQsoLine(const std::string& record);
// Characters pos to pos + count - 1 of a record, as Copy gives them, without a copy.
std::string_view RecordSlice(std::string_view record, std::size_t pos, std::size_t count);
// The earlier QSOs with the typed call (Alt+D).
void ListCallInLog(Station& st);

}  // namespace zvk
