// Fuzz target: the command line's deck parser, deck text into a network, on
// any text and load name; then, for a network it accepts, the response at a
// few frequencies. What it accepts must be a network the analysis can index
// (source resistor, load and every node in range), and a network of
// positive resistors, capacitors and inductors is passive: its gain is never
// above 0 dB (a singular point gives NaN).
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "deck/deck_reader.h"
#include "filter/network.h"
#include "filter/response_analysis.h"

namespace {

// Above this the sparse solve of a network that is no chain takes longer per
// point than a fuzzing run can give it.
constexpr int kLargestAnalysedNetwork = 64;
// Rounding in the solve of a lossless ladder; a gain above this is no
// rounding.
constexpr double kPassiveGainLimitDb = 1e-6;
constexpr double kFrequenciesHz[] = {1.0, 1e3, 1.234567e6};

void CheckNetwork(const zd::Network& network) {
  const std::size_t count = network.elements.size();
  if (network.source_resistor >= count || network.load >= count) std::abort();
  if (network.elements[network.source_resistor].kind != zd::ElementKind::kResistor ||
      network.elements[network.load].kind != zd::ElementKind::kResistor)
    std::abort();
  const int nodes = network.NodeCount();
  if (network.source_node < 0 || network.source_node >= nodes) std::abort();
  bool all_positive = true;
  for (const zd::NetworkElement& e : network.elements) {
    if (e.node_a < 0 || e.node_a >= nodes || e.node_b < 0 || e.node_b >= nodes) std::abort();
    all_positive = all_positive && std::isfinite(e.value) && e.value > 0.0;
  }
  if (nodes > kLargestAnalysedNetwork) return;
  zd::ResponseAnalyzer analyzer(network);
  for (double f : kFrequenciesHz) {
    const zd::ResponsePoint point = analyzer.At(f);
    if (all_positive && point.gain_db > kPassiveGainLimitDb) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string load_name =
      input.ConsumeBool() ? std::string(zd::kDefaultLoadName) : input.ConsumeRandomLengthString(8);
  const std::string text = input.ConsumeRemainingBytesAsString();
  const zd::DeckReading reading = zd::ReadDeck(text, load_name);
  if (const auto* contents = std::get_if<zd::DeckContents>(&reading)) {
    CheckNetwork(contents->network);
  } else {
    const auto& refusal = std::get<zd::DeckRefusal>(reading);
    if (refusal.line < 0 || refusal.reason.empty()) std::abort();
  }
  return 0;
}
