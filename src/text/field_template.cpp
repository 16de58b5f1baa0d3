// Template scanning and the writing of texts and numbers through fields.
//
// A field's text is built in a small buffer and handed to the target in one
// piece, as is each run of literal text.
#include "text/field_template.h"

#include <cstdlib>
#include <string>

#include "text/decimal_digits.h"
#include "text/number_text.h"
#include "text/text_target.h"
#include "platform/runtime_error.h"

namespace zd {
namespace {

constexpr int kMaxNumberFieldWidth = 24;  // in front of the exponent marker
constexpr int kOverflowExponentDigits = 2;
constexpr int kMaxFieldExponentDigits = 3;

// Room for the widest field, its "%" mark and an exponent.
class FieldBuffer {
 public:
  void Add(char c) { text_[size_++] = c; }
  void Add(int n, char c) {
    for (int i = 0; i < n; ++i) text_[size_++] = c;
  }
  std::string_view View() const { return {text_, static_cast<std::size_t>(size_)}; }

 private:
  char text_[kMaxNumberFieldWidth + 16];
  int size_ = 0;
};

std::size_t CountRun(std::string_view t, std::size_t from, char c) {
  std::size_t end = from;
  while (end < t.size() && t[end] == c) ++end;
  return end - from;
}

// Parses the number field that starts at `position` (a "#").
FieldSpec ScanNumberField(std::string_view t, std::size_t& position) {
  FieldSpec f;
  f.kind = FieldKind::kNumber;
  const std::size_t hashes = CountRun(t, position, '#');
  f.places_before = static_cast<int>(hashes);
  position += hashes;
  if (position < t.size() && t[position] == '.') {
    f.has_point = true;
    const std::size_t after = CountRun(t, position + 1, '#');
    f.places_after = static_cast<int>(after);
    position += 1 + after;
  }
  const std::size_t carets = CountRun(t, position, '^');
  if (carets >= 4) {
    f.exponent_digits = carets >= 5 ? 3 : 2;
    position += f.exponent_digits + 2;
  }
  if (f.places_before + (f.has_point ? 1 + f.places_after : 0) > kMaxNumberFieldWidth) {
    throw RuntimeError(ErrorNumber::kIllegalFunctionCall);
  }
  return f;
}

// The mantissa of a number field: `fill` positions in front of the sign, the
// sign, `whole` digits before the point and the places after it. The digits
// are placed as if d1 stood `point` places before the point, so the zeros
// in front of a small value and behind a short digit string come from
// DigitAt. A value without digits before the point shows a 0 in the last
// fill position.
void AppendMantissa(FieldBuffer& out, const DecimalDigits& d, int point, int whole, int fill,
                    const FieldSpec& f) {
  const bool leading_zero = whole == 0 && fill > 0;
  out.Add(leading_zero ? fill - 1 : fill, ' ');
  if (d.minus) out.Add('-');
  if (leading_zero) out.Add('0');
  for (int j = point - whole + 1; j <= point; ++j) out.Add(d.DigitAt(j));
  if (f.has_point) {
    out.Add('.');
    for (int i = 1; i <= f.places_after; ++i) out.Add(d.DigitAt(point + i));
  }
}

void AppendExponentForm(FieldBuffer& out, const DecimalDigits& value, const FieldSpec& f,
                        int exponent_digits) {
  const int before = f.places_before - 1;  // one place stays for the sign
  const DecimalDigits r = RoundDigits(value, before + f.places_after);
  const int sign = r.minus ? 1 : 0;
  AppendMantissa(out, r, before, before, f.places_before - before - sign, f);
  const int exponent = r.IsZero() ? 0 : r.point - before;
  out.Add('E');
  out.Add(exponent >= 0 ? '+' : '-');
  char digits[kMaxFieldExponentDigits + 1];
  int n = 0;
  for (int e = std::abs(exponent); n < exponent_digits || e > 0; e /= 10) {
    digits[n++] = static_cast<char>('0' + e % 10);
  }
  while (n > 0) out.Add(digits[--n]);
}

void AppendNumber(FieldBuffer& out, const DecimalDigits& value, const FieldSpec& f) {
  if (f.exponent_digits > 0) {
    AppendExponentForm(out, value, f, f.exponent_digits);
    return;
  }
  const DecimalDigits r = RoundDigits(value, value.point + f.places_after);
  const int sign = r.minus ? 1 : 0;
  const int whole = r.point > 0 ? r.point : 0;
  const int excess = whole + sign - f.places_before;
  if (excess <= 0) {
    AppendMantissa(out, r, r.point, whole, -excess, f);
    return;
  }
  // Too wide: marked with "%", written whole, or in exponent form when even
  // that would take more than four extra places.
  out.Add('%');
  if (excess <= 4) {
    AppendMantissa(out, r, r.point, whole, 0, f);
  } else {
    AppendExponentForm(out, value, f, kOverflowExponentDigits);
  }
}

void WriteItem(TextTarget& target, const FieldSpec& f, const TemplateItem& item) {
  const bool is_text = item.kind == TemplateItem::Kind::kText;
  if (is_text != (f.kind != FieldKind::kNumber)) throw RuntimeError(ErrorNumber::kTypeMismatch);
  switch (f.kind) {
    case FieldKind::kWholeText:
      if (!item.text.empty()) target.Put(item.text);
      return;
    case FieldKind::kFixedText: {
      static constexpr std::string_view kBlanks = "                                        ";
      const std::size_t w = static_cast<std::size_t>(f.width);
      const std::string_view shown = item.text.substr(0, w);
      target.Put(shown);
      for (std::size_t missing = w - shown.size(); missing > 0;) {
        const std::size_t n = missing < kBlanks.size() ? missing : kBlanks.size();
        target.Put(kBlanks.substr(0, n));
        missing -= n;
      }
      return;
    }
    case FieldKind::kNumber: {
      // An infinity or a NaN would read as the digits of 2^128; it shows as
      // its word, right-aligned in the field's width.
      if (item.kind == TemplateItem::Kind::kSingle && !NonFiniteWord(item.single).empty()) {
        const std::string_view word = NonFiniteWord(item.single);
        const int width = f.places_before + (f.has_point ? 1 + f.places_after : 0) +
                          (f.exponent_digits > 0 ? 2 + f.exponent_digits : 0);
        const int blanks = width - static_cast<int>(word.size());
        if (blanks > 0) target.Put(std::string(static_cast<std::size_t>(blanks), ' '));
        target.Put(word);
        return;
      }
      FieldBuffer out;
      AppendNumber(out,
                   item.kind == TemplateItem::Kind::kSingle ? ExactDigitsOf(item.single)
                                                            : DigitsOfInteger(item.integer),
                   f);
      target.Put(out.View());
      return;
    }
  }
}

}  // namespace

std::optional<FieldSpec> ScanToNextField(TextTarget& target, std::string_view t,
                                         std::size_t& position) {
  std::size_t literal_start = position;
  auto flush_literal = [&](std::size_t end) {
    if (end > literal_start) target.Put(t.substr(literal_start, end - literal_start));
  };
  while (position < t.size()) {
    const std::size_t field_start = position;
    const char c = t[position];
    if (c == '&') {
      flush_literal(field_start);
      ++position;
      return FieldSpec{};
    }
    if (c == '\\') {
      const std::size_t blanks = CountRun(t, position + 1, ' ');
      const std::size_t closing = position + 1 + blanks;
      if (closing < t.size() && t[closing] == '\\') {
        flush_literal(field_start);
        position = closing + 1;
        FieldSpec f;
        f.kind = FieldKind::kFixedText;
        f.width = static_cast<int>(blanks) + 2;
        return f;
      }
    } else if (c == '#') {
      flush_literal(field_start);
      return ScanNumberField(t, position);
    }
    ++position;
  }
  flush_literal(position);
  return std::nullopt;
}

void FormatTemplate(TextTarget& target, std::string_view field_template,
                    std::span<const TemplateItem> items, bool end_of_line) {
  std::size_t position = 0;
  std::optional<FieldSpec> pending;
  for (const TemplateItem& item : items) {
    if (!pending) {
      position = 0;
      pending = ScanToNextField(target, field_template, position);
      if (!pending) throw RuntimeError(ErrorNumber::kIllegalFunctionCall);
    }
    WriteItem(target, *pending, item);
    pending = ScanToNextField(target, field_template, position);
  }
  if (end_of_line) target.EndLine();
}

void FormatTemplate(TextTarget& target, std::string_view field_template,
                    std::initializer_list<TemplateItem> items, bool end_of_line) {
  FormatTemplate(target, field_template, std::span<const TemplateItem>(items.begin(), items.size()),
                 end_of_line);
}

}  // namespace zd
