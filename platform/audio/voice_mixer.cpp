#include "platform/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace zvk::platform::audio {
namespace {

constexpr double kFullScale = 32767;
// How long a silent voice is kept, in samples at 48 kHz: 30 s.
constexpr std::int64_t kVoiceKeptSamples = 30 * 48000;
// Room for the QRM's keying, so that a band is taken in without allocating:
// a long CQ's elements.
constexpr std::size_t kQrmKeyingReady = 512;
// How much stronger a crash starts than the noise floor, at most.
constexpr double kCrashPeak = 8;

}  // namespace

VoiceMixer::VoiceMixer(int sample_rate, std::chrono::nanoseconds ramp)
    : rate_(sample_rate), ramp_(ramp), side_tone_(sample_rate, ramp), qrm_(sample_rate, ramp) {
  made_.reserve(kVoicesReady);
  for (std::size_t i = 0; i < kVoicesReady; ++i) MakeSpareVoice();
  scratch_.reserve(kFramesReady);
  mix_.reserve(kFramesReady);
  band_.qrm_keying.reserve(kQrmKeyingReady);
}

void VoiceMixer::Voice::Restart(const ToneVoice& voice, std::uint64_t seed) {
  tone.Reset();
  random = BandRandom(seed);
  shape = voice;
  qsb.reset();
  flutter.reset();
  gain = next_gain = scale = 1;
  last_busy = 0;
}

void VoiceMixer::MakeSpareVoice() {
  made_.push_back(std::make_unique<Voice>(rate_, ramp_));
  // Room for every voice made, sounding or spare.
  voices_.reserve(made_.size());
  spare_.reserve(made_.size());
  spare_.push_back(made_.back().get());
}

VoiceMixer::Voice& VoiceMixer::VoiceOf(const ToneVoice& shape) {
  const auto at = std::lower_bound(voices_.begin(), voices_.end(), shape.id,
                                   [](const Voice* v, int id) { return v->shape.id < id; });
  if (at != voices_.end() && (*at)->shape.id == shape.id) {
    Voice& v = **at;
    if (v.shape.flutter != shape.flutter) {
      v.shape = shape;
      StartFading(v);
    }
    v.shape = shape;
    return v;
  }
  const auto place = at - voices_.begin();
  // A crowd beyond the voices made ready gets one more.
  if (spare_.empty()) MakeSpareVoice();
  Voice& v = *spare_.back();
  spare_.pop_back();
  v.Restart(shape, VoiceSeed(shape.id));
  StartFading(v);
  voices_.insert(voices_.begin() + place, &v);
  return v;
}

std::uint64_t VoiceMixer::VoiceSeed(int id) const {
  return band_.seed ^ (0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(id + 1));
}

void VoiceMixer::StartFading(Voice& v) {
  const double steps = static_cast<double>(rate_) / kControlSamples;
  v.qsb.reset();
  v.flutter.reset();
  if (band_.on && band_.qsb_depth > 0) v.qsb.emplace(steps, band_.qsb_depth, band_.qsb_seconds, v.random);
  if (band_.on && v.shape.flutter && band_.flutter_depth > 0)
    v.flutter.emplace(steps, band_.flutter_depth, 1.0 / band_.flutter_hertz, v.random);
  v.gain = v.next_gain = 1;
  if (v.qsb || v.flutter) {
    v.next_gain = (v.qsb ? v.qsb->Step(v.random) : 1.0) * (v.flutter ? v.flutter->Step(v.random) : 1.0);
    v.gain = v.next_gain;
  }
}

void VoiceMixer::VoiceTone(MonoTime at, int hertz, const ToneVoice& voice) { VoiceOf(voice).tone.Add(at, hertz); }

void VoiceMixer::SilenceVoices(MonoTime at) {
  for (Voice* v : voices_) v->tone.SilenceFrom(at);
}

void VoiceMixer::SetBand(const BandConditions& band) {
  band_ = band;
  random_ = BandRandom(band.seed);
  qrm_random_ = BandRandom(band.seed ^ 0xD1B54A32D192ED03ull);
  sample_ = 0;
  filter_.reset();
  noise_drive_ = 0;
  crash_level_ = 0;
  if (band.on) {
    filter_.emplace(rate_, band.pitch, band.bandwidth);
    noise_drive_ = band.noise * kStationAmplitude / std::sqrt(filter_->NoisePower());
  }
  next_crash_ = band.crashes_per_second > 0 ? static_cast<std::int64_t>(rate_ * 0.5) : -1;
  qrm_next_start_ = band.qrm_keying.empty() ? -1 : static_cast<std::int64_t>(rate_ * (1 + 3 * qrm_random_.Uniform()));
  for (Voice* v : voices_) {
    v->random = BandRandom(VoiceSeed(v->shape.id));
    StartFading(*v);
  }
}

