// The options of `zandrift design` as typed, and the design they ask for once
// every one of them is accepted.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/command_context.h"
#include "deck/program_state.h"
#include "filter/design_data.h"
#include "filter/realised_ladder.h"

namespace zd {

enum class DesignFormat { kTable, kDeck, kJson, kCsv };

// The option texts; an option not given is empty (std::nullopt) or holds its
// default.
struct DesignOptionTexts {
  std::string family;
  std::string order;
  std::optional<std::string> ripple;
  std::string source_resistance = "50";
  std::string cutoff_frequency;
  std::string form = "shunt";
  std::optional<std::string> format;
  std::optional<std::string> output;
};

struct DesignRequest {
  FilterFamily family = FilterFamily::kButterworth;
  FilterOrder order = kMinimumOrder;
  LadderForm form = LadderForm::kShuntCapacitorInput;
  DesignFormat format = DesignFormat::kTable;
  std::string output{kStandardOutputName};
  // The parts it is built from; nothing chosen is the nominal design.
  PartChoice parts;
};

// The --family option's names (b, butterworth, t, tchebychev, in any case);
// throws a Refusal for anything else.
FilterFamily ParseFamilyOption(std::string_view text);

// Checks the options in the order the dialogue asks for the values and
// computes the design into the state as the dialogue does: the prototype,
// then the ripple, source resistance and cutoff in DesignParameters and the
// element table of both forms. Throws a Refusal naming the first option that
// is refused, its text and what would be accepted.
DesignRequest PrepareDesign(const DesignOptionTexts& texts, ProgramState& state);

}  // namespace zd
