// Tones on the sound card through ALSA: a worker thread plays the queued
// tones one after another as a square wave, the PC speaker's sound, while the
// program goes on. Built only where the ALSA headers exist.
#include "platform/tone_output.h"

#ifdef ZANDRIFT_HAVE_ALSA

#include <alsa/asoundlib.h>
#include <signal.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/terminal_signals.h"

namespace zd {
namespace {

constexpr unsigned kSampleRate = 44100;
// The device's buffer; the tones start this late at most.
constexpr unsigned kLatencyMicroseconds = 30000;
// About a fifth of full scale: clearly audible, not harsh.
constexpr std::int16_t kAmplitude = 6000;
constexpr double kBellHertz = 800.0;
constexpr double kBellSeconds = 0.25;
// How long the destructor waits beyond the queued tones for the device.
constexpr double kCloseGraceSeconds = 1.0;

struct Note {
  double hertz;
  double seconds;
};

// Shared by the generator and its worker, so that a worker stuck in the
// device can be left behind at exit without touching freed memory.
struct Player {
  explicit Player(snd_pcm_t* device) : pcm(device) {}
  ~Player() {
    snd_pcm_close(pcm);
    snd_config_update_free_global();
  }

  snd_pcm_t* pcm;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Note> queue;
  double queued_seconds = 0.0;
  bool stopping = false;
  bool finished = false;
  double phase = 0.0;  // of the square wave, kept from tone to tone
};

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Writes one tone; false when the device fails for good.
bool SoundNote(Player& player, const Note& note) {
  std::array<std::int16_t, 512> samples;
  long frames_left = static_cast<long>(note.seconds * kSampleRate + 0.5);
  const double step = note.hertz / kSampleRate;
  while (frames_left > 0) {
    const long frames = frames_left < static_cast<long>(samples.size())
                            ? frames_left
                            : static_cast<long>(samples.size());
    for (long i = 0; i < frames; ++i) {
      samples[i] = player.phase < 0.5 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
      player.phase += step;
      if (player.phase >= 1.0) player.phase -= 1.0;
    }
    long written = 0;
    while (written < frames) {
      snd_pcm_sframes_t n = snd_pcm_writei(player.pcm, samples.data() + written,
                                           static_cast<snd_pcm_uframes_t>(frames - written));
      if (n < 0) n = snd_pcm_recover(player.pcm, static_cast<int>(n), 1);
      if (n < 0) return false;
      written += n;
    }
    frames_left -= frames;
  }
  return true;
}

void PlayQueue(Player& player) {
  std::unique_lock lock(player.mutex);
  bool device_ok = true;
  for (;;) {
    player.changed.wait(lock, [&] { return !player.queue.empty() || player.stopping; });
    if (player.queue.empty()) break;
    while (!player.queue.empty()) {
      const Note note = player.queue.front();
      player.queue.pop_front();
      player.queued_seconds -= note.seconds;
      lock.unlock();
      if (device_ok) device_ok = SoundNote(player, note);
      lock.lock();
    }
    // Let the last tone of the burst play out; the device then waits,
    // prepared, for the next one.
    lock.unlock();
    if (device_ok) {
      snd_pcm_drain(player.pcm);
      snd_pcm_prepare(player.pcm);
    }
    lock.lock();
  }
  player.finished = true;
  player.changed.notify_all();
}

class AlsaTones : public ToneGenerator {
 public:
  explicit AlsaTones(snd_pcm_t* pcm) : player_(std::make_shared<Player>(pcm)) {
    // Signals meant for the program (Ctrl-C, resize, stop) go to the main
    // thread: the worker starts with them blocked.
    sigset_t program_signals = SignalsFromOutside(), previous;
    for (int s : {SIGWINCH, SIGTSTP, SIGCONT}) sigaddset(&program_signals, s);
    pthread_sigmask(SIG_BLOCK, &program_signals, &previous);
    worker_ = std::thread([player = player_] { PlayQueue(*player); });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  }

  // The tones still queued (the goodbye tones) are played before the device
  // closes.
  ~AlsaTones() override {
    std::unique_lock lock(player_->mutex);
    player_->stopping = true;
    player_->changed.notify_all();
    const auto grace = std::chrono::duration<double>(player_->queued_seconds + kCloseGraceSeconds);
    const bool finished = player_->changed.wait_for(lock, grace, [&] { return player_->finished; });
    lock.unlock();
    if (finished) {
      worker_.join();
    } else {
      worker_.detach();
    }
  }

  void Tone(double hertz, double ticks) override { Queue({hertz, ticks / kClockTicksPerSecond}); }
  void Bell() override { Queue({kBellHertz, kBellSeconds}); }

 private:
  void Queue(const Note& note) {
    {
      std::lock_guard lock(player_->mutex);
      player_->queue.push_back(note);
      player_->queued_seconds += note.seconds;
    }
    player_->changed.notify_all();
  }

  std::shared_ptr<Player> player_;
  std::thread worker_;
};

}  // namespace

std::unique_ptr<ToneGenerator> OpenAlsaTones() {
  // ALSA reports its troubles on stderr, which is the screen.
  snd_lib_error_set_handler(IgnoreAlsaError);
  snd_pcm_t* pcm = nullptr;
  // Opened without blocking, so a busy device fails at once instead of
  // holding up the start; the writes of the worker then block as usual.
  const bool opened =
      snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) >= 0;
  if (opened && snd_pcm_nonblock(pcm, 0) >= 0 &&
      snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate,
                         1, kLatencyMicroseconds) >= 0) {
    return std::make_unique<AlsaTones>(pcm);
  }
  if (opened) snd_pcm_close(pcm);
  // ALSA keeps its configuration cached for later opens; there will be none.
  snd_config_update_free_global();
  return nullptr;
}

}  // namespace zd

#else

namespace zd {

std::unique_ptr<ToneGenerator> OpenAlsaTones() { return nullptr; }

}  // namespace zd

#endif
