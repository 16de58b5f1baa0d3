// A keyboard that replays a script of keys, for driving screens in tests.
// When the script runs out it throws, so a screen that waits for more keys
// than the test gave ends the test instead of hanging it.
#pragma once

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/runtime_error.h"

namespace zd::testing {

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("key script exhausted") {}
};

class ScriptedKeyboard : public Keyboard {
 public:
  // Each character of text becomes one ordinary key.
  ScriptedKeyboard& Type(const std::string& text) {
    for (char c : text) keys_.push_back({std::string(1, c), std::nullopt});
    return *this;
  }
  ScriptedKeyboard& Key(const std::string& key) {
    keys_.push_back({key, std::nullopt});
    return *this;
  }
  ScriptedKeyboard& Enter() { return Key(std::string(1, kEnterKey)); }
  // The wait that reaches this entry fails with a numbered error instead.
  ScriptedKeyboard& Fail(ErrorNumber number) {
    keys_.push_back({{}, number});
    return *this;
  }

  std::string Poll() override {
    ++polls_;
    if (keys_.empty()) return {};
    return Next();
  }
  std::string WaitKey() override {
    ++waits_;
    if (keys_.empty()) throw ScriptExhausted();
    return Next();
  }
  // Scripted keys stand for keys typed later, so none is dropped here.
  void DiscardTypeAhead(std::chrono::milliseconds) override { ++discards_; }
  bool Empty() const { return keys_.empty(); }
  int Discards() const { return discards_; }
  int Waits() const { return waits_; }

 private:
  struct Entry {
    std::string key;
    std::optional<ErrorNumber> failure;  // the wait fails instead of giving a key
  };
  std::string Next() {
    Entry entry = keys_.front();
    keys_.pop_front();
    if (entry.failure) throw RuntimeError(*entry.failure);
    return entry.key;
  }
  std::deque<Entry> keys_;
  int polls_ = 0;
  int waits_ = 0;
  int discards_ = 0;
};

}  // namespace zd::testing
