// The speaker's mixer rendered offline into a buffer, seeded and on a
// virtual clock: what it sounds is checked by listening to the samples
// (a Goertzel filter and a Morse reader of the test's own), never by its
// inner state.
#include "platform/audio/voice_mixer.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/receiver_filter.h"
#include "platform/audio/tone_renderer.h"
#include "support/heard_audio.h"

namespace zvk::platform::audio {
namespace {

using namespace std::chrono_literals;
using testing::CopyAtPitch;
using testing::GoertzelAmplitude;
using testing::KeyText;

constexpr int kRate = 48000;
constexpr auto kRamp = 5ms;
constexpr MonoTime kT0{};
// A station at full strength, in sample units.
constexpr double kFull = VoiceMixer::kStationAmplitude * 32767;

BandConditions QuietBand(int pitch = 650, int bandwidth = 600) {
  BandConditions band;
  band.on = true;
  band.pitch = pitch;
  band.bandwidth = bandwidth;
  band.seed = 12345;
  return band;
}

// Renders the mixer's stream from kT0 over the duration in periods of the given size.
std::vector<std::int16_t> Render(VoiceMixer& mixer, std::chrono::milliseconds duration, std::size_t period = 240) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(duration.count() * kRate / 1000));
  for (std::size_t from = 0; from < samples.size(); from += period) {
    const std::size_t n = std::min(period, samples.size() - from);
    mixer.Render(kT0 + std::chrono::nanoseconds(static_cast<std::int64_t>(from) * 1'000'000'000 / kRate),
                 std::span(samples).subspan(from, n));
  }
  return samples;
}

void Key(VoiceMixer& mixer, const ToneVoice& voice, int hertz, std::string_view text, std::chrono::nanoseconds start,
         std::chrono::nanoseconds unit) {
  KeyText(text, start, unit, [&](std::chrono::nanoseconds at, bool on) { mixer.VoiceTone(kT0 + at, on ? hertz : 0, voice); });
}

// A steady tone of the voice for the whole render.
void Steady(VoiceMixer& mixer, const ToneVoice& voice, int hertz, std::chrono::milliseconds length) {
  mixer.VoiceTone(kT0, hertz, voice);
  mixer.VoiceTone(kT0 + length, 0, voice);
}

double Rms(const std::vector<std::int16_t>& s, std::size_t from = 0) {
  double sum = 0;
  for (std::size_t i = from; i < s.size(); ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(s.size() - from));
}

struct OverlapCase {
  const char* name;
  double noise;
};

TEST(VoiceMixer, TwoOverlappingCallersSoundAtTheirPitchesAndEachCopiesAtItsOwn) {
  for (const OverlapCase& c : {OverlapCase{"quiet band", 0.0}, OverlapCase{"with QRN", 0.1}}) {
    VoiceMixer mixer(kRate, kRamp);
    BandConditions band = QuietBand();
    band.noise = c.noise;
    mixer.SetBand(band);
    // Q2AB at 450 Hz and K9XYZ at 850 Hz, the second starting while the first sends.
    Key(mixer, {1, 1.0, false}, 450, "Q2AB", 50ms, 60ms);
    Key(mixer, {2, 0.8, false}, 850, "K9XYZ", 400ms, 50ms);
    const auto samples = Render(mixer, 5000ms);

    const auto overlap = std::span(samples).subspan(kRate * 45 / 100, kRate / 2);
    const double at_first = GoertzelAmplitude(overlap, 450, kRate);
    const double at_second = GoertzelAmplitude(overlap, 850, kRate);
    const double between = GoertzelAmplitude(overlap, 650, kRate);
    EXPECT_GT(at_first, 0.2 * kFull) << c.name;
    EXPECT_GT(at_second, 0.2 * kFull) << c.name;
    EXPECT_LT(between, 0.1 * std::min(at_first, at_second)) << c.name;
    EXPECT_EQ(CopyAtPitch(samples, 450, kRate), "Q2AB") << c.name;
    EXPECT_EQ(CopyAtPitch(samples, 850, kRate), "K9XYZ") << c.name;
  }
}

// The envelope of a steady tone at the pitch in 20 ms windows, as a share
// of the tone at full strength.
std::vector<double> FadingEnvelope(double depth, double seconds, std::chrono::milliseconds length) {
  VoiceMixer mixer(kRate, kRamp);
  BandConditions band = QuietBand();
  band.qsb_depth = depth;
  band.qsb_seconds = seconds;
  mixer.SetBand(band);
  Steady(mixer, {1, 1.0, false}, 650, length + 1s);
  const auto samples = Render(mixer, length, 480);
  auto env = testing::Envelope(samples, 650, kRate, kRate / 50, kRate / 50);
  for (double& e : env) e /= kFull;
  return env;
}

struct Spread {
  double mean, deviation;
  int crossings;  // of the mean
};
Spread SpreadOf(const std::vector<double>& env) {
  double mean = 0;
  for (double e : env) mean += e;
  mean /= static_cast<double>(env.size());
  double variance = 0;
  int crossings = 0;
  for (std::size_t i = 0; i < env.size(); ++i) {
    variance += (env[i] - mean) * (env[i] - mean);
    if (i > 0 && (env[i - 1] < mean) != (env[i] < mean)) ++crossings;
  }
  return {mean, std::sqrt(variance / static_cast<double>(env.size())), crossings};
}

TEST(VoiceMixer, QsbFadesEachStationByTheSetDepthOverTheSetPeriod) {
  constexpr auto kLength = 240s;
  // A Rayleigh magnitude of mean square 1 spreads by sqrt(1 - pi/4).
  const double rayleigh_spread = std::sqrt(1 - std::numbers::pi / 4);
  const Spread none = SpreadOf(FadingEnvelope(0, 6, 20s));
  EXPECT_LT(none.deviation, 0.01);
  EXPECT_NEAR(none.mean, 1.0, 0.02);
  for (double depth : {0.4, 0.8}) {
    const Spread s = SpreadOf(FadingEnvelope(depth, 6, kLength));
    EXPECT_NEAR(s.deviation, depth * rayleigh_spread, 0.3 * depth * rayleigh_spread) << depth;
  }
  // Fades of a quarter the period come about four times as often.
  const Spread fast = SpreadOf(FadingEnvelope(0.8, 2, kLength));
  const Spread slow = SpreadOf(FadingEnvelope(0.8, 8, kLength));
  const double ratio = static_cast<double>(fast.crossings) / std::max(1, slow.crossings);
  EXPECT_GT(ratio, 2.5);
  EXPECT_LT(ratio, 6.5);
  // And a period of seconds: some tens of fades in four minutes, not hundreds.
  EXPECT_GT(slow.crossings, 10);
  EXPECT_LT(slow.crossings, 200);
}

TEST(VoiceMixer, QrnRaisesTheNoiseFloorByTheSetAmount) {
  for (double noise : {0.05, 0.2, 0.5}) {
    VoiceMixer mixer(kRate, kRamp);
    BandConditions band = QuietBand();
    band.noise = noise;
    mixer.SetBand(band);
    const auto samples = Render(mixer, 5000ms);
    EXPECT_NEAR(Rms(samples, kRate / 10) / kFull, noise, 0.1 * noise) << noise;
  }
  VoiceMixer quiet(kRate, kRamp);
  quiet.SetBand(QuietBand());
  EXPECT_EQ(Rms(Render(quiet, 500ms)), 0);
  // Before any band is set (the side tone of an operator who is not
  // training), there is no noise and no crash to come.
  VoiceMixer no_band(kRate, kRamp);
  EXPECT_EQ(Rms(Render(no_band, 500ms)), 0);
}

TEST(VoiceMixer, StaticCrashesComeAsShortBurstsAboveTheFloor) {
  VoiceMixer mixer(kRate, kRamp);
  BandConditions band = QuietBand();
  band.noise = 0.05;
  band.crashes_per_second = 1;
  mixer.SetBand(band);
  const auto samples = Render(mixer, 20000ms);
  // Windows of 10 ms: most at the floor, a few several times louder.
  int loud = 0, windows = 0;
  for (std::size_t at = 0; at + kRate / 100 <= samples.size(); at += kRate / 100, ++windows) {
    std::vector<std::int16_t> w(samples.begin() + static_cast<long>(at), samples.begin() + static_cast<long>(at + kRate / 100));
    if (Rms(w) > 3 * 0.05 * kFull) ++loud;
  }
  EXPECT_GT(loud, 5);
  EXPECT_LT(loud, windows / 10);
}

TEST(VoiceMixer, ACallerOutsideThePassbandIsWeakerByTheFilterResponse) {
  constexpr int kPitch = 600, kWidth = 400;
  const ReceiverFilter filter(kRate, kPitch, kWidth);
  EXPECT_NEAR(filter.Response(kPitch), 1.0, 0.01);
  // About -3 dB at the passband's edges (they lie a little higher, as the
  // filter is symmetric in the ratio of frequencies).
  EXPECT_NEAR(filter.Response(kPitch + kWidth / 2), std::sqrt(0.5), 0.12);
  EXPECT_NEAR(filter.Response(kPitch - kWidth / 2), std::sqrt(0.5), 0.12);
  for (int offset : {0, kWidth / 2, kWidth, 2 * kWidth}) {
    VoiceMixer mixer(kRate, kRamp);
    mixer.SetBand(QuietBand(kPitch, kWidth));
    Steady(mixer, {1, 1.0, false}, kPitch + offset, 2000ms);
    const auto samples = Render(mixer, 1000ms);
    const double heard = GoertzelAmplitude(std::span(samples).subspan(kRate / 10), kPitch + offset, kRate) / kFull;
    EXPECT_NEAR(heard, filter.Response(kPitch + offset), 0.02) << offset;
    if (offset >= kWidth) {
      EXPECT_LT(heard, 0.5) << offset;
    }
  }
}

// Every condition on, five stations and the QRM sounding: the mix without a
// voice subtracted from the whole mix leaves that voice alone, and its
// first edge is on the sample of its instant.
TEST(VoiceMixer, EdgesStayOnTheirSamplesWithEveryVoiceSounding) {
  auto mix = [](bool side_tone, bool station, bool fading) {
    VoiceMixer mixer(kRate, kRamp);
    BandConditions band = QuietBand();
    band.noise = 0.2;
    band.crashes_per_second = 1;
    band.qrm_keying = {60ms, 60ms, 180ms, 60ms};
    band.qrm_hertz = 700;
    band.qrm_level = 0.5;
    if (fading) {
      band.qsb_depth = 0.8;
      band.flutter_depth = 0.6;
    }
    mixer.SetBand(band);
    for (int v = 1; v <= 5; ++v) Key(mixer, {v, 0.6, v == 2}, 450 + 60 * v, "TEST", 10ms * v, 50ms);
    if (side_tone) {
      mixer.Tone(kT0 + 123'456'789ns, 600);
      mixer.Tone(kT0 + 323'456'789ns, 0);
    }
    if (station) Key(mixer, {9, 1.0, false}, 620, "E", 211'111'111ns, 60ms);
    return Render(mixer, 600ms, 256);
  };
  auto first_sample = [](const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i] != b[i]) return i;
    return a.size();
  };
  // The first sample a renderer of the voice alone sounds (a tone starts
  // from a zero crossing, so a little after its edge's sample).
  auto first_sounding = [&first_sample](std::chrono::nanoseconds on, std::chrono::nanoseconds off, int hertz) {
    ToneRenderer alone(kRate, kRamp);
    alone.Add(kT0 + on, hertz);
    alone.Add(kT0 + off, 0);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(kRate));
    alone.Render(kT0, samples);
    return std::pair{samples, first_sample(samples, std::vector<std::int16_t>(samples.size()))};
  };
  // The side tone with every condition on, fading included: the difference
  // is the side tone alone, sample for sample.
  const auto with = mix(true, false, true), without = mix(false, false, true);
  const auto [expected, side_tone_first] = first_sounding(123'456'789ns, 323'456'789ns, 600);
  // (A sum's rounding may show the first tiny sample one earlier.)
  EXPECT_NEAR(static_cast<double>(first_sample(with, without)), static_cast<double>(side_tone_first), 1);
  int worst = 0;
  for (std::size_t i = 0; i < with.size(); ++i)
    if (std::abs(with[i]) < 32000) worst = std::max(worst, std::abs(with[i] - without[i] - expected[i]));
  EXPECT_LE(worst, 2);
  // A station's edge among the others, the noise and the QRM.
  const auto station = mix(false, true, false), none = mix(false, false, false);
  EXPECT_NEAR(static_cast<double>(first_sample(station, none)),
              static_cast<double>(first_sounding(211'111'111ns, 271'111'111ns, 620).second), 1);
}