void VoiceMixer::StepControls(std::int64_t at) {
  for (Voice* v : voices_) {
    v->gain = v->next_gain;
    double g = 1;
    if (v->qsb) g *= v->qsb->Step(v->random);
    if (v->flutter) g *= v->flutter->Step(v->random);
    v->next_gain = g;
  }
  if (next_crash_ >= 0 && at >= next_crash_) {
    // A crash: a burst of noise that dies away in tens of milliseconds.
    crash_level_ = 1 + (kCrashPeak - 1) * random_.Uniform();
    const double seconds = 0.02 + 0.08 * random_.Uniform();
    crash_decay_ = std::exp(-1.0 / (seconds * rate_));
    const double wait = -std::log(1 - random_.Uniform()) / band_.crashes_per_second;
    next_crash_ = at + static_cast<std::int64_t>(wait * rate_) + 1;
  }
}

double VoiceMixer::NoiseSample() {
  double x = random_.Gaussian() * (1 + crash_level_);
  crash_level_ *= crash_decay_;
  return filter_->Process(x) * noise_drive_;
}

void VoiceMixer::RenderQrm(MonoTime first, std::span<float> out) {
  if (qrm_next_start_ >= 0 && sample_ + static_cast<std::int64_t>(out.size()) > qrm_next_start_) {
    // Its CQ again, or now and then a tune-up: a long carrier.
    const auto start = first + std::chrono::nanoseconds((qrm_next_start_ - sample_) * 1'000'000'000 / rate_);
    auto at = start;
    if (qrm_random_.Uniform() < 0.2) {
      qrm_.Add(at, band_.qrm_hertz + static_cast<int>(60 * qrm_random_.Uniform()) - 30);
      at += std::chrono::milliseconds(800 + static_cast<int>(1200 * qrm_random_.Uniform()));
      qrm_.Add(at, 0);
    } else {
      bool on = true;
      for (auto d : band_.qrm_keying) {
        qrm_.Add(at, on ? band_.qrm_hertz : 0);
        at += d;
        on = !on;
      }
      qrm_.Add(at, 0);
    }
    const double pause = 1.5 + 3 * qrm_random_.Uniform();
    qrm_next_start_ += static_cast<std::int64_t>(std::chrono::duration<double>(at - start).count() * rate_ + pause * rate_);
  }
  qrm_.RenderUnit(first, out);
}

void VoiceMixer::Render(MonoTime first, std::span<std::int16_t> samples) {
  const std::size_t n = samples.size();
  mix_.resize(n);
  scratch_.resize(n);
  side_tone_.RenderUnit(first, scratch_);
  for (std::size_t i = 0; i < n; ++i) mix_[i] = static_cast<float>(kSideToneAmplitude * scratch_[i]);
  for (Voice* v : voices_) {
    v->samples.resize(n);
    v->tone.RenderUnit(first, v->samples);
    v->scale = kStationAmplitude * v->shape.level * (filter_ ? filter_->Response(v->tone.Hertz()) : 1.0);
  }
  const bool qrm = filter_ && !band_.qrm_keying.empty();
  if (qrm) RenderQrm(first, scratch_);
  const double qrm_scale = qrm ? kStationAmplitude * band_.qrm_level * filter_->Response(band_.qrm_hertz) : 0;
  const bool noisy = filter_ && noise_drive_ > 0;

  // The band's controls step every kControlSamples samples counted from the
  // band's start, whatever the size of the periods asked for; each voice's
  // gain goes in a line from one step to the next.
  for (std::size_t i = 0; i < n; ++i) {
    const std::int64_t at = sample_ + static_cast<std::int64_t>(i);
    const std::int64_t into = at % kControlSamples;
    if (into == 0) StepControls(at);
    const double along = static_cast<double>(into) / kControlSamples;
    double sum = mix_[i];
    for (const Voice* v : voices_) sum += v->scale * (v->gain + (v->next_gain - v->gain) * along) * v->samples[i];
    if (noisy) sum += NoiseSample();
    if (qrm) sum += qrm_scale * scratch_[i];
    samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(sum * kFullScale, -kFullScale, kFullScale)));
  }
  sample_ += static_cast<std::int64_t>(n);
  // A station silent for a while is let go; until then its fading goes on
  // between its calls.
  const std::int64_t kept = kVoiceKeptSamples * rate_ / 48000;
  std::size_t still = 0;
  for (Voice* v : voices_) {
    if (v->tone.Busy()) v->last_busy = sample_;
    if (sample_ - v->last_busy > kept) spare_.push_back(v);
    else voices_[still++] = v;
  }
  voices_.resize(still);
}

}  // namespace zvk::platform::audio
