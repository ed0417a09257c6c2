#pragma once
// The side tone on the sound card through ALSA: an audio thread keeps the
// device fed with small periods and renders each one from the timestamped
// tone edges, at a fixed latency, so that every edge lands on its sample.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/voice_mixer.h"
#include "platform/platform.h"

typedef struct _snd_pcm snd_pcm_t;

namespace zvk::platform::audio {

class AlsaSpeaker : public Speaker {
 public:
  // Opens the device (ZVKLOG_ALSA_DEVICE, else "default") and starts the
  // thread; null when there is no such device. ALSA says nothing on the
  // terminal about what it could not open.
  static std::unique_ptr<AlsaSpeaker> Open(const std::string& device);
  ~AlsaSpeaker() override;
  AlsaSpeaker(const AlsaSpeaker&) = delete;
  AlsaSpeaker& operator=(const AlsaSpeaker&) = delete;

  void Tone(MonoTime at, int hertz) override;
  void VoiceTone(MonoTime at, int hertz, const ToneVoice& voice) override;
  void SilenceVoices(MonoTime at) override;
  void SetBand(const BandConditions& band) override;
  std::string TakeFault() override;

  // How many times the device ran dry (an underrun) and was started again.
  int underruns() const { return underruns_.load(); }
  // How long after its instant an edge is heard.
  std::chrono::nanoseconds latency() const { return latency_; }

 private:
  AlsaSpeaker(snd_pcm_t* pcm, int rate, long period_frames, long buffer_frames, std::chrono::nanoseconds latency);
  void Run();

  snd_pcm_t* pcm_;
  const int rate_;
  const long period_frames_;
  const long buffer_frames_;
  const std::chrono::nanoseconds latency_;
  std::mutex mutex_;
  // What the program thread said, not yet handed to the mixer: an edge of
  // the side tone (no voice), of a voice, or the voices' silence (hertz -1).
  struct Said {
    MonoTime at;
    int hertz;
    std::optional<ToneVoice> voice;
  };
  std::vector<Said> incoming_;
  std::optional<BandConditions> band_;
  std::string fault_;
  bool quit_ = false;
  std::atomic<int> underruns_{0};
  std::thread thread_;
};

}  // namespace zvk::platform::audio
