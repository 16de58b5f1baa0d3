// Fuzz target: the command line's engineering numbers, for every quantity and
// for counts. A plain decimal must give the single that the C library's
// strtof gives for the same digits, and so must a code (digits, a prefix or R
// in place of the point, digits) written out with its point and exponent;
// blanks around a text change nothing; a refusal always says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

#include "text/engineering_number.h"

namespace {

constexpr zd::QuantityUnit kUnits[] = {zd::QuantityUnit::kHertz, zd::QuantityUnit::kOhm,
                                       zd::QuantityUnit::kDecibel, zd::QuantityUnit::kPlain};

// Texts short enough for strtof to read the same way, without its own forms
// (hexadecimal, inf, nan) that the parser does not take.
constexpr std::size_t kLongestCompared = 64;

bool IsPlainDecimal(const std::string& text) {
  static const std::regex plain(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]{1,3})?)");
  return text.size() <= kLongestCompared && std::regex_match(text, plain);
}

// The decimal that a code such as 4k7 or 4R7 stands for, written for strtof;
// empty when the text is no such code or its mark is not one of unit.
std::string CodeWrittenOut(const std::string& text, zd::QuantityUnit unit) {
  static const std::regex code(R"(([+-]?)([0-9]*)([fpnumkKMGTR])([0-9]*))");
  std::smatch parts;
  if (text.size() > kLongestCompared || !std::regex_match(text, parts, code)) return {};
  if (parts[2].length() + parts[4].length() == 0) return {};
  const char mark = parts[3].str()[0];
  const bool point_letter_taken =
      unit == zd::QuantityUnit::kOhm || unit == zd::QuantityUnit::kPlain;
  if (mark == 'R' && !point_letter_taken) return {};
  // Each mark's letter followed by its power of ten.
  const char* const powers = "f-15 p-12 n-9 u-6 m-3 k3 K3 M6 G9 T12 R0";
  const char* const at = std::strchr(powers, mark);
  return parts[1].str() + "0" + parts[2].str() + "." + parts[4].str() + "0e" +
         std::string(at + 1, std::strcspn(at + 1, " "));
}

bool SameSingle(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  for (const zd::QuantityUnit unit : kUnits) {
    const zd::EngineeringNumber number = zd::ParseEngineeringNumber(text, unit);
    if (number.valid != number.problem.empty()) std::abort();

    const zd::EngineeringNumber padded = zd::ParseEngineeringNumber(" \t" + text + "\t ", unit);
    if (padded.valid != number.valid || padded.problem != number.problem) std::abort();
    if (number.valid && !SameSingle(padded.value, number.value)) std::abort();

    const std::string oracle = IsPlainDecimal(text) ? text : CodeWrittenOut(text, unit);
    if (!oracle.empty()) {
      const float expected = std::strtof(oracle.c_str(), nullptr);
      if (!number.valid || !SameSingle(number.value, expected)) std::abort();
    }
  }

  const zd::EngineeringCount count = zd::ParseEngineeringCount(text);
  const bool invalid = count.reading == zd::EngineeringCount::Reading::kInvalid;
  if (invalid == count.problem.empty()) std::abort();
  if (invalid != !zd::ParseEngineeringNumber(text, zd::QuantityUnit::kPlain).valid) std::abort();
  if (count.value > zd::kEngineeringCountLimit || count.value < -zd::kEngineeringCountLimit) {
    std::abort();
  }
  return 0;
}
