// The design data of the run: fixed-size tables that live as long as the
// program and keep the last design's values.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "filter/single_precision.h"

namespace zd {

using FilterOrder = std::int16_t;

constexpr FilterOrder kMinimumOrder = 1;
constexpr FilterOrder kMaximumOrder = 13;

enum class FilterFamily { kButterworth, kTchebychev };

// The two ladders of one design: the one that starts with a shunt capacitor
// (column 1 of the element table) and the one that starts with a series
// inductor (column 2).
enum class LadderForm { kShuntCapacitorInput = 1, kSeriesInductorInput = 2 };

// The lower-cased one-letter answers of the menu ("b", "t") and of the
// topology question ("c", "l"); anything else is no family or form.
std::optional<FilterFamily> ParseFilterFamily(std::string_view letter);
std::optional<LadderForm> ParseLadderForm(std::string_view letter);

// The element-table column that holds the form.
constexpr int ElementColumn(LadderForm form) { return static_cast<int>(form); }

struct DesignParameters {
  float SourceResistance = 0.0f;  // ohms
  float CutoffFrequency = 0.0f;   // hertz
  float PassbandRipple = 0.0f;    // dB, set by Tchebychev designs only
  std::string DeckFileName;       // typed name + ".CIR", or "SCRN:"
};

// g(0) .. g(15); a design of order n fills g(0) .. g(n+1).
using PrototypeTable = std::array<float, 16>;

// 16 rows by 4 columns; column 1 the shunt-capacitor-input ladder, column 2
// the series-inductor-input ladder; columns 0 and 3 unused.
using ElementTable = std::array<std::array<float, 4>, 16>;

struct TchebychevScratch {
  std::array<float, 16> a{};
  std::array<float, 16> b{};
};

}  // namespace zd
