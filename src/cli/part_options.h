// The options that say which parts a design is built from: the standard
// series of all parts (--eseries) or of each kind (--eseries-c, --eseries-l),
// and the unloaded Q at fc of the inductors (--ql) and capacitors (--qc).
// Shared by the commands that design.
#pragma once

#include <optional>
#include <string>

#include "deck/program_state.h"
#include "filter/realised_ladder.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace zd {

struct PartOptionTexts {
  std::optional<std::string> eseries;
  std::optional<std::string> capacitor_series;
  std::optional<std::string> inductor_series;
  std::optional<std::string> inductor_q;
  std::optional<std::string> capacitor_q;
};

// The options as CLI11 fills them; Texts() gives those that were given.
class PartOptionLine {
 public:
  void AddTo(CLI::App& command);
  PartOptionTexts Texts() const;

 private:
  std::string eseries_, capacitor_series_, inductor_series_, inductor_q_, capacitor_q_;
  CLI::Option* eseries_option_ = nullptr;
  CLI::Option* capacitor_series_option_ = nullptr;
  CLI::Option* inductor_series_option_ = nullptr;
  CLI::Option* inductor_q_option_ = nullptr;
  CLI::Option* capacitor_q_option_ = nullptr;
};

// A kind's own series takes the place of --eseries for that kind. Throws a
// Refusal for a series that is not E6 ... E192 or a Q that is not above 0.
PartChoice ParsePartChoice(const PartOptionTexts& texts);

// Realises both forms of the design in the state (PrepareDesign has filled
// it) under choice. Throws a Refusal naming the Q option when a loss
// resistance of the design would leave the single range (infinite or zero).
void RealiseDesign(const PartChoice& choice, const PartOptionTexts& texts, FilterOrder n,
                   ProgramState& state);

}  // namespace zd
