// Element labels, deck names and node pairs of both ladder forms.
#include "deck/netlist_labels_builder.h"

#include <string>
#include <utility>

#include "deck/node_pair_table.h"
#include "text/number_text.h"

namespace zd {
namespace {

constexpr std::size_t kPairLength = 6;

// The free-format text of k without its sign position.
std::string Digits(int k) { return IntegerToText(k).substr(1); }

}  // namespace

void WriteElementLabels(FilterOrder n, std::string_view suffix, NetlistLabels& labels) {
  for (int k = 1; k <= n; ++k) {
    labels[k][1] = "C" + Digits(k) + std::string(suffix);
    labels[k][2] = "L" + Digits(k) + std::string(suffix);
  }
  for (int k = 2; k <= n; k += 2) std::swap(labels[k][1], labels[k][2]);
}

void BuildNetlistLabels(FilterOrder n, NetlistLabels& labels) {
  const int load = n + 1;
  labels[0][1] = labels[0][2] = "RGEN";
  labels[load][1] = labels[load][2] = "RLOAD";
  WriteElementLabels(n, "", labels);
  labels[0][0] = labels[0][3] = "1    0";
  // The load's node other than ground keeps the sign blank of its free-format
  // text, so the two load pairs are seven characters long.
  labels[load][0] = IntegerToText(n / 2 + 1) + "    0";
  labels[load][3] = "0    " + IntegerToText((n + 1) / 2 + 1);
  for (int k = 1; k <= n; ++k) {
    const std::string_view entry = NodePairTable[k - 1];
    labels[k][0] = entry.substr(0, kPairLength);
    labels[k][3] = entry.substr(entry.size() - kPairLength);
  }
}

}  // namespace zd