TEST(VoiceMixer, TheSameBandAndEdgesRenderTheSameSamplesWhateverThePeriods) {
  auto render = [](std::size_t period) {
    VoiceMixer mixer(kRate, kRamp);
    BandConditions band = QuietBand();
    band.noise = 0.2;
    band.crashes_per_second = 1;
    band.qsb_depth = 0.8;
    band.flutter_depth = 0.6;
    band.qrm_keying = {60ms, 60ms};
    band.qrm_hertz = 700;
    band.qrm_level = 0.5;
    mixer.SetBand(band);
    // Instants off the sample grid: an edge on it may fall either side by a
    // nanosecond of rounding of the period's first instant.
    Key(mixer, {1, 0.7, true}, 500, "Q2AB", 30'300'007ns, 50'010'003ns);
    return Render(mixer, 3000ms, period);
  };
  // Equal but for the rounding of a ramp's instant by a nanosecond.
  const auto small = render(64), large = render(1000);
  ASSERT_EQ(small.size(), large.size());
  int worst = 0;
  for (std::size_t i = 0; i < small.size(); ++i) worst = std::max(worst, std::abs(small[i] - large[i]));
  EXPECT_LE(worst, 1);
}

TEST(VoiceMixer, ACrowdIsHeardWholeAndACallerAfterItSoundsAsOnAFreshBand) {
  // More stations at once than the mixer has voices made ready, for a
  // second; half a minute after they went silent their voices are let go,
  // and the next caller takes one of them over. At a low rate, the same
  // mixer half a minute costs less.
  constexpr int kLowRate = 8000;
  constexpr int kCrowd = static_cast<int>(VoiceMixer::kVoicesReady) + 8;
  BandConditions band = QuietBand();
  band.qsb_depth = 0.5;
  band.flutter_depth = 0.5;
  auto pitch = [](int i) { return 380 + 14 * i; };
  auto render = [&](bool crowd) {
    VoiceMixer mixer(kLowRate, kRamp);
    mixer.SetBand(band);
    for (int i = 0; crowd && i < kCrowd; ++i) {
      const ToneVoice voice{100 + i, 0.05, false};
      mixer.VoiceTone(kT0, pitch(i), voice);
      mixer.VoiceTone(kT0 + 1s, 0, voice);
    }
    // The caller's edges handed over at 31.5 s, as the trainer hands them
    // a moment ahead, once the crowd's voices are free.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(kLowRate) * 36);
    constexpr std::size_t kPeriod = 256;
    for (std::size_t from = 0; from < samples.size(); from += kPeriod) {
      if (from <= kLowRate * 63 / 2 && kLowRate * 63 / 2 < from + kPeriod)
        Key(mixer, {7, 0.8, true}, 600, "Q2AB", 32s, 60ms);
      mixer.Render(kT0 + std::chrono::nanoseconds(static_cast<std::int64_t>(from) * 1'000'000'000 / kLowRate),
                   std::span(samples).subspan(from, std::min(kPeriod, samples.size() - from)));
    }
    return samples;
  };
  const auto after_crowd = render(true), alone = render(false);

  const ReceiverFilter filter(kLowRate, band.pitch, band.bandwidth);
  const auto first_second = std::span(after_crowd).subspan(kLowRate / 10, kLowRate * 8 / 10);
  for (int i = 0; i < kCrowd; ++i)
    EXPECT_GT(GoertzelAmplitude(first_second, pitch(i), kLowRate), 0.3 * 0.05 * kFull * filter.Response(pitch(i)))
        << "station " << i << " at " << pitch(i) << " Hz";
  EXPECT_EQ(CopyAtPitch(alone, 600, kLowRate), "Q2AB");
  // Once the crowd has fallen silent, its voices add nothing: the same
  // samples as a band that never had it, the caller's included.
  const std::size_t silent = kLowRate * 11 / 10;
  ASSERT_EQ(after_crowd.size(), alone.size());
  std::size_t first_different = after_crowd.size();
  for (std::size_t i = silent; i < after_crowd.size() && first_different == after_crowd.size(); ++i)
    if (after_crowd[i] != alone[i]) first_different = i;
  EXPECT_EQ(first_different, after_crowd.size()) << "differs from " << 1.0 * first_different / kLowRate << " s";
}

}  // namespace
}  // namespace zvk::platform::audio
