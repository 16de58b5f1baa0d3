// The format an output file's extension names, for the commands that write
// one without --format: "IF5.CIR" a deck, "gain.csv" CSV.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "cli/option_values.h"

namespace zd {

template <typename Format>
struct ExtensionFormat {
  std::string_view extension;  // with its dot, matched in any case
  Format format;
};

inline constexpr auto kDesignExtensions = std::to_array<ExtensionFormat<DesignFormat>>({
    {".cir", DesignFormat::kDeck},
    {".json", DesignFormat::kJson},
    {".csv", DesignFormat::kCsv},
    {".txt", DesignFormat::kTable},
    {".kicad_sch", DesignFormat::kKicad},
    {".asc", DesignFormat::kLtspice},
});

inline constexpr auto kResponseExtensions = std::to_array<ExtensionFormat<ResponseFormat>>({
    {".json", ResponseFormat::kJson},
    {".csv", ResponseFormat::kCsv},
    {".txt", ResponseFormat::kTable},
});

inline constexpr auto kOrderExtensions = std::to_array<ExtensionFormat<OrderFormat>>({
    {".json", OrderFormat::kJson},
    {".txt", OrderFormat::kText},
});

// The format of the file's extension; none for another extension or none.
template <typename Format, std::size_t N>
std::optional<Format> FormatOfExtension(std::string_view file,
                                        const std::array<ExtensionFormat<Format>, N>& table) {
  for (const ExtensionFormat<Format>& entry : table) {
    if (file.size() > entry.extension.size() &&
        option_values_detail::SameName(file.substr(file.size() - entry.extension.size()),
                                       entry.extension)) {
      return entry.format;
    }
  }
  return std::nullopt;
}

}  // namespace zd
