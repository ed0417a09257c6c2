// The side tone's samples: each edge on the sample of its instant, rising
// and falling along a raised cosine, at the edge's frequency.
#include "platform/audio/tone_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace zvk::platform::audio {
namespace {

using namespace std::chrono_literals;

constexpr int kRate = 48000;

// Renders the edges (instants from t0) over the duration, in small periods
// as the audio thread does.
std::vector<std::int16_t> Render(const std::vector<std::pair<std::chrono::nanoseconds, int>>& edges,
                                 std::chrono::milliseconds duration, std::chrono::nanoseconds ramp = 5ms) {
  ToneRenderer renderer(kRate, ramp);
  const MonoTime t0{};
  for (const auto& [at, hertz] : edges) renderer.Add(t0 + at, hertz);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(duration.count() * kRate / 1000));
  constexpr std::size_t kPeriod = 120;
  for (std::size_t from = 0; from < samples.size(); from += kPeriod) {
    const std::size_t n = std::min(kPeriod, samples.size() - from);
    renderer.Render(t0 + std::chrono::nanoseconds(static_cast<std::int64_t>(from) * 1'000'000'000 / kRate),
                    std::span(samples).subspan(from, n));
  }
  return samples;
}

std::size_t SampleOf(std::chrono::nanoseconds at) { return static_cast<std::size_t>(at.count() * kRate / 1'000'000'000); }

// The largest magnitude in [from, to).
int Peak(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, std::abs(int{s[i]}));
  return peak;
}

TEST(ToneRenderer, SoundsFromTheOnEdgeToTheRampAfterTheOffEdge) {
  const auto s = Render({{10ms, 544}, {60ms, 0}}, 100ms);
  const std::size_t on = SampleOf(10ms), off = SampleOf(60ms), ramp = SampleOf(5ms);
  EXPECT_EQ(Peak(s, 0, on + 1), 0) << "silent up to the on edge";
  EXPECT_GT(Peak(s, on + ramp, off), 8000) << "full level once risen";
  EXPECT_EQ(Peak(s, off + ramp + 1, s.size()), 0) << "silent once fallen";
  // 544 Hz: rising zero crossings over the 40 ms at full level.
  int crossings = 0;
  for (std::size_t i = on + ramp + 1; i < off; ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
  EXPECT_NEAR(crossings, 544 * 45 / 1000, 1);
}

TEST(ToneRenderer, RisesAndFallsAlongARaisedCosineWithoutAClick) {
  const auto s = Render({{0ms, 544}, {30ms, 0}}, 50ms);
  const std::size_t ramp = SampleOf(5ms);
  // Each sample of the rise is the sine (starting at the edge) times
  // (1 - cos(pi t / 5 ms)) / 2.
  const double full = Peak(s, ramp, SampleOf(30ms));
  for (std::size_t i = 1; i < ramp; ++i) {
    const double envelope = 0.5 * (1 - std::cos(3.14159265358979 * double(i) / double(ramp)));
    const double sine = std::sin(2 * 3.14159265358979 * 544 * double(i - 1) / kRate);
    ASSERT_NEAR(s[i], full * envelope * sine, full * 0.01) << i;
  }
  // No step between neighbouring samples beyond what the sine itself makes.
  const double max_step = full * 2 * 3.14159265 * 544 / kRate * 1.05;
  for (std::size_t i = 1; i < s.size(); ++i) ASSERT_LE(std::abs(s[i] - s[i - 1]), max_step) << i;
}

// An element shorter than the ramp rises and falls without a jump, and the
// next tone starts from silence again.
TEST(ToneRenderer, ShortElementsAndRepeatedEdges) {
  const auto s = Render({{0ms, 544}, {2ms, 0}, {2ms, 0}, {20ms, 544}, {40ms, 0}}, 60ms);
  EXPECT_GT(Peak(s, 0, SampleOf(8ms)), 0);
  EXPECT_EQ(Peak(s, SampleOf(8ms), SampleOf(20ms) + 1), 0);
  EXPECT_GT(Peak(s, SampleOf(26ms), SampleOf(40ms)), 8000);
}

TEST(ToneRenderer, EdgesHandedOverAheadWhileItSoundsSoundAsAllHandedOverAtOnce) {
  // A second and a half of elements 1 to 3 ms long: more edges than the
  // queue has room for, and handed over 250 ms ahead as it plays, its room
  // taken back again and again.
  std::vector<std::pair<std::chrono::nanoseconds, int>> edges;
  std::chrono::nanoseconds at = 3ms;
  for (int i = 0; at < 1500ms; ++i) {
    edges.push_back({at, i % 2 == 0 ? 600 + 20 * (i % 7) : 0});
    at += std::chrono::microseconds(1000 + 700 * (i % 3));
  }
  const auto at_once = Render(edges, 1600ms);

  ToneRenderer renderer(kRate, 5ms);
  const MonoTime t0{};
  std::vector<std::int16_t> ahead(at_once.size());
  std::size_t handed = 0;
  constexpr std::size_t kPeriod = 120;
  for (std::size_t from = 0; from < ahead.size(); from += kPeriod) {
    const auto now = std::chrono::nanoseconds(static_cast<std::int64_t>(from) * 1'000'000'000 / kRate);
    for (; handed < edges.size() && edges[handed].first < now + 250ms; ++handed)
      renderer.Add(t0 + edges[handed].first, edges[handed].second);
    renderer.Render(t0 + now, std::span(ahead).subspan(from, std::min(kPeriod, ahead.size() - from)));
  }
  const auto differ = std::mismatch(ahead.begin(), ahead.end(), at_once.begin());
  EXPECT_EQ(differ.first, ahead.end()) << "differs from sample " << differ.first - ahead.begin();
}

}  // namespace
}  // namespace zvk::platform::audio
