/*
 * Steps the band setting, redraws its field, marks the QSO for restart and then has the radio
 * tuned, which reads the setting just stored.
 */
#include "zvklog/rig/band_choice.h"

#include "screen/helpers.h"
#include "zvklog/model/bands.h"
#include "zvklog/rig/rig_follow.h"
#include "zvklog/screens/operating_layout.h"

namespace zvk {

void ChangeBand(RunState& st, BandDirection direction) {
  int& band = st.settings.Band;
  // Bands count from 1: up from 6 gives 1, down from 1 gives 6. kBandSame passes by both tests but
  // still restarts and retunes.
  if (direction == kBandUp) band = band >= kBandCount ? 1 : band + 1;
  if (direction == kBandDown) band = band <= 1 ? kBandCount : band - 1;
  screen::WriteAt(st.screen(), operating_layout::kBandField, kBandTableName[band]);
  st.operating.EndCode = kQsoRestart;
  TuneRigToBand(st);
}

}  // namespace zvk
