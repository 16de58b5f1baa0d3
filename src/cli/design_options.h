// The options that state a design, registered once for every command that
// takes them: `design` and `response` all of them, `order` the requirement
// (family, ripple, cutoff and the stopband) that the order is found from.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace zd {

constexpr std::string_view kDefaultSourceResistance = "50";
constexpr std::string_view kDefaultForm = "shunt";
constexpr std::string_view kDefaultBand = "lowpass";

// As typed; an option not given is std::nullopt.
struct DesignOptions {
  std::optional<std::string> family;
  std::optional<std::string> order;
  std::optional<std::string> ripple;
  std::optional<std::string> source_resistance;  // default kDefaultSourceResistance
  std::optional<std::string> cutoff_frequency;
  std::optional<std::string> form;  // default kDefaultForm
  // --fs, with --as in place of --order; a band-pass or band-stop design
  // takes it twice, one each side of its band.
  std::vector<std::string> stopband_frequencies;
  std::optional<std::string> stopband_attenuation;  // --as
  std::optional<std::string> band;                  // default kDefaultBand
  // The edges of a band-pass or band-stop design, or its centre and width.
  std::optional<std::string> lower_edge;  // --f1
  std::optional<std::string> upper_edge;  // --f2
  std::optional<std::string> centre;      // --f0
  std::optional<std::string> bandwidth;   // --bw
};

enum class DesignOptionSet {
  kWholeDesign,
  kOrderRequirement,  // --family, --ripple, the band and its frequencies, --fs, --as
};

struct DesignOptionGroup {
  // In the order they were added.
  std::vector<CLI::Option*> options;
  // Those that only a design has, not a deck: all but --fc, which also names
  // the cutoff a deck's readout refers to.
  std::vector<CLI::Option*> design_only;
};

DesignOptionGroup AddDesignOptions(CLI::App& command, DesignOptions& options, DesignOptionSet set);

// As typed; an option not given is std::nullopt.
struct PartOptions {
  std::optional<std::string> eseries;
  std::optional<std::string> capacitor_series;
  std::optional<std::string> inductor_series;
  std::optional<std::string> inductor_q;
  std::optional<std::string> capacitor_q;
};

// The parts a design is built from: the standard series of all parts
// (--eseries) or of each kind (--eseries-c, --eseries-l), and the unloaded Q
// at fc (f0 of a band-pass or band-stop) of the inductors (--ql) and
// capacitors (--qc). Returns the options
// added, in order.
std::vector<CLI::Option*> AddPartOptions(CLI::App& command, PartOptions& options);

// The long name of the first of these options that was given, if any.
std::optional<std::string> FirstGiven(const std::vector<CLI::Option*>& options);

// Marks the named options of a command as required.
void RequireOptions(CLI::App& command, std::initializer_list<std::string_view> names);

}  // namespace zd
