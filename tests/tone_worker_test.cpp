// The tone worker: the device is opened in the worker and only once the first
// tone is asked for, tones reach it in order and play out before the program
// ends, and the fallback (the terminal bell) takes every tone when no device
// opens or the device fails.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/tone_device.h"
#include "platform/tone_output.h"
#include "support/recording_tones.h"

namespace zd {
namespace {

using testing::RecordedTone;
using testing::RecordingTones;
using namespace std::chrono_literals;

struct Played {
  double hertz;
  double seconds;
};

// What the fake device saw; shared with it, since the worker owns the device.
struct DeviceLog {
  std::mutex mutex;
  std::condition_variable changed;
  std::atomic<int> opens{0};
  std::thread::id opened_on;
  std::vector<Played> played;
  bool fail = false;   // Play reports a failed device
  bool stuck = false;  // Play blocks until released
  bool released = false;
};

class FakeDevice : public ToneDevice {
 public:
  explicit FakeDevice(std::shared_ptr<DeviceLog> log) : log_(std::move(log)) {}
  bool Play(double hertz, double seconds) override {
    std::unique_lock lock(log_->mutex);
    log_->played.push_back({hertz, seconds});
    log_->changed.notify_all();
    if (log_->stuck) log_->changed.wait(lock, [&] { return log_->released; });
    return !log_->fail;
  }
  void Drain() override {}

 private:
  std::shared_ptr<DeviceLog> log_;
};

ToneDeviceOpener Opener(std::shared_ptr<DeviceLog> log, bool device_opens,
                        std::chrono::milliseconds open_time = 0ms) {
  return [log, device_opens, open_time]() -> std::unique_ptr<ToneDevice> {
    std::this_thread::sleep_for(open_time);
    {
      std::lock_guard lock(log->mutex);
      log->opened_on = std::this_thread::get_id();
    }
    ++log->opens;
    if (!device_opens) return nullptr;
    return std::make_unique<FakeDevice>(log);
  };
}

// The fallback is owned by the generator; the test keeps a view of its record.
struct Generator {
  Generator(std::shared_ptr<DeviceLog> log, bool device_opens,
            std::chrono::milliseconds open_time = 0ms) {
    auto recording = std::make_unique<RecordingTones>();
    fallback = recording.get();
    tones = MakeDeviceTones(Opener(std::move(log), device_opens, open_time), std::move(recording));
  }
  RecordingTones* fallback;
  std::unique_ptr<ToneGenerator> tones;
};

constexpr double kTicksPerSecond = 18.2;

TEST(ToneWorker, OpensTheDeviceInTheWorkerOnlyAtTheFirstTone) {
  auto log = std::make_shared<DeviceLog>();
  Generator g(log, true);
  std::this_thread::sleep_for(20ms);
  EXPECT_EQ(log->opens, 0) << "the device was opened before any tone";
  g.tones->Tone(1000, 1.0);
  g.tones->Tone(1500, 1.0);
  g.tones.reset();
  EXPECT_EQ(log->opens, 1);
  EXPECT_NE(log->opened_on, std::this_thread::get_id()) << "opened by the caller, not the worker";
}

TEST(ToneWorker, AGeneratorThatNeverSoundsOpensNothing) {
  auto log = std::make_shared<DeviceLog>();
  { Generator g(log, true); }
  EXPECT_EQ(log->opens, 0);
}

// The three tones of a refused key and a bell, then the end of the program at
// once: all four still play, in order, each lasting ticks / 18.2 seconds.
TEST(ToneWorker, QueuedTonesPlayInOrderBeforeTheGeneratorIsGone) {
  auto log = std::make_shared<DeviceLog>();
  Generator g(log, true);
  g.tones->Tone(1000, 1000.0f / 7000.0f);
  g.tones->Tone(1500, 1500.0f / 7000.0f);
  g.tones->Tone(2000, 2000.0f / 7000.0f);
  g.tones->Bell();
  g.tones.reset();
  ASSERT_EQ(log->played.size(), 4u);
  const double hertz[] = {1000, 1500, 2000};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(log->played[i].hertz, hertz[i]);
    EXPECT_DOUBLE_EQ(log->played[i].seconds,
                     static_cast<float>(hertz[i] / 7000.0) / kTicksPerSecond);
  }
  EXPECT_GT(log->played[3].hertz, 0.0) << "the bell is a tone on the device";
  EXPECT_GT(log->played[3].seconds, 0.0);
}

// The open takes a while and fails: the first tone waits for it, so even that
// tone reaches the bell; the worker tries the device once only.
TEST(ToneWorker, WithoutADeviceEveryToneGoesToTheFallback) {
  auto log = std::make_shared<DeviceLog>();
  Generator g(log, false, 30ms);
  g.tones->Tone(1000, 0.5);
  ASSERT_EQ(g.fallback->played.size(), 1u) << "the first tone was lost while the device opened";
  g.tones->Bell();
  g.tones->Tone(2000, 0.25);
  EXPECT_EQ(g.fallback->played, (std::vector<RecordedTone>{{1000, 0.5}, {0.0, 0.0}, {2000, 0.25}}));
  EXPECT_EQ(log->opens, 1);
}

TEST(ToneWorker, ADeviceThatFailsHandsLaterTonesToTheFallback) {
  auto log = std::make_shared<DeviceLog>();
  log->fail = true;
  Generator g(log, true);
  g.tones->Tone(1000, 0.5);
  // The worker notes the failure after the device's answer; tones asked for
  // in between go down with the device.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (g.fallback->played.empty() && std::chrono::steady_clock::now() < deadline) {
    g.tones->Tone(1500, 0.5);
    std::this_thread::sleep_for(1ms);
  }
  ASSERT_FALSE(g.fallback->played.empty()) << "no tone reached the fallback after the failure";
  g.tones->Bell();
  EXPECT_EQ(g.fallback->played.back(), (RecordedTone{0.0, 0.0}));
  g.tones.reset();
  EXPECT_EQ(log->played.size(), 1u) << "the failed device was asked to play again";
}

