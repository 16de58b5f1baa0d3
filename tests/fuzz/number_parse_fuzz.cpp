// Fuzz target: the parse of a typed numeric answer, for both targets. A plain
// decimal answer must convert to the single that the C library's strtof
// gives for the same digits; every number must be one the target can hold.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>

#include "text/number_parse.h"

namespace {

// Sign, digits, point, digits, an E exponent: text that strtof reads the same way.
bool IsPlainDecimal(const std::string& text) {
  static const std::regex plain(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]{1,3})?)");
  return text.size() <= 64 && std::regex_match(text, plain);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const zd::ParsedNumber integer = zd::ParseNumberEntry(text, zd::NumberTarget::kInteger);
  if (integer.outcome == zd::ParseOutcome::kNumber) {
    if (integer.value != std::nearbyint(integer.value) || integer.value < -32768 ||
        integer.value > 32767)
      std::abort();
  }

  const zd::ParsedNumber single = zd::ParseNumberEntry(text, zd::NumberTarget::kSingle);
  if (single.outcome == zd::ParseOutcome::kNumber) {
    if (!std::isfinite(single.value) ||
        single.value != static_cast<double>(static_cast<float>(single.value)))
      std::abort();
  }

  if (IsPlainDecimal(text)) {
    const float expected = std::strtof(text.c_str(), nullptr);
    if (std::isfinite(expected) && (expected == 0.0f || std::isnormal(expected))) {
      if (single.outcome != zd::ParseOutcome::kNumber ||
          static_cast<float>(single.value) != expected)
        std::abort();
    }
  }
  return 0;
}
