// The engineering number syntax. The prefix is folded into the decimal
// exponent before the one rounding, so "1.5M" and "1.5e6" are the same single
// as the dialogue's entry gives for 1.5e6.
#include "text/engineering_number.h"

#include <algorithm>
#include <array>

#include "text/exact_decimal.h"
#include "text/letter_case.h"

namespace zd {
namespace {

struct Prefix {
  std::string_view text;
  int power;
};

// Longer spellings first, so "meg" is not read as milli.
constexpr auto kPrefixes = std::to_array<Prefix>({
    {"meg", 6},
    {"MEG", 6},
    {"\xC2\xB5", -6},  // micro sign
    {"\xCE\xBC", -6},  // Greek small letter mu
    {"f", -15},
    {"p", -12},
    {"n", -9},
    {"u", -6},
    {"m", -3},
    {"k", 3},
    {"M", 6},
    {"G", 9},
    {"T", 12},
});

struct UnitSpelling {
  QuantityUnit unit;
  std::string_view text;
};

// Letters match in any case; the signs only as they are.
constexpr auto kUnitSpellings = std::to_array<UnitSpelling>({
    {QuantityUnit::kHertz, "Hz"},
    {QuantityUnit::kOhm, "ohm"},
    {QuantityUnit::kOhm, "\xCE\xA9"},      // Greek capital letter omega
    {QuantityUnit::kOhm, "\xE2\x84\xA6"},  // ohm sign
    {QuantityUnit::kDecibel, "dB"},
});

// Beyond this the single is infinite or zero whatever the digits; the cap
// keeps the exponent's arithmetic far from overflow.
constexpr long long kExponentCap = 1'000'000'000LL;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  bool AtEnd() const { return position_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[position_]; }
  char Take() { return text_[position_++]; }
  bool TakeIf(char c) {
    if (Peek() != c) return false;
    ++position_;
    return true;
  }
  bool TakeIfStartsWith(std::string_view word) {
    if (!Rest().starts_with(word)) return false;
    position_ += word.size();
    return true;
  }
  std::string_view Rest() const { return text_.substr(position_); }
  // Appends the run of digits here to digits; returns how many there were.
  std::size_t TakeDigits(std::string& digits) {
    const std::size_t start = position_;
    while (IsDigit(Peek())) digits.push_back(Take());
    return position_ - start;
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

const Prefix* TakePrefix(Reader& in) {
  for (const Prefix& p : kPrefixes) {
    if (in.TakeIfStartsWith(p.text)) return &p;
  }
  return nullptr;
}

bool IsUnitOf(std::string_view text, QuantityUnit unit) {
  return std::any_of(kUnitSpellings.begin(), kUnitSpellings.end(), [&](const UnitSpelling& s) {
    return s.unit == unit && EqualIgnoringCase(text, s.text);
  });
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// The text read as an exact decimal, or what is wrong with it.
struct DecimalReading {
  bool valid = false;
  ExactDecimal decimal;
  std::string problem;
};

DecimalReading Invalid(std::string problem) { return {false, {}, std::move(problem)}; }

DecimalReading ReadDecimal(std::string_view text, QuantityUnit unit) {
  Reader in(text);
  ExactDecimal decimal;
  if (in.Peek() == '+' || in.Peek() == '-') decimal.negative = in.Take() == '-';

  const std::size_t whole_digits = in.TakeDigits(decimal.digits);
  bool has_point = false;
  std::size_t fraction_digits = 0;
  if (in.TakeIf('.')) {
    has_point = true;
    fraction_digits = in.TakeDigits(decimal.digits);
  }
  if (whole_digits + fraction_digits == 0) return Invalid("no digits in " + Quoted(text));
  decimal.exponent = -static_cast<long long>(fraction_digits);

  bool has_exponent = false;
  if (in.Peek() == 'e' || in.Peek() == 'E') {
    in.Take();
    has_exponent = true;
    const bool negative = in.Peek() == '-';
    if (in.Peek() == '+' || in.Peek() == '-') in.Take();
    std::string power_digits;
    if (in.TakeDigits(power_digits) == 0) {
      return Invalid("no digits in the exponent of " + Quoted(text));
    }
    long long power = 0;
    for (char c : power_digits) power = std::min(power * 10 + (c - '0'), kExponentCap);
    decimal.exponent += negative ? -power : power;
  }

  if (const Prefix* prefix = TakePrefix(in)) {
    decimal.exponent += prefix->power;
    // 4k7: the prefix stands for the point of a whole number.
    if (IsDigit(in.Peek())) {
      if (has_point || has_exponent) {
        return Invalid("digits after the prefix of " + Quoted(text) +
                       " follow a number that has a point or an exponent");
      }
      decimal.exponent -= static_cast<long long>(in.TakeDigits(decimal.digits));
    }
  }

  const std::string_view rest = in.Rest();
  if (!rest.empty() && !IsUnitOf(rest, unit)) {
    if (unit == QuantityUnit::kPlain) {
      return Invalid(Quoted(rest) + " in " + Quoted(text) + " is not an SI prefix");
    }
    return Invalid(Quoted(rest) + " in " + Quoted(text) + " is neither an SI prefix nor " +
                   std::string(UnitName(unit)));
  }
  return {true, decimal, {}};
}

}  // namespace

EngineeringNumber ParseEngineeringNumber(std::string_view text, QuantityUnit unit) {
  const DecimalReading reading = ReadDecimal(text, unit);
  if (!reading.valid) return {false, 0.0f, reading.problem};
  return {true, NearestSingle(reading.decimal), {}};
}

std::string_view UnitName(QuantityUnit unit) {
  for (const UnitSpelling& s : kUnitSpellings) {
    if (s.unit == unit) return s.text;
  }
  return {};
}

EngineeringCount ParseEngineeringCount(std::string_view text) {
  const DecimalReading reading = ReadDecimal(text, QuantityUnit::kPlain);
  if (!reading.valid) return {EngineeringCount::Reading::kInvalid, 0, reading.problem};
  const std::optional<long long> whole = WholeValue(reading.decimal, kEngineeringCountLimit);
  if (!whole) return {EngineeringCount::Reading::kNotWhole, 0, {}};
  return {EngineeringCount::Reading::kWhole, *whole, {}};
}

}  // namespace zd
