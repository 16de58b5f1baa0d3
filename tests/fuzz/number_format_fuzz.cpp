// Fuzz target: the free format and the field templates, on any bit pattern of
// a single (infinities and NaNs included), any integer and any template text.
// The free format of a finite single must read back (strtof) within half a
// unit of its seventh significant digit; that of an integer must be the
// C library's decimal digits behind a blank or a minus.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/runtime_error.h"
#include "support/string_target.h"
#include "text/field_template.h"
#include "text/number_text.h"

namespace {

// Half a unit in the seventh significant digit is at most 5e-7 of the value;
// the rest allows for the rounding of strtof itself.
constexpr double kFreeFormatTolerance = 5.0e-7 + 1.2e-7;

std::string SignedDigits(long long value) {
  const std::string digits = std::to_string(value < 0 ? -value : value);
  return (value < 0 ? "-" : " ") + digits;
}

void CheckFreeFormat(float value) {
  const std::string text = zd::FormatFreeNumber(value);
  if (text.empty() || (text[0] != ' ' && text[0] != '-')) std::abort();
  if (!std::isfinite(value)) return;
  const double back = std::strtod(text.c_str(), nullptr);
  if (std::fabs(back - value) > kFreeFormatTolerance * std::fabs(value)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const float single = input.ConsumeFloatingPoint<float>();
  const std::uint32_t bits = input.ConsumeIntegral<std::uint32_t>();
  float raw;  // any bit pattern, NaN payloads included
  static_assert(sizeof raw == sizeof bits);
  __builtin_memcpy(&raw, &bits, sizeof raw);
  const int integer = input.ConsumeIntegral<int>();
  const std::int64_t wide = input.ConsumeIntegral<std::int64_t>();

  CheckFreeFormat(single);
  CheckFreeFormat(raw);
  if (zd::FormatFreeNumber(integer) != SignedDigits(integer)) std::abort();
  if (wide != INT64_MIN && zd::FormatFreeNumber(wide) != SignedDigits(wide)) std::abort();

  // Items of the fuzzer's choice, then the template from the rest.
  std::vector<std::string> texts;
  std::vector<zd::TemplateItem> items;
  const int item_count = input.ConsumeIntegralInRange(0, 6);
  texts.reserve(item_count);
  for (int i = 0; i < item_count; ++i) {
    switch (input.ConsumeIntegralInRange(0, 3)) {
      case 0:
        items.emplace_back(single);
        break;
      case 1:
        items.emplace_back(raw);
        break;
      case 2:
        items.emplace_back(integer);
        break;
      default:
        texts.push_back(input.ConsumeRandomLengthString(40));
        items.emplace_back(texts.back());
    }
  }
  const bool end_line = input.ConsumeBool();
  const std::string field_template = input.ConsumeRemainingBytesAsString();
  zd::testing::StringTarget target;
  try {
    zd::FormatTemplate(target, field_template, items, end_line);
  } catch (const zd::RuntimeError&) {
    // An illegal function call or a type mismatch, as the template deserves.
  }
  return 0;
}
