#pragma once
// The speaker's one stream: the side tone, each simulated station and the
// band's noise summed sample by sample. Each voice is a ToneRenderer, so
// every keying edge lands on its own sample with its raised-cosine ramps;
// the band (receiver filter, QRN and crashes, QSB, flutter, QRM) is drawn
// from its seed and stepped by sample count, so the same edges and band
// render the same samples offline as on the card. Pure, for one thread.
// Voices and buffers are made ahead, enough for a crowded pile-up and the
// periods of a sound card, so that the audio thread allocates nothing when a
// station comes or goes.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/audio/band_random.h"
#include "platform/audio/fading.h"
#include "platform/audio/receiver_filter.h"
#include "platform/audio/tone_renderer.h"
#include "platform/platform.h"

namespace zvk::platform::audio {

class VoiceMixer {
 public:
  VoiceMixer(int sample_rate, std::chrono::nanoseconds ramp);

  // The side tone's edges.
  void Tone(MonoTime at, int hertz) { side_tone_.Add(at, hertz); }
  void VoiceTone(MonoTime at, int hertz, const ToneVoice& voice);
  void SilenceVoices(MonoTime at);
  void SetBand(const BandConditions& band);

  // Fills samples, the first standing for instant first and each next one
  // a sample period later.
  void Render(MonoTime first, std::span<std::int16_t> samples);

  // A station's amplitude at full strength and the side tone's, as shares
  // of full scale.
  static constexpr double kStationAmplitude = 0.15;
  static constexpr double kSideToneAmplitude = 0.25;
  // Samples per step of the fading and crash envelopes.
  static constexpr int kControlSamples = 48;
  // Voices and samples per period made ready; more are made when asked for.
  static constexpr std::size_t kVoicesReady = 32;
  static constexpr std::size_t kFramesReady = 1024;

 private:
  struct Voice {
    Voice(int rate, std::chrono::nanoseconds ramp) : tone(rate, ramp) { samples.reserve(kFramesReady); }
    // As new, for the voice of shape, its random numbers from seed.
    void Restart(const ToneVoice& voice, std::uint64_t seed);
    ToneRenderer tone;
    BandRandom random{1};  // its own, so that its fading does not depend on when the others came
    ToneVoice shape;
    std::optional<Fading> qsb, flutter;
    double gain = 1, next_gain = 1;  // the fading gains of this control step and the next
    double scale = 1;                // strength and filter, for the period being rendered
    std::vector<float> samples;      // its tone in the period being rendered
    std::int64_t last_busy = 0;      // the sample count when it last sounded or had an edge to come
  };
  void MakeSpareVoice();
  Voice& VoiceOf(const ToneVoice& voice);
  std::uint64_t VoiceSeed(int id) const;
  void StartFading(Voice& v);
  void StepControls(std::int64_t at);
  double NoiseSample();
  void RenderQrm(MonoTime first, std::span<float> out);

  const int rate_;
  const std::chrono::nanoseconds ramp_;
  ToneRenderer side_tone_;
  // The voices sounding or kept, in the order of their ids (the order they
  // are summed in), and the ones free for the next station.
  std::vector<Voice*> voices_;
  std::vector<Voice*> spare_;
  std::vector<std::unique_ptr<Voice>> made_;
  BandConditions band_;
  BandRandom random_{1};      // the noise and the crashes, drawn sample by sample
  BandRandom qrm_random_{1};  // the QRM's pauses and tune-ups
  std::optional<ReceiverFilter> filter_;
  double noise_drive_ = 0;
  // Static crashes: the envelope of the one sounding, and when the next starts.
  double crash_level_ = 0, crash_decay_ = 0;
  std::int64_t next_crash_ = -1;  // none until a band with crashes is set
  // QRM: a station keyed on its own, restarted after a pause.
  ToneRenderer qrm_;
  std::int64_t qrm_next_start_ = 0;
  std::int64_t sample_ = 0;  // samples rendered since the band was set
  std::vector<float> scratch_;
  std::vector<double> mix_;
};

}  // namespace zvk::platform::audio
