/*
 * Runs the screen converter: AskForLog must come first, as ConvertLog opens the files it chose.
 */
#include "cabadif/cabadif.h"

#include "cabadif/convert.h"
#include "cabadif/file_choice.h"
#include "common/exits.h"
#include "screen/helpers.h"

namespace zvk::cabadif {

void RunCabadif(Converter& c) {
  AskForLog(c);
  ConvertLog(c);
  screen::ResetScreenAndEnd(c.ui.screen);
}

}  // namespace zvk::cabadif
