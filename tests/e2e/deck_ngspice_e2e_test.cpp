// Whole designs typed into the real program in a real terminal, their decks
// saved and run as they stand in ngspice: the simulated transducer gain must
// follow the ideal Butterworth or Tchebychev response of the design.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ngspice_run.h"
#include "e2e/tmux_session.h"

namespace zd::e2e {
namespace {

struct Design {
  char family;  // 'b' or 't'
  int order;
  double ripple_db;  // Tchebychev only
  const char* rs;
  const char* fc;
  char topology;  // 'c' or 'l'
  std::string name;
};

std::vector<Design> Designs() {
  std::vector<Design> designs;
  const char* resistances[] = {"50", "75", "600", "1", "300"};
  const char* cutoffs[] = {"1e6", "1000", "455e3", "7.1E6", "20"};
  for (int n = 1; n <= 13; ++n) {
    const char topology = n % 2 ? 'c' : 'l';
    designs.push_back({'b', n, 0, resistances[n % 5], cutoffs[n % 5], topology,
                       "B" + std::to_string(n) + topology});
  }
  const double ripples[] = {0.1, 0.5, 1, 3, 0.01, 2};
  for (int n = 1; n <= 13; ++n) {
    const char topology = n % 3 ? 'l' : 'c';
    designs.push_back({'t', n, ripples[n % 6], resistances[(n + 2) % 5], cutoffs[(n + 1) % 5],
                       topology, "T" + std::to_string(n) + topology});
  }
  // Even Tchebychev orders load the two forms differently: both forms.
  for (int n : {2, 4, 6}) {
    for (char topology : {'c', 'l'}) {
      designs.push_back({'t', n, 0.5, "50", "1e6", topology, "E" + std::to_string(n) + topology});
    }
  }
  return designs;
}

// The keys of one design from the main menu back to the main menu.
void TypeDesign(TmuxSession& tmux, const Design& d) {
  tmux.SendText(std::string(1, d.family));
  tmux.SendText(std::to_string(d.order));
  tmux.SendKey("Enter");
  if (d.family == 't') {
    tmux.SendText(Number(d.ripple_db));
    tmux.SendKey("Enter");
  }
  tmux.SendText("k");  // the coefficient screen
  tmux.SendText(d.rs);
  tmux.SendKey("Enter");
  tmux.SendText(d.fc);
  tmux.SendKey("Enter");
  tmux.SendText("k");  // the circuit table
  tmux.SendText("y");
  tmux.SendText(std::string(1, d.topology));
  tmux.SendText(d.name);
  tmux.SendKey("Enter");
  tmux.SendText("k");  // the last key prompt
}

TEST(DecksInNgspice, TransducerGainFollowsTheIdealResponse) {
  ASSERT_EQ(RunShell("command -v ngspice >/dev/null").status, 0) << "ngspice is not installed";
  ProgramInTmux program;
  TmuxSession& tmux = program.tmux;
  const auto& work = program.work;
  ASSERT_TRUE(tmux.WaitForText("Please choose...")) << tmux.Capture();

  const std::vector<Design> designs = Designs();
  for (const Design& d : designs) {
    TypeDesign(tmux, d);
    const auto file = work.Path() / (d.name + ".CIR");
    ASSERT_TRUE(TmuxSession::WaitUntil([&] { return std::filesystem::exists(file); }, 10s))
        << d.name << " was not saved:\n"
        << tmux.Capture();
  }
  ASSERT_TRUE(tmux.WaitForText("Please choose...")) << tmux.Capture();
  tmux.SendText("q");
  ASSERT_EQ(tmux.WaitForExit(), std::optional<int>(0)) << tmux.Capture();

  for (const Design& d : designs) {
    std::ostringstream label;
    label << d.name << " (" << d.family << ", n=" << d.order << ", " << d.ripple_db << " dB, Rs "
          << d.rs << ", fc " << d.fc << ")";
    ASSERT_NO_FATAL_FAILURE(
        ExpectGainFollowsIdeal(work.Path() / (d.name + ".CIR"),
                               {d.family, d.order, d.ripple_db, std::stod(d.fc)}, label.str()));
  }
}

}  // namespace
}  // namespace zd::e2e
