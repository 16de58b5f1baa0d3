// Fuzz target: the decoder of the bytes a terminal sends, fed in pieces of
// fuzzer-chosen sizes with keys taken out between them, the escape delay
// passing or not, with and without sequences from a terminal description.
// Every key is one byte other than 0, or 0 and a scan code; no byte stalls:
// once the delay has passed nothing is left pending; each key takes at least
// one byte; and printable ASCII alone is itself, key for key.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/key_decoding.h"
#include "platform/keyboard.h"

namespace {

// Sequences a terminal description may name, some of them clashing with
// the xterm rules or with each other's beginnings.
std::vector<zd::KeySequence> DescribedSequences() {
  return {{"\x1b[11~", zd::ExtendedKey(zd::scan::kF1)},
          {"\x1bOw", zd::ExtendedKey(zd::scan::kHome)},
          {"\x1b[1~", zd::ExtendedKey(zd::scan::kHome)},
          {"\x1b[", zd::ExtendedKey(zd::scan::kF2)},
          {"\x7f", std::string(1, zd::kBackspaceKey)}};
}

void CheckKey(const std::string& key) {
  if (key.empty() || key.size() > 2) std::abort();
  if (key.size() == 1 && key[0] == '\0') std::abort();
  if (key.size() == 2 && key[0] != '\0') std::abort();
}

bool IsPrintableAscii(const std::string& bytes) {
  for (unsigned char c : bytes) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  zd::KeyDecoder decoder(input.ConsumeBool() ? DescribedSequences()
                                             : std::vector<zd::KeySequence>{});
  std::string fed;
  std::vector<std::string> keys;
  while (input.remaining_bytes() > 0) {
    const std::string piece = input.ConsumeRandomLengthString(16);
    decoder.Feed(piece);
    fed += piece;
    const bool delay_passed = input.ConsumeBool();
    while (const std::optional<std::string> key = decoder.Next(delay_passed)) {
      CheckKey(*key);
      keys.push_back(*key);
    }
  }
  while (const std::optional<std::string> key = decoder.Next(true)) {
    CheckKey(*key);
    keys.push_back(*key);
  }
  if (decoder.Pending()) std::abort();
  if (keys.size() > fed.size()) std::abort();
  if (IsPrintableAscii(fed)) {
    if (keys.size() != fed.size()) std::abort();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] != std::string(1, fed[i])) std::abort();
    }
  }
  return 0;
}
