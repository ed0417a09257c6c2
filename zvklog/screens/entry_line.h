#pragma once
// The entry line's fields and colours, and the function-key bar below it.
#include "screen/text_screen.h"

namespace zvk {

struct RunState;

// The entry line's field windows on row 21; cleared to the current colours
// when clear is true. Only the window changes.
void SelectCallField(screen::TextScreen& s, bool clear);
void SelectSentField(screen::TextScreen& s, bool clear);
void SelectExchangeField(screen::TextScreen& s, bool clear);

// Blue on light grey: the entry line's colours, which every screen that
// draws elsewhere sets again before the cursor returns to an entry field.
void SetEntryLineColours(screen::TextScreen& s);

// Makes the active field's window current and puts the cursor at FieldCursor.
void PlaceCursor(RunState& st);

// The function-key bar on rows 23 to 25.
void DrawFunctionKeyBar(screen::TextScreen& s);

}  // namespace zvk
