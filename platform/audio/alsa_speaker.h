#pragma once
// The side tone on the sound card through ALSA: an audio thread keeps the
// device fed with small periods and renders each one from the timestamped
// tone edges, at a fixed latency, so that every edge lands on its sample.
//
// The audio thread (real time where permitted) takes what the other
// threads said under a mutex with priority inheritance, and nothing is
// allocated or freed inside it: an ordinary thread preempted while it holds
// the lock runs at the audio thread's priority until it lets go.
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/voice_mixer.h"
#include "platform/linux/inheriting_mutex.h"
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

  // The audio thread's name, as ps and /proc show it.
  static constexpr const char* kThreadName = "zvk-audio";
  // How many times the device ran dry (an underrun) and was started again.
  int underruns() const { return underruns_.load(); }
  // How long after its instant an edge is heard.
  std::chrono::nanoseconds latency() const { return latency_; }

 private:
  AlsaSpeaker(snd_pcm_t* pcm, int rate, long period_frames, long buffer_frames, std::chrono::nanoseconds latency);
  // What the other threads said, not yet handed to the mixer: an edge of
  // the side tone (no voice), of a voice, or the voices' silence (hertz -1).
  // Swapped with the audio thread's own list, both with room for a call's
  // edges, so that neither side allocates inside the lock.
  struct Said {
    MonoTime at;
    int hertz;
    std::optional<ToneVoice> voice;
  };
  void Run();
  // Hands what was said since the last time to the mixer; false once the
  // speaker is to end.
  bool TakeSaid(VoiceMixer& mixer, std::vector<Said>& edges, BandConditions& band);

  snd_pcm_t* pcm_;
  const int rate_;
  const long period_frames_;
  const long buffer_frames_;
  const std::chrono::nanoseconds latency_;
  posix::InheritingMutex mutex_;
  static constexpr std::size_t kSaidRoom = 1024;
  std::vector<Said> incoming_;
  // A band to change to when band_pending_; swapped too.
  BandConditions band_;
  bool band_pending_ = false;
  std::string fault_;
  bool quit_ = false;
  std::atomic<int> underruns_{0};
  std::thread thread_;
};

}  // namespace zvk::platform::audio
