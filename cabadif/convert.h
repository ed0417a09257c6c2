#pragma once
#include "cabadif/cabadif.h"

namespace zvk::cabadif {

// Reads the chosen log, writes the ADIF file and shows the result. Ends the
// program when the log cannot be read.
void ConvertLog(Converter& c);

}  // namespace zvk::cabadif
