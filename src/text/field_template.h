// The field-template formatter: lays out the items of one output line
// (texts, integers, singles) through a template of fields and literal text.
// Every table line and deck line is built this way, so screen and file share
// the same layout rules.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zd {

class TextTarget;

enum class FieldKind {
  kWholeText,  // "&": the text as it is
  kFixedText,  // backslash, blanks, backslash: the text cut or padded to width
  kNumber,     // "##.##^^^^" and its shorter forms
};

struct FieldSpec {
  FieldKind kind = FieldKind::kWholeText;
  int width = 0;          // fixed text only: blanks between the backslashes + 2
  int places_before = 0;  // P: "#" in front of the point, sign included
  bool has_point = false;
  int places_after = 0;     // D
  int exponent_digits = 0;  // X: 0 without "^^^^", 2 with it, 3 with "^^^^^"
  bool operator==(const FieldSpec&) const = default;
};

// Writes the literal text from `position` up to the next field to `target`
// and returns that field, with `position` moved past it; at the end of the
// template nothing is pending. A number field wider than 24 characters in
// front of its exponent marker is an illegal function call.
std::optional<FieldSpec> ScanToNextField(TextTarget& target, std::string_view field_template,
                                         std::size_t& position);

// One value for a field. Deliberately no double: every number shown is a single.
struct TemplateItem {
  enum class Kind { kText, kInteger, kSingle };

  TemplateItem(std::string_view text) : kind(Kind::kText), text(text) {}
  TemplateItem(const char* text) : kind(Kind::kText), text(text) {}
  TemplateItem(const std::string& text) : kind(Kind::kText), text(text) {}
  TemplateItem(int value) : kind(Kind::kInteger), integer(value) {}
  TemplateItem(float value) : kind(Kind::kSingle), single(value) {}

  Kind kind;
  std::string_view text;
  int integer = 0;
  float single = 0.0f;
};

// Writes the items through the template, restarting it on the same line
// while items remain and stopping in front of the first field left unfilled;
// then ends the line when asked. Never subject to the line-width rule.
// A template without a field is an illegal function call (after its literal
// text), an item of the wrong kind for its field a type mismatch.
void FormatTemplate(TextTarget& target, std::string_view field_template,
                    std::span<const TemplateItem> items, bool end_of_line = true);
void FormatTemplate(TextTarget& target, std::string_view field_template,
                    std::initializer_list<TemplateItem> items, bool end_of_line = true);

}  // namespace zd
