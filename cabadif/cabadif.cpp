#include "cabadif/cabadif.h"

#include "common/exits.h"
#include "screen/helpers.h"

namespace zvk::cabadif {

void RunCabadif(Converter& c) {
  screen::ResetScreen(c.ui.screen);
  EndProgram(0);
}

}  // namespace zvk::cabadif
