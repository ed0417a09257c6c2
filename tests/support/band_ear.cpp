#include "support/band_ear.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

#include "support/morse_decode.h"

namespace zvk::testing {
namespace {

constexpr int kSweepStep = 10;     // Hz between the sweep's filters
constexpr int kTuneStep = 5;       // Hz between the pitches a copy is tuned among
constexpr int kBlockMs = 64;       // the sweep's blocks
constexpr int kWindowMs = 40;      // the copying filter's window
constexpr int kHopMs = 4;          // and its step
constexpr auto kBurstGap = std::chrono::milliseconds(350);
constexpr auto kShortest = std::chrono::milliseconds(16);
constexpr std::size_t kMostCopies = 4;

// The running sums of the samples turned down to 0 Hz from the pitch: the
// sum between two of them is the tone's phasor over that stretch, so that
// any window's strength costs one subtraction.
void PhasorSums(std::span<const std::int16_t> x, int hertz, int rate, std::vector<std::complex<double>>& sums) {
  sums.resize(x.size() + 1);
  sums[0] = 0;
  const double w = -2 * std::numbers::pi * hertz / rate, turn_re = std::cos(w), turn_im = std::sin(w);
  double re = 1, im = 0, sum_re = 0, sum_im = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sum_re += re * x[i];
    sum_im += im * x[i];
    sums[i + 1] = {sum_re, sum_im};
    const double next_re = re * turn_re - im * turn_im;
    im = re * turn_im + im * turn_re;
    re = next_re;
    if ((i & 1023) == 1023) {
      const double length = std::hypot(re, im);
      re /= length, im /= length;
    }
  }
}

double Amplitude(const std::vector<std::complex<double>>& sums, std::size_t from, std::size_t length) {
  return 2 * std::abs(sums[from + length] - sums[from]) / static_cast<double>(length);
}

// Spans shorter than any element join their neighbours.
std::vector<KeyedSpan> MergeShortSpans(const std::vector<KeyedSpan>& spans) {
  std::vector<KeyedSpan> merged;
  for (const KeyedSpan& sp : spans) {
    if (!merged.empty() && (merged.back().key_down == sp.key_down || sp.length < kShortest)) {
      merged.back().length += sp.length;
    } else if (merged.size() >= 2 && merged.back().length < kShortest) {
      const auto shorter = merged.back().length;
      merged.pop_back();
      merged.back().length += shorter + sp.length;
    } else {
      merged.push_back(sp);
    }
  }
  return merged;
}

// The envelope through a 40 ms filter every 4 ms, keyed with hysteresis
// halfway between the band's floor (the quietest fifth) and the signal's
// peak within the second and a half around, so that a station fading keeps
// its elements. The keying falls into bursts apart by silences of 350 ms
// or more; a burst of fewer than four elements (a crash, a blip of the
// noise) is left out, and each other is read at its own unit: the length
// of its typical short span, as a dot and the gaps inside a character are
// one unit and the commonest spans.
// The Morse read at the pitch, and when its last element ended after the
// first sample.
struct HeardMorse {
  std::string text;
  std::chrono::nanoseconds ended{};
};
HeardMorse CopyMorse(std::span<const std::int16_t> x, int hertz, int rate,
                     std::vector<std::complex<double>>& scratch) {
  HeardMorse heard;
  const std::size_t window = static_cast<std::size_t>(rate) * kWindowMs / 1000;
  const std::size_t hop = static_cast<std::size_t>(rate) * kHopMs / 1000;
  if (x.size() < 8 * window) return heard;
  PhasorSums(x, hertz, rate, scratch);
  std::vector<double> env;
  for (std::size_t at = 0; at + window <= x.size(); at += hop) env.push_back(Amplitude(scratch, at, window));
  std::vector<double> sorted = env;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 5), sorted.end());
  const double floor = sorted[sorted.size() / 5];

  // The peak around each step: a sliding maximum over 0.75 s each way.
  constexpr std::size_t kAround = 750 / kHopMs;
  std::vector<double> peak(env.size());
  std::deque<std::size_t> window_max;
  for (std::size_t i = 0, next = 0; i < env.size(); ++i) {
    for (; next < env.size() && next <= i + kAround; ++next) {
      while (!window_max.empty() && env[window_max.back()] <= env[next]) window_max.pop_back();
      window_max.push_back(next);
    }
    while (window_max.front() + kAround < i) window_max.pop_front();
    peak[i] = env[window_max.front()];
  }

  const auto step = std::chrono::milliseconds(kHopMs);
  std::vector<KeyedSpan> spans;
  bool on = false;
  for (std::size_t i = 0; i < env.size(); ++i) {
    const double span = peak[i] - floor;
    on = peak[i] > 4 * floor && env[i] > floor + (on ? 0.4 : 0.5) * span;
    if (!spans.empty() && spans.back().key_down == on) spans.back().length += step;
    else spans.push_back({on, step});
  }
  spans = MergeShortSpans(spans);
  std::vector<std::chrono::nanoseconds> starts;
  for (auto at = std::chrono::nanoseconds(window / 2 * 1'000'000'000 / rate); const auto& sp : spans)
    starts.push_back(at), at += sp.length;
  for (std::size_t first = 0; first < spans.size();) {
    std::size_t last = first;
    while (last < spans.size() && (spans[last].key_down || spans[last].length < kBurstGap)) ++last;
    std::size_t a = first, b = last;  // the burst, from its first element to its last
    while (a < b && !spans[a].key_down) ++a;
    while (b > a && !spans[b - 1].key_down) --b;
    const std::vector<KeyedSpan> burst(spans.begin() + static_cast<long>(a), spans.begin() + static_cast<long>(b));
    if (std::count_if(burst.begin(), burst.end(), [](const KeyedSpan& sp) { return sp.key_down; }) >= 4) {
      std::vector<std::chrono::nanoseconds> lengths;
      for (const auto& sp : burst) lengths.push_back(sp.length);
      std::nth_element(lengths.begin(), lengths.begin() + static_cast<long>(lengths.size() * 3 / 10), lengths.end());
      if (!heard.text.empty()) heard.text += ' ';
      heard.text += DecodeMorse(burst, lengths[lengths.size() * 3 / 10]);
      heard.ended = starts[b - 1] + spans[b - 1].length;
    }
    first = last + 1;
  }
  return heard;
}

}  // namespace

