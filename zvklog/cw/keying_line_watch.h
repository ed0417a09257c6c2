#pragma once
// A keying port lost while keying (a device that failed, a USB adapter
// pulled out) is tried again at each message and every few seconds while the
// operator waits; meanwhile "KEY?" stands in the top row, and nothing is
// keyed or sounded as if it were.
#include <string>

#include "zvklog/model/run_state.h"

namespace zvk {

// At the start of a message: a lost port tried again once everything queued
// has been keyed. Empty when the line is usable, else why not.
std::string TryKeyingLineAgain(RunState& st);
// While the operator waits: a lost port tried again every few seconds, and
// the mark following the line.
void WatchKeyingLine(RunState& st);
// The mark as the line stands (also after a screen that covered the top row).
void ShowKeyingMark(RunState& st);

}  // namespace zvk
