/*
 * Keeps the band and mode of the log and of the radio in step, both ways. Readings taken by
 * FollowRig update the stored reading, the last frequency of the contest band and, where they
 * differ, the band and mode settings; the tuning functions send those settings to the radio. Both
 * ways are open only while a radio is chosen and the logging mode is Operating. The frequencies
 * stored from readings later decide where TuneRigToBand goes, and the last reading feeds the log
 * line's text and the status.
 */
#include "zvklog/rig/rig_follow.h"

#include <array>

#include "common/text.h"
#include "screen/helpers.h"
#include "zvklog/screens/port_message.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/screens/operating_layout.h"

namespace zvk {
namespace {

using namespace screen;

struct BandEdges {
  std::int64_t low, high;
};
// Indexed by band number; the zero entry at index 0 stands for no band. Both edges belong to the
// band.
constexpr std::array<BandEdges, kBandCount + 1> kBandEdges{{{0, 0},
                                                           {1'800'000, 2'000'000},
                                                           {3'500'000, 4'000'000},
                                                           {7'000'000, 7'300'000},
                                                           {14'000'000, 14'350'000},
                                                           {21'000'000, 21'450'000},
                                                           {28'000'000, 29'700'000}}};

bool RigFollows(RunState& st) {
  return st.platform().rig.Chosen() && st.settings.Mode == LoggingMode::Operating;
}

// Whatever is not CW becomes SSB, so RigMode::Other has to be ruled out before the call.
int ModeOfRig(platform::RigMode mode) { return mode == platform::RigMode::Cw ? kCw : kSsb; }

platform::RigMode RigModeOf(int mode) { return mode == kCw ? platform::RigMode::Cw : platform::RigMode::Voice; }

// True when the reading changed the operating mode.
bool FollowReading(RunState& st, const platform::RigReading& reading) {
  // Stored even when the radio does not answer, since the status shows "RIG?" from it.
  st.rig.Reading = reading;
  if (!reading.answering) return false;
  const int band = ContestBandOf(reading.hertz);
  if (band != 0) {
    // Noted on every reading inside a band, not just on a change of band, so that a later return
    // finds the latest frequency.
    st.rig.BandHertz[band] = reading.hertz;
    if (band != st.settings.Band) {
      st.settings.Band = band;
      WriteAt(st.screen(), operating_layout::kBandField, kBandTableName[band]);
      // Set only when the band differs: tuning within a band leaves the current QSO alone.
      st.operating.EndCode = kQsoRestart;
    }
  }
  if (reading.mode != platform::RigMode::Other && ModeOfRig(reading.mode) != st.settings.OperatingMode) {
    st.settings.OperatingMode = ModeOfRig(reading.mode);
    return true;
  }
  return false;
}

}  // namespace

int ContestBandOf(std::int64_t hertz) {
  // 14'350'000 is still band 4, while 14'350'001 matches no entry and gives 0.
  for (int band = 1; band <= kBandCount; ++band)
    if (hertz >= kBandEdges[band].low && hertz <= kBandEdges[band].high) return band;
  return 0;
}

std::int64_t BandStartHertz(int band, int mode) {
  // Band 4 gives 14'025'000 in CW and 14'100'000 in SSB. The band must be 1 to kBandCount, as it
  // is not checked here.
  return kBandEdges[band].low + (mode == kCw ? 25'000 : 100'000);
}

void SetUpRig(RunState& st) {
  const std::string problem = st.platform().rig.TakeProblem();
  if (!problem.empty()) ShowPortMessage(st, problem);
}

RigChanges FollowRig(RunState& st) {
  // Taken in every mode: a change left waiting would end every wait at once.
  RigChanges changes;
  while (std::optional<platform::RigReading> reading = st.platform().rig.TakeChange()) {
    // Outside Operating the reading is dropped without touching the stored state. A mode change
    // stays flagged even if a later reading in the same loop brings none.
    if (RigFollows(st) && FollowReading(st, *reading)) changes.operating_mode = true;
    changes.taken = true;
  }
  return changes;
}

void TuneRigToBand(RunState& st) {
  if (!RigFollows(st)) return;
  const int band = st.settings.Band;
  std::int64_t hertz = st.rig.BandHertz[band];
  // Zero means that no reading has come from this band yet.
  if (hertz == 0) hertz = BandStartHertz(band, st.settings.OperatingMode);
  st.platform().rig.Tune({hertz, RigModeOf(st.settings.OperatingMode)});
}

void TuneRigToMode(RunState& st) {
  if (!RigFollows(st)) return;
  st.platform().rig.Tune({std::nullopt, RigModeOf(st.settings.OperatingMode)});
}

std::string RigFrequencyText(const RunState& st) {
  const platform::RigReading& reading = st.rig.Reading;
  // Right after a change of band the last reading may still be from the old one, and its frequency
  // must not go with the new QSO. Outside the bands the 0 matches no band setting.
  if (!reading.answering || ContestBandOf(reading.hertz) != st.settings.Band) return {};
  // Whole kHz, cut and not rounded: 14'025'900 gives "14025".
  return std::to_string(reading.hertz / 1000);
}

void ShowRigStatus(RunState& st) {
  if (!RigFollows(st)) return;
  const platform::RigReading& reading = st.rig.Reading;
  using operating_layout::kRigStatus;
  std::string text = "RIG?";
  std::uint8_t colour = operating_layout::kRigLostText;
  if (reading.answering) {
    text = std::to_string(reading.hertz / 1000);
    colour = kRigStatus.text;
    if (ContestBandOf(reading.hertz) == 0) {
      text += " OUT";
      colour = operating_layout::kRigOutsideBandsText;
    }
  }
  auto& s = st.screen();
  ClearRegion(s, kRigStatus.In(kRigStatus.background, colour));
  WriteAtPosition(s, kRigStatus.rect.x1, kRigStatus.rect.y1, Cut(text, kRigStatus.Width()));
  // Drawing the status changes the colours and moves the cursor; both go back to the entry line
  // for the operator's typing.
  SetEntryLineColours(s);
  PlaceCursor(st);
}

}  // namespace zvk
