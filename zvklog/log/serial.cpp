#include "zvklog/log/serial.h"

namespace zvk {

void AdvanceSerial(Station& st, int step) {}
void AskFirstSerial(Station& st) {}

}  // namespace zvk
