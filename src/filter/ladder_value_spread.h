// How far apart the values of one kind of element of a ladder lie: the
// largest over the smallest. A narrow band-pass ladder puts its series
// inductors thousands of times above its shunt ones, more than parts of
// one kind can be wound or bought alike; past kWideSpread a builder turns to
// coupled resonators instead.
#pragma once

#include <optional>

#include "filter/ladder_model.h"

namespace zd {

constexpr double kWideSpread = 100.0;

struct ValueSpread {
  double smallest = 0.0;
  double largest = 0.0;
  double ratio = 1.0;  // largest / smallest
};

// Of the ladder's elements of that kind; none when it has none.
std::optional<ValueSpread> SpreadOf(const Ladder& ladder, ElementKind kind);

}  // namespace zd
