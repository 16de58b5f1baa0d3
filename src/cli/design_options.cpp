// The help of the design and part options, built from the limits and the
// name tables the values are checked against.
#include "cli/design_options.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "cli/option_values.h"

namespace zd {
namespace {

struct DesignOptionEntry {
  const char* names;
  const char* type_name;
  std::optional<std::string> DesignOptions::*field;
  std::string help;
  std::optional<std::string_view> default_text;
  bool in_requirement;
  bool design_only;
};

std::vector<DesignOptionEntry> DesignOptionEntries() {
  return {
      {"-f,--family", "NAME", &DesignOptions::family, NamesOf(kFamilyNames, NameList::kHelp),
       std::nullopt, true, true},
      {"-n,--order", "N", &DesignOptions::order,
       fmt::format("number of elements, {} to {} (or --fs and --as)", kMinimumOrder, kMaximumOrder),
       std::nullopt, false, true},
      {"-r,--ripple", "DB", &DesignOptions::ripple,
       "peak passband ripple (Tchebychev only; required there)", std::nullopt, true, true},
      {"--rs", "OHM", &DesignOptions::source_resistance, "source resistance",
       kDefaultSourceResistance, false, true},
      {"--band", "BAND", &DesignOptions::band, "band: " + NamesOf(kBandNames, NameList::kHelp),
       kDefaultBand, true, true},
      {"--fc", "HZ", &DesignOptions::cutoff_frequency,
       "cutoff frequency of a lowpass or highpass (Butterworth: 3 dB, Tchebychev: ripple edge)",
       std::nullopt, true, false},
      {"--f1", "HZ", &DesignOptions::lower_edge,
       "lower edge of a bandpass or bandstop (Butterworth: 3 dB, Tchebychev: ripple edge; "
       "with --f2)",
       std::nullopt, true, true},
      {"--f2", "HZ", &DesignOptions::upper_edge,
       "upper band edge of a bandpass or bandstop (with --f1)", std::nullopt, true, true},
      {"--f0", "HZ", &DesignOptions::centre,
       "centre sqrt(f1 f2) of a bandpass or bandstop (with --bw)", std::nullopt, true, true},
      {"--bw", "HZ", &DesignOptions::bandwidth, "bandwidth f2 - f1 (with --f0)", std::nullopt, true,
       true},
      {"--form", "FORM", &DesignOptions::form,
       "ladder form: " + NamesOf(kFormNames, NameList::kHelp), kDefaultForm, false, true},
      {"--as", "DB", &DesignOptions::stopband_attenuation, "least attenuation wanted at --fs",
       std::nullopt, true, true},
  };
}

}  // namespace

DesignOptionGroup AddDesignOptions(CLI::App& command, DesignOptions& options, DesignOptionSet set) {
  DesignOptionGroup group;
  for (const DesignOptionEntry& entry : DesignOptionEntries()) {
    if (set == DesignOptionSet::kOrderRequirement && !entry.in_requirement) continue;
    // --fs may be given once a side of a band, so it is a list.
    if (std::string_view(entry.names) == "--as") {
      CLI::Option* fs =
          command
              .add_option("--fs", options.stopband_frequencies,
                          "stopband frequency, where --as is wanted (twice for a bandpass or "
                          "bandstop: one each side)")
              ->type_name("HZ")
              ->expected(1)
              ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
      group.options.push_back(fs);
      group.design_only.push_back(fs);
    }
    CLI::Option* option = command.add_option(entry.names, options.*entry.field, entry.help)
                              ->type_name(entry.type_name);
    if (entry.default_text) option->default_str(std::string(*entry.default_text));
    group.options.push_back(option);
    if (entry.design_only) group.design_only.push_back(option);
  }
  return group;
}

std::vector<CLI::Option*> AddPartOptions(CLI::App& command, PartOptions& options) {
  const std::string series = NamesOf(kESeriesNames, NameList::kHelp);
  return {
      command.add_option("--eseries", options.eseries, "standard series of all parts: " + series)
          ->type_name("E-SERIES"),
      command
          .add_option("--eseries-c", options.capacitor_series,
                      "standard series of the capacitors (in place of --eseries)")
          ->type_name("E-SERIES"),
      command
          .add_option("--eseries-l", options.inductor_series,
                      "standard series of the inductors (in place of --eseries)")
          ->type_name("E-SERIES"),
      command
          .add_option("--ql", options.inductor_q,
                      "unloaded Q of the inductors at fc, or f0 of a bandpass or bandstop "
                      "(series loss)")
          ->type_name("Q"),
      command
          .add_option("--qc", options.capacitor_q,
                      "unloaded Q of the capacitors at fc, or f0 of a bandpass or bandstop "
                      "(parallel loss)")
          ->type_name("Q"),
  };
}

std::optional<std::string> FirstGiven(const std::vector<CLI::Option*>& options) {
  for (const CLI::Option* option : options) {
    if (option->count() > 0) return option->get_name();
  }
  return std::nullopt;
}

void RequireOptions(CLI::App& command, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names) command.get_option(std::string(name))->required();
}

}  // namespace zd
