#pragma once
// The side tone as samples: a sine whose every on and off edge is placed on
// the sample of its own instant, with a raised-cosine rise and fall, so that
// neither the keying rhythm nor the tone's start clicks. Pure: the audio
// thread feeds it edges and asks for samples by the instants they stand for.
// The edges' queue has room for a long call ahead of time from the start,
// so that the audio thread allocates nothing while it keys.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/platform.h"

namespace zvk::platform::audio {

class ToneRenderer {
 public:
  ToneRenderer(int sample_rate, std::chrono::nanoseconds ramp);

  // From instant at on, a tone of hertz (0 silence); instants in order.
  void Add(MonoTime at, int hertz);
  // Fills samples, the first standing for instant first and each next one a
  // sample period later, at a quarter of full scale.
  void Render(MonoTime first, std::span<std::int16_t> samples);
  // The same at unit amplitude, for a mixer to scale and sum.
  void RenderUnit(MonoTime first, std::span<float> samples);
  // Silence from the instant on: the edges after it are dropped.
  void SilenceFrom(MonoTime at);
  // Silent with no edge to come and its sine at the start, as when new; the
  // queue keeps its room.
  void Reset();
  // True while it sounds or an edge is still to come.
  bool Busy() const { return level_ > 0 || next_edge_ < edges_.size(); }
  // The tone's frequency (the last one that sounded).
  double Hertz() const { return phase_step_ * rate_; }

 private:
  struct Edge {
    MonoTime at;
    int hertz;
  };
  double Envelope(MonoTime t);
  // The unit sample at instant t.
  double Next(MonoTime t);

  const int rate_;
  const std::chrono::nanoseconds ramp_;
  const std::chrono::nanoseconds sample_period_;
  static constexpr std::size_t kEdgeRoom = 256;
  // The edges to come are [next_edge_, end); the ones before are done and
  // their room is taken back when the queue is full or empty.
  std::vector<Edge> edges_;
  std::size_t next_edge_ = 0;
  double phase_ = 0;        // of the sine, in turns
  double phase_step_ = 0;   // turns per sample
  double level_ = 0;        // the envelope, 0 to 1
  double ramp_from_ = 0;    // the level a ramp started from
  double ramp_to_ = 0;
  MonoTime ramp_start_{};
};

}  // namespace zvk::platform::audio
