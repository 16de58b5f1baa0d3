// The sound card through ALSA as a tone device: square waves, the PC
// speaker's sound, on the "default" device. Built only where the ALSA headers
// exist; the tone worker opens it with the first tone.
#include "platform/tone_output.h"

#ifdef ZANDRIFT_HAVE_ALSA

#include <alsa/asoundlib.h>

#include <array>
#include <cstdint>

namespace zd {
namespace {

constexpr unsigned kSampleRate = 44100;
// The device's buffer; the tones start this late at most.
constexpr unsigned kLatencyMicroseconds = 30000;
// About a fifth of full scale: clearly audible, not harsh.
constexpr std::int16_t kAmplitude = 6000;

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

class AlsaDevice : public ToneDevice {
 public:
  explicit AlsaDevice(snd_pcm_t* pcm) : pcm_(pcm) {}
  ~AlsaDevice() override {
    snd_pcm_close(pcm_);
    snd_config_update_free_global();
  }

  bool Play(double hertz, double seconds) override {
    std::array<std::int16_t, 512> samples;
    long frames_left = static_cast<long>(seconds * kSampleRate + 0.5);
    const double step = hertz / kSampleRate;
    while (frames_left > 0) {
      const long frames = frames_left < static_cast<long>(samples.size())
                              ? frames_left
                              : static_cast<long>(samples.size());
      for (long i = 0; i < frames; ++i) {
        samples[i] = phase_ < 0.5 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
        phase_ += step;
        if (phase_ >= 1.0) phase_ -= 1.0;
      }
      long written = 0;
      while (written < frames) {
        snd_pcm_sframes_t n = snd_pcm_writei(pcm_, samples.data() + written,
                                             static_cast<snd_pcm_uframes_t>(frames - written));
        if (n < 0) n = snd_pcm_recover(pcm_, static_cast<int>(n), 1);
        if (n < 0) return false;
        written += n;
      }
      frames_left -= frames;
    }
    return true;
  }

  void Drain() override {
    snd_pcm_drain(pcm_);
    snd_pcm_prepare(pcm_);
  }

 private:
  snd_pcm_t* pcm_;
  double phase_ = 0.0;  // of the square wave, kept from tone to tone
};

}  // namespace

std::unique_ptr<ToneDevice> OpenAlsaDevice() {
  // ALSA reports its troubles on stderr, which is the screen.
  snd_lib_error_set_handler(IgnoreAlsaError);
  snd_pcm_t* pcm = nullptr;
  // Opened without blocking, so a busy device fails at once instead of
  // holding up the first tone; the writes then block as usual.
  const bool opened =
      snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) >= 0;
  if (opened && snd_pcm_nonblock(pcm, 0) >= 0 &&
      snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate,
                         1, kLatencyMicroseconds) >= 0) {
    return std::make_unique<AlsaDevice>(pcm);
  }
  if (opened) snd_pcm_close(pcm);
  // ALSA keeps its configuration cached for later opens; there will be none.
  snd_config_update_free_global();
  return nullptr;
}

}  // namespace zd

#else

namespace zd {

std::unique_ptr<ToneDevice> OpenAlsaDevice() { return nullptr; }

}  // namespace zd

#endif
