#include "platform/audio/alsa_speaker.h"

#include "platform/linux/real_time_thread.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdlib>
#include <optional>
#include <utility>

namespace zvk::platform::audio {
namespace {

constexpr int kRate = 48000;
// The device's buffer: small enough for a side tone that follows the key.
constexpr unsigned kBufferMicroseconds = 10000;
// Beyond the buffer, how late an edge may be handed over (or the thread
// wake) and still be placed on its own sample: the latency stays under 20 ms.
constexpr auto kRenderMargin = std::chrono::milliseconds(8);
constexpr auto kRamp = std::chrono::milliseconds(5);

// How far the device's figure of its queue may stray from the anchor's
// before the anchor follows, and how far it moves per period.
// A card's clock strays by parts per million; what a device says of its
// queue jitters by its own period (a JACK period is 5 ms), which the
// smoothing and the limit ride out.
constexpr auto kDriftLimit = std::chrono::milliseconds(2);
constexpr std::int64_t kSlewStep = 2'000;  // ns per period: up to 0.08 % faster or slower

std::chrono::nanoseconds FramesToTime(std::int64_t frames, int rate) {
  return std::chrono::nanoseconds(frames * 1'000'000'000 / rate);
}

// ALSA reports through this handler; on the screen its texts would tear the
// text display, so they go nowhere.
void Quiet(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::unique_ptr<AlsaSpeaker> AlsaSpeaker::Open(const std::string& device) {
  snd_lib_error_set_handler(Quiet);
  snd_pcm_t* pcm = nullptr;
  // Not blocking on the open: a device held by another program is no device.
  if (snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
  snd_pcm_uframes_t buffer = 0, period = 0;
  if (snd_pcm_nonblock(pcm, 0) < 0 ||
      snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kRate, 1,
                         kBufferMicroseconds) < 0 ||
      snd_pcm_get_params(pcm, &buffer, &period) < 0 || period == 0) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  const auto latency = std::chrono::nanoseconds(static_cast<std::int64_t>(buffer) * 1'000'000'000 / kRate) + kRenderMargin;
  return std::unique_ptr<AlsaSpeaker>(
      new AlsaSpeaker(pcm, kRate, static_cast<long>(period), static_cast<long>(buffer), latency));
}

AlsaSpeaker::AlsaSpeaker(snd_pcm_t* pcm, int rate, long period_frames, long buffer_frames,
                         std::chrono::nanoseconds latency)
    : pcm_(pcm),
      rate_(rate),
      period_frames_(period_frames),
      buffer_frames_(buffer_frames),
      latency_(latency),
      thread_(posix::StartTimeKeepingThread(posix::kAudioPriority, [this](bool) { Run(); })) {}

AlsaSpeaker::~AlsaSpeaker() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
  }
  if (thread_.joinable()) thread_.join();
  if (pcm_) {
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
  }
}

void AlsaSpeaker::Tone(MonoTime at, int hertz) {
  std::lock_guard lock(mutex_);
  incoming_.emplace_back(at, hertz);
}

std::string AlsaSpeaker::TakeFault() {
  std::lock_guard lock(mutex_);
  return std::exchange(fault_, {});
}

void AlsaSpeaker::Run() {
  ToneRenderer renderer(rate_, kRamp);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(period_frames_));
  std::vector<std::pair<MonoTime, int>> edges;
  // When each frame is heard: frame n at anchor + n sample periods. The
  // anchor follows what the device says of its queue slowly, so the card's
  // clock may differ a little from the monotonic one without a jump in
  // the tone; an underrun starts it afresh.
  std::optional<MonoTime> anchor;
  std::int64_t frames = 0;
  double drift_ns = 0;  // smoothed: what the device says minus the anchor's figure
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (quit_) return;
      edges.swap(incoming_);
    }
    for (const auto& [at, hertz] : edges) renderer.Add(at, hertz);
    edges.clear();
    if (!anchor && !Prime()) break;
    snd_pcm_sframes_t queued = 0;
    if (snd_pcm_delay(pcm_, &queued) < 0 || queued < 0) queued = 0;
    const MonoTime said = MonoClock::now() + FramesToTime(queued, rate_);
    if (!anchor) {
      anchor = said;
      frames = 0;
      drift_ns = 0;
    }
    MonoTime heard = *anchor + FramesToTime(frames, rate_);
    drift_ns += 0.05 * (static_cast<double>((said - heard).count()) - drift_ns);
    if (std::abs(drift_ns) > kDriftLimit.count()) {
      const auto step = std::chrono::nanoseconds(drift_ns > 0 ? kSlewStep : -kSlewStep);
      *anchor += step;
      heard += step;
      drift_ns -= static_cast<double>(step.count());
    }
    // Each frame stands for the instant one latency before it is heard.
    renderer.Render(heard - latency_, samples);
    snd_pcm_sframes_t written = snd_pcm_writei(pcm_, samples.data(), samples.size());
    if (written >= 0) {
      frames += written;
      continue;
    }
    anchor.reset();
    if (snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0) break;
  }
  // The card is gone: silence from now on, said once.
  std::lock_guard lock(mutex_);
  fault_ = "Sound card failed; no side tone";
  snd_pcm_close(pcm_);
  pcm_ = nullptr;
}

bool AlsaSpeaker::Prime() {
  // A stream that starts with its buffer full of silence says from then on
  // how much it holds; before, a device may say nothing of what its own
  // pipeline keeps.
  std::vector<std::int16_t> silence(static_cast<std::size_t>(period_frames_));
  for (long filled = 0; filled < buffer_frames_;) {
    snd_pcm_sframes_t written = snd_pcm_writei(pcm_, silence.data(), silence.size());
    if (written < 0 && snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0) return false;
    if (written > 0) filled += written;
  }
  return true;
}

}  // namespace zvk::platform::audio
