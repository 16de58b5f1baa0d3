// The sound card through ALSA as a tone device: square waves, the PC
// speaker's sound. Built only where the ALSA headers
// exist. The library itself is loaded by the tone worker with the first tone,
// so that the start of the program does not map and relocate it.
#include "platform/tone_output.h"

#ifdef ZANDRIFT_HAVE_ALSA

#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <array>
#include <cstdint>

namespace zd {
namespace {

// The ALSA library's binary interface, stable since ALSA 1.0.
constexpr const char* kAlsaLibrary = "libasound.so.2";

// The entry points used here, looked up once.
struct Alsa {
  decltype(&snd_lib_error_set_handler) lib_error_set_handler;
  decltype(&snd_pcm_open) pcm_open;
  decltype(&snd_pcm_nonblock) pcm_nonblock;
  decltype(&snd_pcm_set_params) pcm_set_params;
  decltype(&snd_pcm_close) pcm_close;
  decltype(&snd_pcm_writei) pcm_writei;
  decltype(&snd_pcm_recover) pcm_recover;
  decltype(&snd_pcm_drain) pcm_drain;
  decltype(&snd_pcm_prepare) pcm_prepare;
  decltype(&snd_config_update_free_global) config_update_free_global;
};

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

// nullptr when the library is not installed or lacks an entry point. It stays
// loaded for the rest of the run: a worker stuck in the device may still be
// inside it at exit.
const Alsa* LoadAlsa() {
  static const Alsa* const loaded = []() -> const Alsa* {
    void* library = dlopen(kAlsaLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static Alsa alsa;
    const bool complete =
        Find(library, "snd_lib_error_set_handler", alsa.lib_error_set_handler) &&
        Find(library, "snd_pcm_open", alsa.pcm_open) &&
        Find(library, "snd_pcm_nonblock", alsa.pcm_nonblock) &&
        Find(library, "snd_pcm_set_params", alsa.pcm_set_params) &&
        Find(library, "snd_pcm_close", alsa.pcm_close) &&
        Find(library, "snd_pcm_writei", alsa.pcm_writei) &&
        Find(library, "snd_pcm_recover", alsa.pcm_recover) &&
        Find(library, "snd_pcm_drain", alsa.pcm_drain) &&
        Find(library, "snd_pcm_prepare", alsa.pcm_prepare) &&
        Find(library, "snd_config_update_free_global", alsa.config_update_free_global);
    return complete ? &alsa : nullptr;
  }();
  return loaded;
}

constexpr unsigned kSampleRate = 44100;
// The device's buffer; the tones start this late at most.
constexpr unsigned kLatencyMicroseconds = 30000;
// About a fifth of full scale: clearly audible, not harsh.
constexpr std::int16_t kAmplitude = 6000;

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

class AlsaDevice : public ToneDevice {
 public:
  AlsaDevice(const Alsa& alsa, snd_pcm_t* pcm) : alsa_(alsa), pcm_(pcm) {}
  ~AlsaDevice() override {
    alsa_.pcm_close(pcm_);
    alsa_.config_update_free_global();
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
        snd_pcm_sframes_t n = alsa_.pcm_writei(pcm_, samples.data() + written,
                                               static_cast<snd_pcm_uframes_t>(frames - written));
        if (n < 0) n = alsa_.pcm_recover(pcm_, static_cast<int>(n), 1);
        if (n < 0) return false;
        written += n;
      }
      frames_left -= frames;
    }
    return true;
  }

  void Drain() override {
    alsa_.pcm_drain(pcm_);
    alsa_.pcm_prepare(pcm_);
  }

 private:
  const Alsa& alsa_;
  snd_pcm_t* pcm_;
  double phase_ = 0.0;  // of the square wave, kept from tone to tone
};

}  // namespace

std::unique_ptr<ToneDevice> OpenAlsaDevice(const char* device_name) {
  const Alsa* alsa = LoadAlsa();
  if (alsa == nullptr) return nullptr;
  // ALSA reports its troubles on stderr, which is the screen.
  alsa->lib_error_set_handler(IgnoreAlsaError);
  snd_pcm_t* pcm = nullptr;
  // Opened without blocking, so a busy device fails at once instead of
  // holding up the first tone; the writes then block as usual.
  const bool opened =
      alsa->pcm_open(&pcm, device_name, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) >= 0;
  if (opened && alsa->pcm_nonblock(pcm, 0) >= 0 &&
      alsa->pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate,
                           1, kLatencyMicroseconds) >= 0) {
    return std::make_unique<AlsaDevice>(*alsa, pcm);
  }
  if (opened) alsa->pcm_close(pcm);
  // ALSA keeps its configuration cached for later opens; there will be none.
  alsa->config_update_free_global();
  return nullptr;
}

}  // namespace zd

#else

namespace zd {

std::unique_ptr<ToneDevice> OpenAlsaDevice(const char*) { return nullptr; }

}  // namespace zd

#endif
