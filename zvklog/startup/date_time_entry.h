#pragma once
// The contest date and the QSO times.
#include "zvklog/station.h"

namespace zvk {

void ReadSystemDate(Station& st);
void EnterDate(Station& st);

}  // namespace zvk
