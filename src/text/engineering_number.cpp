// The engineering number syntax: the reading of a typed number, its codes and
// prefixes, and the refusals of slips. The prefix is folded into the decimal
// exponent before the one rounding, so "1.5M" and "1.5e6" are the same single
// as the dialogue's entry gives for 1.5e6.
#include "text/engineering_number.h"

#include <algorithm>
#include <array>
#include <optional>

#include "text/exact_decimal.h"
#include "text/letter_case.h"

namespace zd {
namespace {

struct Prefix {
  std::string_view text;
  int power;
  bool any_case;  // meg is mega in any case; a single letter only as it is
};

// Longer spellings first, so "meg" is not read as milli.
constexpr auto kPrefixes = std::to_array<Prefix>({
    {"meg", 6, true},
    {"\xC2\xB5", -6, false},  // micro sign
    {"\xCE\xBC", -6, false},  // Greek small letter mu
    {"f", -15, false},
    {"p", -12, false},
    {"n", -9, false},
    {"u", -6, false},
    {"m", -3, false},
    {"k", 3, false},
    {"K", 3, false},
    {"M", 6, false},
    {"G", 9, false},
    {"T", 12, false},
});

// The lower-case m whose meaning with a lower-case hz is in doubt.
constexpr std::string_view kMilli = "m";
constexpr std::string_view kAmbiguousHertz = "hz";
constexpr std::string_view kMega = "M";

// The letter of a code that stands for the point alone: 4R7 is 4.7.
constexpr std::string_view kPointLetter = "R";

constexpr auto kOhmSigns = std::to_array<std::string_view>({
    "\xCE\xA9",      // Greek capital letter omega
    "\xE2\x84\xA6",  // ohm sign
});

struct UnitSpelling {
  QuantityUnit unit;
  std::string_view text;
};

// Letters match in any case; the signs only as they are. The first spelling
// of each unit is the one that messages name.
constexpr auto kUnitSpellings = std::to_array<UnitSpelling>({
    {QuantityUnit::kHertz, "Hz"},
    {QuantityUnit::kOhm, "ohm"},
    {QuantityUnit::kOhm, "ohms"},
    {QuantityUnit::kOhm, kOhmSigns[0]},
    {QuantityUnit::kOhm, kOhmSigns[1]},
    {QuantityUnit::kDecibel, "dB"},
});

// Beyond this the single is infinite or zero whatever the digits; the cap
// keeps the exponent's arithmetic far from overflow.
constexpr long long kExponentCap = 1'000'000'000LL;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  std::size_t Position() const { return position_; }
  char Peek(std::size_t ahead = 0) const {
    return position_ + ahead >= text_.size() ? '\0' : text_[position_ + ahead];
  }
  char Take() { return text_[position_++]; }
  bool TakeIf(char c) {
    if (Peek() != c) return false;
    ++position_;
    return true;
  }
  void Skip(std::size_t count) { position_ += count; }
  std::size_t SkipBlanks() {
    const std::size_t start = position_;
    while (IsBlank(Peek())) ++position_;
    return position_ - start;
  }
  std::string_view Rest() const { return text_.substr(position_); }
  std::string_view Since(std::size_t start) const { return text_.substr(start, position_ - start); }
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

// What may stand after the digits of a number or in place of its point.
enum class MarkKind {
  kPrefix,
  kPointLetter,  // R, in ohm quantities and plain numbers
  kOhmSign,      // in ohm quantities: the point before digits, else the unit
};

struct Mark {
  MarkKind kind;
  std::string_view typed;
  int power;
};

bool StartsWithIgnoringCase(std::string_view text, std::string_view word) {
  return text.size() >= word.size() && EqualIgnoringCase(text.substr(0, word.size()), word);
}

std::optional<Mark> MatchPrefix(std::string_view rest) {
  for (const Prefix& p : kPrefixes) {
    if (p.any_case ? StartsWithIgnoringCase(rest, p.text) : rest.starts_with(p.text)) {
      return Mark{MarkKind::kPrefix, rest.substr(0, p.text.size()), p.power};
    }
  }
  return std::nullopt;
}

std::optional<Mark> MatchMark(std::string_view rest, QuantityUnit unit) {
  if (std::optional<Mark> prefix = MatchPrefix(rest)) return prefix;
  if ((unit == QuantityUnit::kOhm || unit == QuantityUnit::kPlain) &&
      rest.starts_with(kPointLetter)) {
    return Mark{MarkKind::kPointLetter, kPointLetter, 0};
  }
  if (unit == QuantityUnit::kOhm) {
    for (std::string_view sign : kOhmSigns) {
      if (rest.starts_with(sign)) return Mark{MarkKind::kOhmSign, sign, 0};
    }
  }
  return std::nullopt;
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

// What is wrong with a text, when something is.
using Problem = std::optional<std::string>;

// The number read so far, and what a hint repeats of it.
struct NumberSoFar {
  ExactDecimal decimal;
  std::size_t number_end = 0;    // the typed number ends here, before its mark or a blank
  std::optional<Mark> mark;      // the prefix, or the mark of a code
  std::string_view code_digits;  // the digits after a code's mark
};

// The digits after a mark that stand for the fraction of a code.
void TakeCodeDigits(Reader& in, NumberSoFar& number) {
  const std::size_t start = in.Position();
  number.decimal.exponent -= static_cast<long long>(in.TakeDigits(number.decimal.digits));
  number.code_digits = in.Since(start);
}

void TakeMark(Reader& in, const Mark& mark, NumberSoFar& number) {
  number.mark = mark;
  in.Skip(mark.typed.size());
  number.decimal.exponent += mark.power;
  TakeCodeDigits(in, number);
}

// k47, R47: a code with no digits before its mark.
bool TakeLeadingCode(Reader& in, QuantityUnit unit, NumberSoFar& number) {
  const std::optional<Mark> mark = MatchMark(in.Rest(), unit);
  if (!mark || !IsDigit(in.Peek(mark->typed.size()))) return false;
  TakeMark(in, *mark, number);
  return true;
}

// The point, the fraction and the exponent after the whole digits; tells
// whether there was a point or an exponent.
Problem TakeFractionAndExponent(Reader& in, std::string_view text, std::size_t whole_digits,
                                NumberSoFar& number, bool& has_point_or_exponent) {
  std::size_t fraction_digits = 0;
  has_point_or_exponent = in.TakeIf('.');
  if (has_point_or_exponent) fraction_digits = in.TakeDigits(number.decimal.digits);
  if (whole_digits + fraction_digits == 0) return "no digits in " + Quoted(text);
  number.decimal.exponent = -static_cast<long long>(fraction_digits);

  if (in.Peek() == 'e' || in.Peek() == 'E') {
    in.Take();
    has_point_or_exponent = true;
    const bool negative = in.Peek() == '-';
    if (in.Peek() == '+' || in.Peek() == '-') in.Take();
    std::string power_digits;
    if (in.TakeDigits(power_digits) == 0) return "no digits in the exponent of " + Quoted(text);
    long long power = 0;
    for (char c : power_digits) power = std::min(power * 10 + (c - '0'), kExponentCap);
    number.decimal.exponent += negative ? -power : power;
  }
  number.number_end = in.Position();
  return std::nullopt;
}

// The prefix after a number, or the mark and digits of a code. After a
// blank, R is no mark, and the ohm sign is a mark only before digits: both
// are left for the unit's check.
Problem TakeMarkAfterNumber(Reader& in, std::string_view text, QuantityUnit unit,
                            bool has_point_or_exponent, NumberSoFar& number) {
  const bool blank_before = in.SkipBlanks() > 0;
  const std::optional<Mark> mark = MatchMark(in.Rest(), unit);
  if (!mark) return std::nullopt;
  const bool before_digit = IsDigit(in.Peek(mark->typed.size()));
  if (before_digit && blank_before) {
    const std::string_view code = in.Rest();
    const auto code_end = std::find_if_not(code.begin() + mark->typed.size(), code.end(), IsDigit);
    return Quoted(text) + " has a blank inside the number " +
           std::string(text.substr(0, number.number_end)) + std::string(code.begin(), code_end);
  }
  const bool stands_for_point = before_digit || mark->kind == MarkKind::kPointLetter;
  if (mark->kind != MarkKind::kPrefix && (!stands_for_point || blank_before)) return std::nullopt;
  if (stands_for_point && has_point_or_exponent) {
    if (mark->kind != MarkKind::kPrefix) {
      return Quoted(mark->typed) + " in " + Quoted(text) +
             " stands for the point of a number that has a point or an exponent already";
    }
    return "digits after the prefix of " + Quoted(text) +
           " follow a number that has a point or an exponent";
  }
  TakeMark(in, *mark, number);
  return std::nullopt;
}

// 14mhz: the spellings of megahertz and millihertz that the text may mean.
std::string AmbiguityHint(std::string_view text, const NumberSoFar& number) {
  const std::string typed(text.substr(0, number.number_end));
  const std::string fraction(number.code_digits);
  const std::string hertz(UnitName(QuantityUnit::kHertz));
  return Quoted(text) + " is ambiguous: write " + typed + std::string(kMega) + fraction + hertz +
         " for megahertz or " + typed + std::string(kMilli) + fraction + hertz + " for millihertz";
}

// What follows the number and its prefix: a unit of the quantity or nothing.
Problem SuffixProblem(std::string_view text, std::string_view rest, QuantityUnit unit,
                      const NumberSoFar& number) {
  if (rest.empty()) return std::nullopt;
  if (IsUnitOf(rest, unit)) {
    if (unit == QuantityUnit::kHertz && number.mark && number.mark->typed == kMilli &&
        rest == kAmbiguousHertz) {
      return AmbiguityHint(text, number);
    }
    return std::nullopt;
  }
  if (number.mark) {
    if (const std::optional<Mark> second = MatchPrefix(rest)) {
      if (number.mark->kind == MarkKind::kPrefix) {
        return Quoted(second->typed) + " in " + Quoted(text) + " is a second prefix";
      }
      return Quoted(second->typed) + " in " + Quoted(text) + " is a prefix after " +
             std::string(number.mark->typed) +
             ", which stands for the point of a number without a prefix";
    }
  }
  if (unit == QuantityUnit::kPlain) {
    return Quoted(rest) + " in " + Quoted(text) + " is not an SI prefix";
  }
  return Quoted(rest) + " in " + Quoted(text) + " is neither an SI prefix nor " +
         std::string(UnitName(unit));
}

// text is without its surrounding blanks.
DecimalReading ReadDecimal(std::string_view text, QuantityUnit unit) {
  Reader in(text);
  NumberSoFar number;
  if (in.Peek() == '+' || in.Peek() == '-') number.decimal.negative = in.Take() == '-';
  number.number_end = in.Position();

  const std::size_t whole_digits = in.TakeDigits(number.decimal.digits);
  const bool leading_code =
      whole_digits == 0 && in.Peek() != '.' && TakeLeadingCode(in, unit, number);
  if (!leading_code) {
    bool has_point_or_exponent = false;
    if (Problem problem =
            TakeFractionAndExponent(in, text, whole_digits, number, has_point_or_exponent)) {
      return Invalid(std::move(*problem));
    }
    if (Problem problem = TakeMarkAfterNumber(in, text, unit, has_point_or_exponent, number)) {
      return Invalid(std::move(*problem));
    }
  }
  if (number.mark) in.SkipBlanks();
  if (Problem problem = SuffixProblem(text, in.Rest(), unit, number)) {
    return Invalid(std::move(*problem));
  }
  return {true, number.decimal, {}};
}

}  // namespace

EngineeringNumber ParseEngineeringNumber(std::string_view text, QuantityUnit unit) {
  const DecimalReading reading = ReadDecimal(TrimBlanks(text), unit);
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
  const DecimalReading reading = ReadDecimal(TrimBlanks(text), QuantityUnit::kPlain);
  if (!reading.valid) return {EngineeringCount::Reading::kInvalid, 0, reading.problem};
  const std::optional<long long> whole = WholeValue(reading.decimal, kEngineeringCountLimit);
  if (!whole) return {EngineeringCount::Reading::kNotWhole, 0, {}};
  return {EngineeringCount::Reading::kWhole, *whole, {}};
}

}  // namespace zd
