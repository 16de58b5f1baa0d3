// The node pairs of the reactive elements of both ladder forms, one entry per
// ladder position k = 1..13 (entry k - 1): the shunt-capacitor-input pair in
// the first six characters, a blank, the series-inductor-input pair in the
// last six.
#pragma once

#include <array>
#include <string_view>

namespace zd {

extern const std::array<std::string_view, 13> NodePairTable;

}  // namespace zd
