// Fuzz target: the decoding of what curses reads into the program's keys,
// for any status and any wide character or key code. A key is one byte other
// than 0, or 0 and a scan code; printable ASCII is itself.
#include <curses.h>
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/key_decoding.h"

namespace {

constexpr int kStatuses[] = {OK, KEY_CODE_YES, ERR};

void CheckKey(const std::string& key) {
  if (key.size() > 2) std::abort();
  if (key.size() == 1 && key[0] == '\0') std::abort();
  if (key.size() == 2 && (key[0] != '\0' || key[1] == '\0')) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  while (input.remaining_bytes() > 0) {
    const int status = input.ConsumeBool() ? input.PickValueInArray(kStatuses)
                                           : input.ConsumeIntegral<int>();
    const wint_t ch = input.ConsumeIntegral<wint_t>();
    const std::string key = zd::DecodeCursesKey(status, ch);
    CheckKey(key);
    if (status == OK && ch >= 0x20 && ch < 0x7F && key != std::string(1, static_cast<char>(ch)))
      std::abort();
    if (status == ERR && !key.empty()) std::abort();
  }
  return 0;
}