BandEar::BandEar(const platform::fake::RecordingSpeaker& speaker, int rate)
    : speaker_(speaker), rate_(rate), mixer_(rate, std::chrono::milliseconds(5)) {}

std::size_t BandEar::SampleAt(std::chrono::nanoseconds t) const {
  return std::min(samples_.size(), static_cast<std::size_t>(std::max<std::int64_t>(0, t.count()) * rate_ / 1'000'000'000));
}

void BandEar::HearUntil(std::chrono::nanoseconds now) {
  if (speaker_.bands.size() > bands_seen_) {
    bands_seen_ = speaker_.bands.size();
    band_ = speaker_.bands.back();
    mixer_.SetBand(band_);
    sweep_hertz_.clear();
    for (int f = std::max(150, band_.pitch - band_.bandwidth); f <= band_.pitch + band_.bandwidth; f += kSweepStep)
      sweep_hertz_.push_back(f);
    sweep_.assign(sweep_hertz_.size(), {});
  }
  for (; events_seen_ < speaker_.events.size(); ++events_seen_) {
    const auto& e = speaker_.events[events_seen_];
    const platform::MonoTime at{e.at};
    if (e.voice > 0) mixer_.VoiceTone(at, e.hertz, {e.voice, e.level, e.flutter});
    else if (e.voice < 0) mixer_.SilenceVoices(at);
    else mixer_.Tone(at, e.hertz);
  }
  const auto end = static_cast<std::size_t>(now.count() * rate_ / 1'000'000'000);
  constexpr std::size_t kPeriod = 256;
  while (samples_.size() < end) {
    const std::size_t from = samples_.size(), n = std::min(kPeriod, end - from);
    samples_.resize(from + n);
    const auto at = std::chrono::nanoseconds(static_cast<std::int64_t>(from) * 1'000'000'000 / rate_);
    mixer_.Render(platform::MonoTime{at}, std::span(samples_).subspan(from, n));
  }
}

// The sweep's blocks from the first on, as far as the stream goes, each
// filtered once.
void BandEar::SweepBlocks(std::size_t first_block) const {
  const std::size_t block = static_cast<std::size_t>(rate_) * kBlockMs / 1000;
  const std::size_t blocks = samples_.size() / block;
  if (sweep_.empty() || blocks <= first_block) return;
  std::size_t from = first_block;
  while (from < blocks && !std::isnan(sweep_.front()[from])) ++from;
  if (from == blocks) return;
  const auto x = std::span<const std::int16_t>(samples_).subspan(from * block, (blocks - from) * block);
  for (std::size_t p = 0; p < sweep_hertz_.size(); ++p) {
    PhasorSums(x, sweep_hertz_[p], rate_, sums_);
    for (std::size_t b = from; b < blocks; ++b)
      sweep_[p][b] = static_cast<float>(Amplitude(sums_, (b - from) * block, block));
  }
}

// A pitch's strength from the block on: the loud end (nine tenths) of its blocks.
std::vector<int> BandEar::Pitches(std::size_t first_block) const {
  const std::size_t blocks = samples_.size() / (static_cast<std::size_t>(rate_) * kBlockMs / 1000);
  if (sweep_.empty() || blocks < first_block + 4) return {};
  for (auto& pitch : sweep_) pitch.resize(blocks, NAN);
  SweepBlocks(first_block);
  std::vector<double> strength;
  for (const auto& pitch_blocks : sweep_) {
    std::vector<float> mine(pitch_blocks.begin() + static_cast<long>(first_block), pitch_blocks.end());
    std::nth_element(mine.begin(), mine.begin() + static_cast<long>(mine.size() * 9 / 10), mine.end());
    strength.push_back(mine[mine.size() * 9 / 10]);
  }
  std::vector<double> sorted = strength;
  std::sort(sorted.begin(), sorted.end());
  const double floor = sorted[sorted.size() / 3];
  std::vector<std::pair<int, double>> peaks;
  for (std::size_t i = 1; i + 1 < strength.size(); ++i)
    if (strength[i] >= strength[i - 1] && strength[i] > strength[i + 1] && strength[i] > 2.5 * floor)
      peaks.push_back({sweep_hertz_[i], strength[i]});
  std::sort(peaks.begin(), peaks.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  if (peaks.size() > kMostCopies) peaks.resize(kMostCopies);
  std::vector<int> pitches;
  for (const auto& peak : peaks) pitches.push_back(peak.first);
  return pitches;
}

std::vector<BandCopy> BandEar::CopiesSince(std::chrono::nanoseconds from) const {
  const std::size_t first = SampleAt(from);
  const std::size_t block = static_cast<std::size_t>(rate_) * kBlockMs / 1000;
  std::vector<BandCopy> copies;
  for (const int hertz : Pitches((first + block - 1) / block)) {
    // The sweep's step is coarse: the copy is tuned to the strongest pitch around.
    copies.push_back(CopyAt(first, Tuned(first, hertz, kSweepStep / 2)));
  }
  return copies;
}

BandCopy BandEar::CopyNear(int hertz, std::chrono::nanoseconds from) const {
  return CopyAt(SampleAt(from), hertz);
}

int BandEar::Tuned(std::size_t first_sample, int hertz, int around) const {
  int best = hertz;
  double strongest = 0;
  for (int f = hertz - around; f <= hertz + around; f += kTuneStep) {
    const double s = Strength(first_sample, f);
    if (s > strongest) strongest = s, best = f;
  }
  return best;
}

double BandEar::Strength(std::size_t first_sample, int hertz) const {
  const auto x = std::span<const std::int16_t>(samples_).subspan(first_sample);
  const std::size_t block = static_cast<std::size_t>(rate_) * kBlockMs / 1000;
  if (x.size() < 4 * block) return 0;
  auto& sums = sums_;
  PhasorSums(x, hertz, rate_, sums);
  std::vector<double> amplitudes;
  for (std::size_t at = 0; at + block <= x.size(); at += block / 2) amplitudes.push_back(Amplitude(sums, at, block));
  std::nth_element(amplitudes.begin(), amplitudes.begin() + static_cast<long>(amplitudes.size() * 9 / 10), amplitudes.end());
  return amplitudes[amplitudes.size() * 9 / 10];
}

BandCopy BandEar::CopyAt(std::size_t first_sample, int hertz) const {
  const auto from = std::chrono::nanoseconds(static_cast<std::int64_t>(first_sample) * 1'000'000'000 / rate_);
  const HeardMorse heard = CopyMorse(std::span<const std::int16_t>(samples_).subspan(first_sample), hertz, rate_, sums_);
  return {hertz, heard.text, from + heard.ended};
}

}  // namespace zvk::testing
