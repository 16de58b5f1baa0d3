// The worker thread behind MakeDeviceTones: it opens the device on the first
// tone and then plays the queue while the program goes on.
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/terminal_signals.h"
#include "platform/tone_device.h"

namespace zd {
namespace {

// The bell on a sound device: a short beep.
constexpr double kBellHertz = 800.0;
constexpr double kBellSeconds = 0.25;
// How long the destructor waits beyond the queued tones for the device.
constexpr double kCloseGraceSeconds = 1.0;

struct Note {
  double hertz;
  double seconds;
};

enum class DeviceState { kNotOpened, kOpening, kPlaying, kNoDevice };

// Shared by the generator and its worker, so that a worker stuck in the
// device can be left behind at exit without touching freed memory.
struct Player {
  std::mutex mutex;
  std::condition_variable changed;
  DeviceState state = DeviceState::kNotOpened;
  std::deque<Note> queue;
  double queued_seconds = 0.0;
  bool stopping = false;
  bool finished = false;
};

void RunWorker(Player& player, const ToneDeviceOpener& open) {
  std::unique_ptr<ToneDevice> device = open();
  std::unique_lock lock(player.mutex);
  player.state = device ? DeviceState::kPlaying : DeviceState::kNoDevice;
  player.changed.notify_all();
  while (player.state == DeviceState::kPlaying) {
    player.changed.wait(lock, [&] { return !player.queue.empty() || player.stopping; });
    if (player.queue.empty()) break;
    bool device_ok = true;
    while (device_ok && !player.queue.empty()) {
      const Note note = player.queue.front();
      player.queue.pop_front();
      player.queued_seconds -= note.seconds;
      lock.unlock();
      device_ok = device->Play(note.hertz, note.seconds);
      lock.lock();
    }
    if (!device_ok) {
      // Later tones go to the fallback; these are lost with the device.
      player.state = DeviceState::kNoDevice;
      player.queue.clear();
      player.queued_seconds = 0.0;
      break;
    }
    lock.unlock();
    device->Drain();
    lock.lock();
  }
  // The device closes here, in the thread that used it.
  lock.unlock();
  device.reset();
  lock.lock();
  player.finished = true;
  player.changed.notify_all();
}

class DeviceTones : public ToneGenerator {
 public:
  DeviceTones(ToneDeviceOpener open, std::unique_ptr<ToneGenerator> fallback)
      : open_(std::move(open)),
        fallback_(std::move(fallback)),
        player_(std::make_shared<Player>()) {}

  // The tones still queued (the goodbye tones) are played before the device
  // closes.
  ~DeviceTones() override {
    if (!worker_.joinable()) return;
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

  void Tone(double hertz, double ticks) override {
    if (!Queue({hertz, ticks / kClockTicksPerSecond})) fallback_->Tone(hertz, ticks);
  }
  void Bell() override {
    if (!Queue({kBellHertz, kBellSeconds})) fallback_->Bell();
  }

 private:
  // False when the tone is the fallback's to play.
  bool Queue(const Note& note) {
    std::unique_lock lock(player_->mutex);
    if (player_->state == DeviceState::kNotOpened) {
      player_->state = DeviceState::kOpening;
      StartWorker();
      player_->changed.wait(lock, [&] { return player_->state != DeviceState::kOpening; });
    }
    if (player_->state != DeviceState::kPlaying) return false;
    player_->queue.push_back(note);
    player_->queued_seconds += note.seconds;
    player_->changed.notify_all();
    return true;
  }

  void StartWorker() {
    // Signals meant for the program (Ctrl-C, resize, stop) go to the main
    // thread: the worker starts with them blocked.
    sigset_t program_signals = SignalsFromOutside(), previous;
    for (int s : {SIGWINCH, SIGTSTP, SIGCONT}) sigaddset(&program_signals, s);
    pthread_sigmask(SIG_BLOCK, &program_signals, &previous);
    worker_ = std::thread([player = player_, open = open_] { RunWorker(*player, open); });
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  }

  ToneDeviceOpener open_;
  std::unique_ptr<ToneGenerator> fallback_;
  std::shared_ptr<Player> player_;
  std::thread worker_;
};

}  // namespace

std::unique_ptr<ToneGenerator> MakeDeviceTones(ToneDeviceOpener open,
                                               std::unique_ptr<ToneGenerator> fallback) {
  return std::make_unique<DeviceTones>(std::move(open), std::move(fallback));
}

}  // namespace zd
