#include "platform/audio/tone_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zvk::platform::audio {
namespace {

// A quarter of full scale: loud enough in headphones, far from clipping.
constexpr double kAmplitude = 0.25 * 32767;

}  // namespace

ToneRenderer::ToneRenderer(int sample_rate, std::chrono::nanoseconds ramp)
    : rate_(sample_rate), ramp_(ramp), sample_period_(1'000'000'000 / sample_rate) {
  edges_.reserve(kEdgeRoom);
}

void ToneRenderer::Add(MonoTime at, int hertz) {
  if (next_edge_ == edges_.size()) {
    edges_.clear();
    next_edge_ = 0;
  } else if (next_edge_ > 0 && edges_.size() == edges_.capacity()) {
    edges_.erase(edges_.begin(), edges_.begin() + static_cast<std::ptrdiff_t>(next_edge_));
    next_edge_ = 0;
  }
  edges_.push_back({at, hertz});
}

void ToneRenderer::Reset() {
  edges_.clear();
  next_edge_ = 0;
  phase_ = phase_step_ = level_ = ramp_from_ = ramp_to_ = 0;
  ramp_start_ = {};
}

double ToneRenderer::Envelope(MonoTime t) {
  while (next_edge_ < edges_.size() && edges_[next_edge_].at <= t) {
    const Edge edge = edges_[next_edge_++];
    // A ramp starts from wherever the level is, so an element shorter than
    // the ramp rises and falls without a jump.
    ramp_from_ = level_;
    ramp_to_ = edge.hertz > 0 ? 1.0 : 0.0;
    // An edge that comes late ramps from the sample at hand, not from its
    // instant: a ramp begun in the past would jump, which is a click.
    ramp_start_ = std::max(edge.at, t - sample_period_);
    if (edge.hertz > 0) phase_step_ = static_cast<double>(edge.hertz) / rate_;
  }
  const double into = std::chrono::duration<double>(t - ramp_start_).count() /
                      std::chrono::duration<double>(ramp_).count();
  if (into >= 1.0 || ramp_.count() == 0) return ramp_to_;
  const double shape = 0.5 * (1.0 - std::cos(std::numbers::pi * std::max(0.0, into)));
  return ramp_from_ + (ramp_to_ - ramp_from_) * shape;
}

double ToneRenderer::Next(MonoTime t) {
  level_ = Envelope(t);
  if (level_ <= 0) {
    phase_ = 0;  // each tone starts at a zero crossing
    return 0;
  }
  const double sample = level_ * std::sin(2 * std::numbers::pi * phase_);
  phase_ += phase_step_;
  if (phase_ >= 1) phase_ -= 1;
  return sample;
}

void ToneRenderer::Render(MonoTime first, std::span<std::int16_t> samples) {
  const double period_ns = 1e9 / rate_;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const MonoTime t = first + std::chrono::nanoseconds(static_cast<std::int64_t>(period_ns * static_cast<double>(i)));
    samples[i] = static_cast<std::int16_t>(std::lround(kAmplitude * Next(t)));
  }
}

void ToneRenderer::RenderUnit(MonoTime first, std::span<float> samples) {
  const double period_ns = 1e9 / rate_;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const MonoTime t = first + std::chrono::nanoseconds(static_cast<std::int64_t>(period_ns * static_cast<double>(i)));
    samples[i] = static_cast<float>(Next(t));
  }
}

void ToneRenderer::SilenceFrom(MonoTime at) {
  while (next_edge_ < edges_.size() && edges_.back().at >= at) edges_.pop_back();
  Add(at, 0);
}

}  // namespace zvk::platform::audio
