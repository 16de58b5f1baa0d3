// The values of options as typed: names looked up in tables, quantities in
// the engineering syntax with their unit and accepted range, and the one
// wording of each refusal, so that every command refuses alike.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "cli/refusal.h"
#include "filter/design_data.h"
#include "filter/entry_limits.h"
#include "filter/filter_band.h"
#include "filter/standard_values.h"
#include "text/engineering_number.h"

namespace zd {

// The typed text in quotes, as every refusal shows it.
std::string Quoted(std::string_view text);

// How a name shows in the help and in the refusal of a name not in its table.
enum class NameListing {
  kShown,        // in the help's list and in the refusal
  kAlternative,  // in the help's "(also ...)" and in the refusal
  kAccepted,     // in the help's "(also ...)" only
};

template <typename Value>
struct NamedValue {
  std::string_view name;
  Value value;
  NameListing listing = NameListing::kShown;
};

enum class DesignFormat { kTable, kDeck, kJson, kCsv, kSchematic, kKicad, kLtspice };
enum class ResponseFormat { kPlot, kTable, kCsv, kJson };
enum class OrderFormat { kText, kJson };

inline constexpr auto kFamilyNames = std::to_array<NamedValue<FilterFamily>>({
    {"b", FilterFamily::kButterworth},
    {"butterworth", FilterFamily::kButterworth},
    {"t", FilterFamily::kTchebychev},
    {"tchebychev", FilterFamily::kTchebychev},
    {"chebyshev", FilterFamily::kTchebychev, NameListing::kAccepted},
    {"cheb", FilterFamily::kTchebychev, NameListing::kAccepted},
    {"tschebyscheff", FilterFamily::kTchebychev, NameListing::kAccepted},
});

inline constexpr auto kFormNames = std::to_array<NamedValue<LadderForm>>({
    {"shunt", LadderForm::kShuntCapacitorInput},
    {"series", LadderForm::kSeriesInductorInput},
    {"c", LadderForm::kShuntCapacitorInput, NameListing::kAlternative},
    {"l", LadderForm::kSeriesInductorInput, NameListing::kAlternative},
});

inline constexpr auto kBandNames = std::to_array<NamedValue<BandKind>>({
    {"lowpass", BandKind::kLowPass},
    {"highpass", BandKind::kHighPass},
    {"bandpass", BandKind::kBandPass},
    {"bandstop", BandKind::kBandStop},
    {"lp", BandKind::kLowPass, NameListing::kAlternative},
    {"hp", BandKind::kHighPass, NameListing::kAlternative},
    {"bp", BandKind::kBandPass, NameListing::kAlternative},
    {"bs", BandKind::kBandStop, NameListing::kAlternative},
});

// The band's name as the outputs write it.
std::string_view BandName(BandKind kind);

inline constexpr auto kDesignFormatNames = std::to_array<NamedValue<DesignFormat>>({
    {"table", DesignFormat::kTable},
    {"deck", DesignFormat::kDeck},
    {"json", DesignFormat::kJson},
    {"csv", DesignFormat::kCsv},
    {"schematic", DesignFormat::kSchematic},
    {"kicad", DesignFormat::kKicad},
    {"ltspice", DesignFormat::kLtspice},
});

inline constexpr auto kResponseFormatNames = std::to_array<NamedValue<ResponseFormat>>({
    {"plot", ResponseFormat::kPlot},
    {"table", ResponseFormat::kTable},
    {"csv", ResponseFormat::kCsv},
    {"json", ResponseFormat::kJson},
});

inline constexpr auto kOrderFormatNames = std::to_array<NamedValue<OrderFormat>>({
    {"text", OrderFormat::kText},
    {"json", OrderFormat::kJson},
});

inline constexpr auto kESeriesNames = std::to_array<NamedValue<ESeries>>({
    {"E6", ESeries::kE6},
    {"E12", ESeries::kE12},
    {"E24", ESeries::kE24},
    {"E48", ESeries::kE48},
    {"E96", ESeries::kE96},
    {"E192", ESeries::kE192},
});

// Where the names of a table are listed.
enum class NameList {
  kHelp,     // "shunt|series (also c|l)"
  kRefusal,  // "shunt, series, c, l"
};

namespace option_values_detail {
void AppendName(std::string& list, std::string_view name, std::string_view separator);
[[noreturn]] void RefuseName(std::string_view option, std::string_view text,
                             const std::string& names);
bool SameName(std::string_view typed, std::string_view name);
}  // namespace option_values_detail

template <typename Value, std::size_t N>
std::string NamesOf(const std::array<NamedValue<Value>, N>& table, NameList list) {
  using option_values_detail::AppendName;
  std::string names;
  std::string also;
  for (const NamedValue<Value>& entry : table) {
    if (list == NameList::kRefusal) {
      if (entry.listing != NameListing::kAccepted) AppendName(names, entry.name, ", ");
    } else if (entry.listing == NameListing::kShown) {
      AppendName(names, entry.name, "|");
    } else {
      AppendName(also, entry.name, "|");
    }
  }
  return also.empty() ? names : names + " (also " + also + ")";
}

// The value of a name in any case; a Refusal listing the names otherwise.
template <typename Value, std::size_t N>
Value ParseName(std::string_view option, std::string_view text,
                const std::array<NamedValue<Value>, N>& table) {
  for (const NamedValue<Value>& entry : table) {
    if (option_values_detail::SameName(text, entry.name)) return entry.value;
  }
  option_values_detail::RefuseName(option, text, NamesOf(table, NameList::kRefusal));
}

// The number of a text in the engineering syntax with unit's symbol, or a
// Refusal saying what is wrong with the text.
float ParseQuantity(std::string_view option, std::string_view text, QuantityUnit unit);

// A quantity that must be above 0 and finite; the refusal says so of the
// subject ("it", "a Q").
float ParsePositiveQuantity(std::string_view option, std::string_view text, QuantityUnit unit,
                            std::string_view subject = "it");

// Refuses the value of text: "must be above 0 Hz" for a value that is not
// above 0 when the range is above it, else the ends of the range, rounded
// inwards to four digits in the unit, followed by of_what ("for order 4").
[[noreturn]] void RefuseRange(std::string_view option, std::string_view text, float value,
                              const std::optional<SingleRange>& range, QuantityUnit unit,
                              std::string_view of_what);

// The ripple's text for a Tchebychev design; a Refusal for a Butterworth
// design given one and for a Tchebychev design without.
std::string_view RippleTextFor(FilterFamily family, const std::optional<std::string>& ripple);

}  // namespace zd
