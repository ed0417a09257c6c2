#pragma once
// The cursor and deletion keys shared by the programs' one-line input fields.
#include <cstddef>
#include <string>

#include "common/key.h"

namespace zvk {

// Backspace, Del, Home, End, Left and Right on a text with the cursor c
// (1-based); false for any other key.
bool EditLineKey(Key key, std::string& text, std::size_t& c);

}  // namespace zvk
