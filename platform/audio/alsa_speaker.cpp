#include "platform/audio/alsa_speaker.h"

#include "platform/linux/real_time_thread.h"

#include <alsa/asoundlib.h>
#include <pthread.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <utility>

namespace zvk::platform::audio {
namespace {

constexpr int kRate = 48000;
// The device's buffer: small enough for a side tone that follows the key,
// long enough that the card plays on while the audio thread or a sound
// server's client is held up for most of 10 ms (on a JACK server of 256
// frames a period, three of its periods).
constexpr unsigned kBufferMicroseconds = 16000;
// Beyond the buffer, how late an edge may be handed over and still be
// placed on its own sample. What was said is taken just before each period
// is rendered, and the transmitter hands its edges over within a fraction
// of a millisecond. The latency, 18.7 ms with that buffer, stays under 20 ms.
constexpr auto kRenderMargin = std::chrono::nanoseconds(2'666'666);
constexpr auto kRamp = std::chrono::milliseconds(5);

// How far the device's figure of its queue may stray from the anchor's
// before the anchor follows, and how far it moves per period.
// A card's clock strays by parts per million; what a device says of its
// queue jitters by its own period (a JACK period is 5 ms), which the
// smoothing and the limit ride out.
constexpr auto kDriftLimit = std::chrono::milliseconds(2);
constexpr std::int64_t kSlewStep = 2'000;  // ns per period: up to 0.08 % faster or slower

// How long the audio thread waits for room at most, and how long a device
// may take no samples before it counts as failed.
constexpr int kWaitMilliseconds = 100;
constexpr auto kStallLimit = std::chrono::milliseconds(500);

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
  // Not blocking, on the open (a device held by another program is no
  // device) nor after: the audio thread waits with a timeout.
  if (snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
  snd_pcm_uframes_t buffer = 0, period = 0;
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kRate, 1,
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
      latency_(latency) {
  incoming_.reserve(kSaidRoom);
  thread_ = posix::StartTimeKeepingThread(posix::kAudioPriority, [this](bool) { Run(); });
}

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
  incoming_.push_back({at, hertz, std::nullopt});
}

void AlsaSpeaker::VoiceTone(MonoTime at, int hertz, const ToneVoice& voice) {
  std::lock_guard lock(mutex_);
  incoming_.push_back({at, hertz, voice});
}

void AlsaSpeaker::SilenceVoices(MonoTime at) {
  std::lock_guard lock(mutex_);
  incoming_.push_back({at, -1, std::nullopt});
}

void AlsaSpeaker::SetBand(const BandConditions& band) {
  // Copied and, after the swap, the band it replaces freed outside the lock.
  BandConditions next = band;
  std::lock_guard lock(mutex_);
  std::swap(band_, next);
  band_pending_ = true;
}

std::string AlsaSpeaker::TakeFault() {
  std::lock_guard lock(mutex_);
  return std::exchange(fault_, {});
}

bool AlsaSpeaker::TakeSaid(VoiceMixer& mixer, std::vector<Said>& edges, BandConditions& band) {
  bool new_band = false;
  {
    std::lock_guard lock(mutex_);
    if (quit_) return false;
    edges.swap(incoming_);
    if (band_pending_) {
      std::swap(band, band_);
      band_pending_ = false;
      new_band = true;
    }
  }
  if (new_band) mixer.SetBand(band);
  for (const Said& said : edges) {
    if (said.voice) mixer.VoiceTone(said.at, said.hertz, *said.voice);
    else if (said.hertz < 0) mixer.SilenceVoices(said.at);
    else mixer.Tone(said.at, said.hertz);
  }
  edges.clear();
  return true;
}

void AlsaSpeaker::Run() {
  pthread_setname_np(pthread_self(), kThreadName);
  VoiceMixer mixer(rate_, kRamp);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(period_frames_));
  std::vector<Said> edges;
  edges.reserve(kSaidRoom);
  BandConditions band;
  // When each frame is heard: frame n at anchor + n sample periods. The
  // anchor follows what the device says of its queue slowly, so the card's
  // clock may differ a little from the monotonic one without a jump in
  // the tone. A stream starts (and after an underrun starts again) with
  // its buffer full of silence: from then on a device says how much it
  // holds, before it may say nothing of what its own pipeline keeps.
  MonoTime anchor{};
  bool anchored = false;  // false until the first period after a start, a recovery
  std::int64_t frames = 0;
  long silence_to_write = buffer_frames_;
  double drift_ns = 0;  // smoothed: what the device says minus the anchor's figure
  auto stalled_since = MonoClock::now();
  for (;;) {
    // Waits with a timeout, never for ever: a device that stops taking
    // samples (a sound server that died) is a failed one, and the end of
    // the program never waits on it.
    const int ready = snd_pcm_wait(pcm_, kWaitMilliseconds);
    // What was said is taken after the wait, just before the period is
    // rendered, so that an edge handed over during the wait is in time.
    if (!TakeSaid(mixer, edges, band)) return;
    if (ready == 0) {
      if (MonoClock::now() - stalled_since > kStallLimit) break;
      continue;
    }
    snd_pcm_sframes_t room = ready < 0 ? ready : snd_pcm_avail_update(pcm_);
    if (room < 0) {
      if (room == -EPIPE) ++underruns_;
      anchored = false;
      silence_to_write = buffer_frames_;
      if (snd_pcm_recover(pcm_, static_cast<int>(room), 1) < 0) break;
      continue;
    }
    stalled_since = MonoClock::now();
    if (room < period_frames_) continue;
    if (silence_to_write > 0) {
      std::fill(samples.begin(), samples.end(), 0);
    } else {
      snd_pcm_sframes_t queued = 0;
      if (snd_pcm_delay(pcm_, &queued) < 0 || queued < 0) queued = 0;
      const MonoTime said = MonoClock::now() + FramesToTime(queued, rate_);
      if (!anchored) {
        anchor = said;
        anchored = true;
        frames = 0;
        drift_ns = 0;
      }
      MonoTime heard = anchor + FramesToTime(frames, rate_);
      drift_ns += 0.05 * (static_cast<double>((said - heard).count()) - drift_ns);
      if (std::abs(drift_ns) > static_cast<double>(kDriftLimit.count())) {
        const auto step = std::chrono::nanoseconds(drift_ns > 0 ? kSlewStep : -kSlewStep);
        anchor += step;
        heard += step;
        drift_ns -= static_cast<double>(step.count());
      }
      // Each frame stands for the instant one latency before it is heard.
      mixer.Render(heard - latency_, samples);
    }
    const snd_pcm_sframes_t written = snd_pcm_writei(pcm_, samples.data(), samples.size());
    if (written == -EAGAIN) continue;
    if (written < 0) {
      if (written == -EPIPE) ++underruns_;
      anchored = false;
      silence_to_write = buffer_frames_;
      if (snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0) break;
      continue;
    }
    if (silence_to_write > 0) {
      silence_to_write -= written;
    } else {
      frames += written;
    }
  }
  // The card is gone: silence from now on, said once. The device is left
  // for the destructor to drop.
  std::lock_guard lock(mutex_);
  fault_ = "Sound card failed; no side tone";
}

}  // namespace zvk::platform::audio
