// The spread of a kind's values over every arm.
#include "filter/ladder_value_spread.h"

#include <algorithm>

namespace zd {

std::optional<ValueSpread> SpreadOf(const Ladder& ladder, ElementKind kind) {
  std::optional<ValueSpread> spread;
  for (const LadderArm& arm : ladder.arms) {
    for (const LadderElement& e : arm.elements) {
      if (e.kind != kind) continue;
      if (!spread) {
        spread = ValueSpread{e.value, e.value, 1.0};
        continue;
      }
      spread->smallest = std::min(spread->smallest, e.value);
      spread->largest = std::max(spread->largest, e.value);
    }
  }
  if (spread) spread->ratio = spread->largest / spread->smallest;
  return spread;
}

}  // namespace zd