// A device that never returns must not hold the program at its end for
// longer than the queued tones and a grace second.
TEST(ToneWorker, AStuckDeviceIsLeftBehindAtTheEnd) {
  auto log = std::make_shared<DeviceLog>();
  log->stuck = true;
  Generator g(log, true);
  g.tones->Tone(1000, 0.0);
  {
    std::unique_lock lock(log->mutex);
    ASSERT_TRUE(log->changed.wait_for(lock, 5s, [&] { return !log->played.empty(); }));
  }
  const auto start = std::chrono::steady_clock::now();
  g.tones.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
  std::lock_guard lock(log->mutex);
  log->released = true;
  log->changed.notify_all();
}

// The ALSA library is loaded at run time, so a misspelt entry point would
// only show as a program without sound. ALSA's "null" device opens without a
// sound card and takes the samples like a real one.
TEST(AlsaDevice, LoadsTheLibraryAndPlaysOnTheNullDevice) {
#ifndef ZANDRIFT_HAVE_ALSA
  GTEST_SKIP() << "built without ALSA";
#endif
  std::unique_ptr<ToneDevice> device = OpenAlsaDevice("null");
  ASSERT_NE(device, nullptr) << "the ALSA library did not load or the null device did not open";
  EXPECT_TRUE(device->Play(1000, 0.02));
  EXPECT_TRUE(device->Play(800, 0.01));
  device->Drain();
  EXPECT_TRUE(device->Play(1500, 0.01)) << "the device is not ready again after a drain";
}

TEST(AlsaDevice, ADeviceThatDoesNotExistOpensNothing) {
  EXPECT_EQ(OpenAlsaDevice("zandrift_no_such_device"), nullptr);
}

}  // namespace
}  // namespace zd
