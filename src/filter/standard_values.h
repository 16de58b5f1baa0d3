// The preferred-number series of IEC 60063 that parts are sold in (E6 to
// E192), and the part of a series nearest to a computed value.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zd {

enum class ESeries { kE6, kE12, kE24, kE48, kE96, kE192 };

inline constexpr ESeries kAllESeries[] = {ESeries::kE6,  ESeries::kE12, ESeries::kE24,
                                          ESeries::kE48, ESeries::kE96, ESeries::kE192};

// "E6" ... "E192".
std::string_view ESeriesName(ESeries series);

// A series by its name in any case ("E12", "e12"); anything else is none.
std::optional<ESeries> ParseESeries(std::string_view name);

// The published values of one decade in ascending order, as integers of the
// series' significant digits: 10, 15, ..., 68 for E6; 100, 101, ..., 988 for
// E192.
std::span<const std::int16_t> ESeriesDecade(ESeries series);

// 2 for E6 to E24, 3 for E48 to E192.
int ESeriesSignificantDigits(ESeries series);

struct StandardValue {
  float value = 0.0f;          // the single nearest to the series' decimal value
  float error_percent = 0.0f;  // (value - nominal) / nominal, in percent
};

// The value of the series nearest to nominal by ratio, |ln(standard /
// nominal)|, looking across decade edges (9.9 in E12 is nearer to 10 than to
// 8.2). A nominal value that is not positive and finite is kept, error 0.
StandardValue NearestStandardValue(ESeries series, float nominal);

}  // namespace zd
