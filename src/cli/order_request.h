// The lowest order for a stopband attenuation, from the options that state
// it: the family, the ripple (Tchebychev), the cutoff, the stopband frequency
// and the attenuation wanted there. Shared by `zandrift order` and by the
// designs that take --fs and --as in place of --order.
#pragma once

#include <optional>
#include <string>

#include "filter/order_estimate.h"

namespace zd {

struct OrderOptionTexts {
  std::string family;
  std::optional<std::string> ripple;
  std::string cutoff_frequency;
  std::string stopband_frequency;
  std::string stopband_attenuation;
};

struct OrderFinding {
  OrderRequirement requirement;
  OrderEstimate estimate;  // never refused
};

// Throws a Refusal for a value that is not accepted, for fs at or below fc,
// and for a requirement that needs more than the highest order (saying which
// order it needs and what the highest one reaches).
OrderFinding FindOrder(const OrderOptionTexts& texts);

// How a design states its order: --order, or --fs and --as together.
struct OrderChoiceTexts {
  std::optional<std::string> order;
  std::optional<std::string> stopband_frequency;
  std::optional<std::string> stopband_attenuation;
};

// The order's text for the design's checks: as typed, or the lowest order
// that meets --fs and --as for the design's family, ripple and cutoff.
// Throws a Refusal for both ways at once, for neither, for one of --fs and
// --as alone, and as FindOrder does.
std::string ResolveOrderText(const OrderChoiceTexts& choice, const std::string& family,
                             const std::optional<std::string>& ripple,
                             const std::string& cutoff_frequency);

}  // namespace zd
