#include "platform/audio/alsa_speaker.h"

#include <alsa/asoundlib.h>
#include <signal.h>

#include <cstdarg>
#include <utility>

namespace zvk::platform::audio {
namespace {

constexpr int kRate = 48000;
// The device's buffer: small enough for a side tone that follows the key.
constexpr unsigned kBufferMicroseconds = 10000;
// Beyond the buffer, the time the thread may take to wake and render.
constexpr auto kRenderMargin = std::chrono::milliseconds(3);
constexpr auto kRamp = std::chrono::milliseconds(5);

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
  return std::unique_ptr<AlsaSpeaker>(new AlsaSpeaker(pcm, kRate, static_cast<long>(period), latency));
}

AlsaSpeaker::AlsaSpeaker(snd_pcm_t* pcm, int rate, long period_frames, std::chrono::nanoseconds latency)
    : pcm_(pcm), rate_(rate), period_frames_(period_frames), latency_(latency) {
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  thread_ = std::thread([this] { Run(); });
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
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
  const auto sample_period = std::chrono::nanoseconds(1'000'000'000 / rate_);
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (quit_) return;
      edges.swap(incoming_);
    }
    for (const auto& [at, hertz] : edges) renderer.Add(at, hertz);
    edges.clear();
    // The next frame written is heard after the frames still in the device;
    // it stands for the instant one latency before that.
    snd_pcm_sframes_t queued = 0;
    if (snd_pcm_delay(pcm_, &queued) < 0 || queued < 0) queued = 0;
    const MonoTime heard = MonoClock::now() + queued * sample_period;
    renderer.Render(heard - latency_, samples);
    snd_pcm_sframes_t written = snd_pcm_writei(pcm_, samples.data(), samples.size());
    if (written < 0) written = snd_pcm_recover(pcm_, static_cast<int>(written), 1);
    if (written < 0) {
      // The card is gone: silence from now on, said once.
      std::lock_guard lock(mutex_);
      fault_ = std::string("Sound card: ") + snd_strerror(static_cast<int>(written)) + "; no side tone";
      snd_pcm_close(pcm_);
      pcm_ = nullptr;
      return;
    }
  }
}

}  // namespace zvk::platform::audio
