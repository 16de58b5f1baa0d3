// The analysed response of every design against the closed-form response of
// its family: gain, match, delay, and the readout figures.
#include "filter/response_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "filter/frequency_grid.h"
#include "filter/response_readout.h"
#include "support/design_network.h"

namespace zd {
namespace {

using testing::DesignCase;
using testing::DesignNetwork;
using testing::IdealGainDb;
using testing::IdealGroupDelay;

constexpr double kPassbandToleranceDb = 0.001;
constexpr double kTransitionToleranceDb = 0.01;
constexpr double kRippleToleranceDb = 0.001;
constexpr double kHalfPowerRelative = 1e-4;
// The stored single-precision prototypes place the realised band edge within
// about 1e-4 of the ideal one, which moves the delay by as much; a network of
// exact values shows the accuracy of the analysis itself.
constexpr double kDesignDelayRelative = 2e-4;
constexpr double kExactDelayRelative = 1e-9;

std::vector<DesignCase> AllDesigns() {
  std::vector<DesignCase> cases;
  const float resistances[] = {50.0f, 75.0f, 600.0f, 1.0f};
  const float cutoffs[] = {1e6f, 1000.0f, 455e3f, 7.1e6f};
  for (LadderForm form : {LadderForm::kShuntCapacitorInput, LadderForm::kSeriesInductorInput}) {
    for (FilterOrder n = kMinimumOrder; n <= kMaximumOrder; ++n) {
      cases.push_back(
          {FilterFamily::kButterworth, n, 0.0f, form, resistances[n % 4], cutoffs[n % 4]});
      for (float ripple : {0.01f, 0.1f, 0.5f, 1.0f, 3.0f}) {
        cases.push_back({FilterFamily::kTchebychev, n, ripple, form, resistances[(n + 1) % 4],
                         cutoffs[(n + 2) % 4]});
      }
    }
  }
  return cases;
}

std::string Name(const DesignCase& d) {
  return std::string(d.family == FilterFamily::kButterworth ? "Butterworth" : "Tchebychev") +
         " n=" + std::to_string(d.order) + " ripple=" + std::to_string(d.ripple_db) +
         (d.form == LadderForm::kShuntCapacitorInput ? " C-input" : " L-input");
}

TEST(ResponseAnalysis, EveryDesignFollowsTheIdealGainOfItsFamily) {
  for (const DesignCase& d : AllDesigns()) {
    const Network network = DesignNetwork(d);
    const std::vector<double> grid =
        FrequencyGrid(d.fc / 100.0, 2.0 * d.fc, 601, FrequencyScale::kLogarithmic);
    const std::vector<ResponsePoint> points = AnalyzeResponse(network, grid);
    for (const ResponsePoint& p : points) {
      const double ratio = p.frequency_hz / d.fc;
      const double tolerance = ratio <= 1.0 ? kPassbandToleranceDb : kTransitionToleranceDb;
      ASSERT_NEAR(p.gain_db, IdealGainDb(d, ratio), tolerance) << Name(d) << " at f/fc " << ratio;
    }
  }
}

// A lossless ladder passes what it does not reflect: |S11|^2 = 1 - |S21|^2,
// whatever its load.
TEST(ResponseAnalysis, ReturnLossAndVswrAreThoseOfALosslessNetwork) {
  for (const DesignCase& d : AllDesigns()) {
    ResponseAnalyzer analyzer(DesignNetwork(d));
    for (double ratio : {0.01, 0.3, 0.77, 1.0, 1.4, 3.0}) {
      const ResponsePoint p = analyzer.At(ratio * d.fc);
      const double transmitted = std::pow(10.0, IdealGainDb(d, ratio) / 10.0);
      const double reflection = std::sqrt(1.0 - transmitted);
      if (reflection > 1e-3 && transmitted > 1e-6) {
        EXPECT_NEAR(p.return_loss_db, -20.0 * std::log10(reflection), 0.01)
            << Name(d) << " at f/fc " << ratio;
        EXPECT_NEAR(p.vswr, (1.0 + reflection) / (1.0 - reflection),
                    1e-3 * (1.0 + reflection) / (1.0 - reflection))
            << Name(d) << " at f/fc " << ratio;
      } else if (reflection <= 1e-3) {
        EXPECT_GT(p.return_loss_db, 55.0) << Name(d) << " at f/fc " << ratio;
      }
    }
  }
}

TEST(ResponseAnalysis, GroupDelayIsThatOfTheFamilysPoles) {
  for (const DesignCase& d : AllDesigns()) {
    ResponseAnalyzer analyzer(DesignNetwork(d));
    for (double ratio : {0.01, 0.5, 0.9, 1.0, 1.5, 4.0}) {
      const double ideal = IdealGroupDelay(d, ratio);
      EXPECT_NEAR(analyzer.At(ratio * d.fc).group_delay_s, ideal, kDesignDelayRelative * ideal)
          << Name(d) << " at f/fc " << ratio;
    }
  }
}

// A Butterworth ladder of exact values, g(k) = 2 sin((2k - 1) pi / 2n) in
// double precision between 1 ohm terminations at 1 rad/s.
Network ExactButterworthLadder(int n) {
  Network network;
  network.elements.push_back({"RGEN", ElementKind::kResistor, 1, 0, 1.0});
  int node = 1;
  for (int k = 1; k <= n; ++k) {
    const double g = 2.0 * std::sin((2 * k - 1) * std::numbers::pi / (2 * n));
    if (k % 2 == 1) {
      network.elements.push_back({"C" + std::to_string(k), ElementKind::kCapacitor, node, 0, g});
    } else {
      network.elements.push_back(
          {"L" + std::to_string(k), ElementKind::kInductor, node, node + 1, g});
      ++node;
    }
  }
  network.load = network.elements.size();
  network.elements.push_back({"RLOAD", ElementKind::kResistor, node, 0, 1.0});
  return network;
}

TEST(ResponseAnalysis, GroupDelayOfExactValuesIsThatOfThePoles) {
  constexpr double kOneRadianPerSecond = 1.0 / (2.0 * std::numbers::pi);
  for (FilterOrder n = kMinimumOrder; n <= kMaximumOrder; ++n) {
    const DesignCase d{
        FilterFamily::kButterworth,       n,    0.0f,
        LadderForm::kShuntCapacitorInput, 1.0f, static_cast<float>(kOneRadianPerSecond)};
    ResponseAnalyzer analyzer(ExactButterworthLadder(n));
    for (double ratio : {0.001, 0.5, 0.9, 1.0, 1.1, 3.0}) {
      const double ideal = IdealGroupDelay(d, ratio) * d.fc / kOneRadianPerSecond;
      const ResponsePoint p = analyzer.At(ratio * kOneRadianPerSecond);
      EXPECT_NEAR(p.group_delay_s, ideal, kExactDelayRelative * ideal)
          << "n=" << n << " at " << ratio;
      EXPECT_NEAR(p.gain_db, IdealGainDb(d, ratio), 1e-9) << "n=" << n << " at " << ratio;
    }
  }
}

// The delay is the slope of the phase: a central difference of the phase
// over a tiny step agrees with it.
TEST(ResponseAnalysis, GroupDelayIsTheSlopeOfThePhase) {
  const DesignCase d{FilterFamily::kTchebychev,        7,     0.5f,
                     LadderForm::kSeriesInductorInput, 50.0f, 1e6f};
  ResponseAnalyzer analyzer(DesignNetwork(d));
  for (double ratio : {0.2, 0.95, 1.3}) {
    const double f = ratio * d.fc;
    const double h = f * 1e-6;
    double dphase = analyzer.At(f + h).phase_deg - analyzer.At(f - h).phase_deg;
    if (dphase > 180.0) dphase -= 360.0;
    if (dphase < -180.0) dphase += 360.0;
    const double slope = -(dphase * std::numbers::pi / 180.0) / (2.0 * std::numbers::pi * 2.0 * h);
    EXPECT_NEAR(analyzer.At(f).group_delay_s, slope, 1e-6 * slope) << "at f/fc " << ratio;
  }
}

// The phase of a first-order section, -atan(f/fc), pins down the sign and
// the reference of the phase.
TEST(ResponseAnalysis, PhaseOfAFirstOrderLadder) {
  const DesignCase d{FilterFamily::kButterworth,       1,     0.0f,
                     LadderForm::kShuntCapacitorInput, 50.0f, 1e6f};
  ResponseAnalyzer analyzer(DesignNetwork(d));
  for (double ratio : {0.1, 1.0, 10.0}) {
    EXPECT_NEAR(analyzer.At(ratio * d.fc).phase_deg, -std::atan(ratio) * 180.0 / std::numbers::pi,
                1e-4);
  }
}

// The same ladder with its nodes numbered out of order is still a chain and
// solved as one; with a bridge across two of its elements (a capacitor too
// small to matter) it is not, and goes through the dense solver. Both give
// the ladder's response.
TEST(ResponseAnalysis, GeneralNetworksAreSolvedLikeLadders) {
  const DesignCase d{FilterFamily::kTchebychev,        6,     1.0f,
                     LadderForm::kShuntCapacitorInput, 75.0f, 10e6f};
  const Network ladder = DesignNetwork(d);
  Network shuffled = ladder;
  const int highest = ladder.NodeCount() - 1;
  // Reversed, then with a gap at 3 that a dummy node fills from outside
  // the chain's order.
  const auto renumber = [&](int node) {
    const int reversed = node == 0 ? 0 : highest + 1 - node;
    return reversed > 2 ? reversed + 1 : reversed;
  };
  for (NetworkElement& e : shuffled.elements) {
    e.node_a = renumber(e.node_a);
    e.node_b = renumber(e.node_b);
  }
  shuffled.source_node = renumber(ladder.source_node);
  std::swap(shuffled.elements.front(), shuffled.elements.back());
  std::swap(shuffled.source_resistor, shuffled.load);
  shuffled.elements.push_back({"RDUMMY", ElementKind::kResistor, 3, 0, 1e3});
  shuffled.elements.push_back({"CDUMMY", ElementKind::kCapacitor, 3, shuffled.source_node, 1e-30});
  Network bridged = ladder;
  bridged.elements.push_back({"CBRIDGE", ElementKind::kCapacitor, 1, 3, 1e-30});
  ASSERT_TRUE(NodalSystem(ladder).IsTridiagonal());
  ASSERT_TRUE(NodalSystem(shuffled).IsTridiagonal());
  ASSERT_FALSE(NodalSystem(bridged).IsTridiagonal());

  ResponseAnalyzer banded(ladder);
  for (const Network* other : {&shuffled, &bridged}) {
    ResponseAnalyzer general(*other);
    for (double ratio : {0.01, 0.5, 1.0, 1.7, 5.0}) {
      const ResponsePoint p = general.At(ratio * d.fc);
      const ResponsePoint q = banded.At(ratio * d.fc);
      EXPECT_NEAR(p.gain_db, IdealGainDb(d, ratio), kTransitionToleranceDb) << "at f/fc " << ratio;
      EXPECT_NEAR(p.gain_db, q.gain_db, 1e-9) << "at f/fc " << ratio;
      EXPECT_NEAR(p.phase_deg, q.phase_deg, 1e-9) << "at f/fc " << ratio;
      EXPECT_NEAR(p.group_delay_s, q.group_delay_s, kExactDelayRelative * q.group_delay_s);
      EXPECT_NEAR(p.return_loss_db, q.return_loss_db, 1e-6) << "at f/fc " << ratio;
    }
  }
}

// A grid long enough to be split over threads comes back in its order, each
// point as one analyser alone gives it and on the family's ideal gain; the
// dense path too, whose factorisation each thread's copy makes for itself.
TEST(ResponseAnalysis, ALongGridSplitOverThreadsKeepsItsOrder) {
  constexpr int kPoints = 12345;
  const DesignCase d{FilterFamily::kTchebychev,        13,    0.5f,
                     LadderForm::kShuntCapacitorInput, 50.0f, 1e6f};
  const Network ladder = DesignNetwork(d);
  Network bridged = ladder;
  bridged.elements.push_back({"CBRIDGE", ElementKind::kCapacitor, 1, 3, 1e-30});
  const std::vector<double> grid =
      FrequencyGrid(d.fc / 100.0, d.fc * 2.0, kPoints, FrequencyScale::kLogarithmic);
  for (const Network* network : {&ladder, static_cast<const Network*>(&bridged)}) {
    const std::vector<ResponsePoint> points = AnalyzeResponse(*network, grid);
    ASSERT_EQ(points.size(), grid.size());
    ResponseAnalyzer alone(*network);
    int differences = 0;
    for (std::size_t i = 0; i < grid.size() && differences < 5; ++i) {
      const ResponsePoint& p = points[i];
      const ResponsePoint q = alone.At(grid[i]);
      const bool same = p.frequency_hz == grid[i] && p.gain_db == q.gain_db &&
                        p.return_loss_db == q.return_loss_db && p.vswr == q.vswr &&
                        p.phase_deg == q.phase_deg && p.group_delay_s == q.group_delay_s;
      if (!same) ++differences;
      EXPECT_TRUE(same) << "point " << i << " at " << grid[i] << " Hz";
      EXPECT_NEAR(p.gain_db, IdealGainDb(d, grid[i] / d.fc), kTransitionToleranceDb)
          << "point " << i;
    }
  }
}

// Skipping the group delay leaves every other value of a point as it was.
TEST(ResponseAnalysis, APointWithoutItsDelayIsOtherwiseTheSame) {
  const DesignCase d{FilterFamily::kButterworth,       7,     0.0f,
                     LadderForm::kSeriesInductorInput, 75.0f, 455e3f};
  ResponseAnalyzer analyzer(DesignNetwork(d));
  for (double ratio : {0.01, 0.9, 1.0, 3.0}) {
    const ResponsePoint with = analyzer.At(ratio * d.fc);
    const ResponsePoint without = analyzer.At(ratio * d.fc, GroupDelay::kSkipped);
    EXPECT_EQ(without.gain_db, with.gain_db);
    EXPECT_EQ(without.return_loss_db, with.return_loss_db);
    EXPECT_EQ(without.vswr, with.vswr);
    EXPECT_EQ(without.phase_deg, with.phase_deg);
    EXPECT_TRUE(std::isnan(without.group_delay_s));
    EXPECT_GT(with.group_delay_s, 0.0);
  }
}

// A resistor in series with the ladder loses its share of the power: with
// Rs = RL = R and an extra series R the DC gain is 10 log(4 R R / (3R)^2).
TEST(ResponseAnalysis, AddedResistorsLoseTheirShare) {
  const DesignCase d{FilterFamily::kButterworth,       3,     0.0f,
                     LadderForm::kShuntCapacitorInput, 50.0f, 1e6f};
  Network lossy = DesignNetwork(d);
  const int out = lossy.elements[lossy.load].node_a;
  lossy.elements[lossy.load].node_a = out + 1;
  lossy.elements.push_back({"RLOSS", ElementKind::kResistor, out, out + 1, 50.0});
  ResponseAnalyzer analyzer(lossy);
  EXPECT_NEAR(analyzer.At(1.0).gain_db, 10.0 * std::log10(4.0 / 9.0), 1e-6);
}

TEST(ResponseAnalysis, ANetworkWithNoPathToGroundGivesNoNumbers) {
  Network network;
  network.elements = {{"RGEN", ElementKind::kResistor, 1, 0, 50.0},
                      {"C1", ElementKind::kCapacitor, 2, 3, 1e-9},
                      {"RLOAD", ElementKind::kResistor, 1, 0, 50.0}};
  network.load = 2;
  const ResponsePoint p = ResponseAnalyzer(network).At(1e6);
  EXPECT_TRUE(std::isnan(p.gain_db));
  EXPECT_TRUE(std::isnan(p.group_delay_s));
}

// A star of many arms, each a series resistor into a capacitor to ground,
// on the source node with the load: no chain, so the sparse factorisation
// solves it. At the hub the arms are in parallel, so V = 1 / (1/Rs + 1/RL
// + N / (R + 1 / (j w C))).
TEST(ResponseAnalysis, AStarOfManyArms) {
  constexpr int kArms = 20'000;
  constexpr double kRs = 50.0, kRl = 50.0, kR = 1e3, kC = 1e-9;
  Network star;
  star.elements.push_back({"RGEN", ElementKind::kResistor, 1, 0, kRs});
  star.elements.push_back({"RLOAD", ElementKind::kResistor, 1, 0, kRl});
  star.load = 1;
  for (int k = 0; k < kArms; ++k) {
    star.elements.push_back({"R" + std::to_string(k), ElementKind::kResistor, 1, k + 2, kR});
    star.elements.push_back({"C" + std::to_string(k), ElementKind::kCapacitor, k + 2, 0, kC});
  }
  ASSERT_FALSE(NodalSystem(star).IsTridiagonal());
  ResponseAnalyzer analyzer(star);
  for (double f : {1e2, 1e4, 3e5, 1e7}) {
    const double w = 2.0 * std::numbers::pi * f;
    const std::complex<double> arm = 1.0 / (kR + 1.0 / std::complex<double>(0.0, w * kC));
    const std::complex<double> v = 1.0 / (1.0 / kRs + 1.0 / kRl + double{kArms} * arm);
    const ResponsePoint p = analyzer.At(f);
    EXPECT_NEAR(p.gain_db, 10.0 * std::log10(4.0 * std::norm(v) / (kRs * kRl)), 1e-9) << f;
    // The sum of the arms rounds in its last digits.
    EXPECT_NEAR(p.phase_deg, std::arg(v) * 180.0 / std::numbers::pi, 1e-7) << f;
  }
}

// One element many orders of magnitude from the others, between Rs = 50
// ohm and a load of 50 ohm across 1 nF: in series, 1e-25 H, 1e-200 ohm or
// 1e250 F (all but shorts); across the input, 1e-300 F or 1e300 ohm (all
// but open) with 1e-25 H in series. The oracle is the circuit's closed
// form from its impedances; with the short the circuit is 25 ohm into 1 nF:
// -5.40 dB at 10 MHz, and a delay of tau / (1 + (w tau)^2).
TEST(ResponseAnalysis, ValuesFarFromTheOthers) {
  using Complex = std::complex<double>;
  constexpr double kRs = 50.0, kRl = 50.0, kC = 1e-9, kF = 10e6, kShortL = 1e-25;
  const double w = 2.0 * std::numbers::pi * kF;
  struct Case {
    ElementKind kind;
    bool shunt;
    double value;
  };
  const auto impedance = [&](ElementKind kind, double value) {
    switch (kind) {
      case ElementKind::kResistor:
        return Complex{value, 0.0};
      case ElementKind::kCapacitor:
        return 1.0 / Complex{0.0, w * value};
      case ElementKind::kInductor:
        return Complex{0.0, w * value};
    }
    return Complex{};
  };
  for (const Case& c :
       {Case{ElementKind::kInductor, false, kShortL}, Case{ElementKind::kResistor, false, 1e-200},
        Case{ElementKind::kCapacitor, false, 1e250}, Case{ElementKind::kCapacitor, true, 1e-300},
        Case{ElementKind::kResistor, true, 1e300}}) {
    Network network;
    network.elements.push_back({"RGEN", ElementKind::kResistor, 1, 0, kRs});
    network.elements.push_back({"X", c.kind, 1, c.shunt ? 0 : 2, c.value});
    if (c.shunt) network.elements.push_back({"LS", ElementKind::kInductor, 1, 2, kShortL});
    network.elements.push_back({"C1", ElementKind::kCapacitor, 2, 0, kC});
    network.load = network.elements.size();
    network.elements.push_back({"RLOAD", ElementKind::kResistor, 2, 0, kRl});

    const Complex series =
        c.shunt ? impedance(ElementKind::kInductor, kShortL) : impedance(c.kind, c.value);
    const Complex output = 1.0 / (1.0 / kRl + Complex{0.0, w * kC});
    Complex input = series + output;
    if (c.shunt) input = 1.0 / (1.0 / input + 1.0 / impedance(c.kind, c.value));
    const Complex v_out = 1.0 / (1.0 / kRs + 1.0 / input) * output / (series + output);
    const double tau = kC / (1.0 / kRs + 1.0 / kRl);

    const ResponsePoint p = ResponseAnalyzer(network).At(kF);
    EXPECT_NEAR(p.gain_db, 10.0 * std::log10(4.0 * std::norm(v_out) / (kRs * kRl)), 1e-9)
        << c.value;
    EXPECT_NEAR(p.gain_db, -5.40004, 1e-5) << c.value;
    EXPECT_NEAR(p.phase_deg, std::arg(v_out) * 180.0 / std::numbers::pi, 1e-9) << c.value;
    const double delay = tau / (1.0 + w * tau * w * tau);
    EXPECT_NEAR(p.group_delay_s, delay, 1e-9 * delay) << c.value;
  }
}

// S21 between equal terminations is the transducer gain when the load is
// the source resistance; the network is reciprocal.
TEST(ScatteringAnalysis, MatchesTheGainAndIsReciprocal) {
  const DesignCase d{FilterFamily::kButterworth,       5,     0.0f,
                     LadderForm::kSeriesInductorInput, 50.0f, 1e6f};
  const std::vector<double> grid = FrequencyGrid(1e4, 1e7, 31, FrequencyScale::kLogarithmic);
  const std::vector<ScatteringPoint> s = AnalyzeScattering(DesignNetwork(d), grid);
  ASSERT_EQ(s.size(), grid.size());
  for (const ScatteringPoint& p : s) {
    const double ratio = p.frequency_hz / d.fc;
    EXPECT_NEAR(20.0 * std::log10(std::abs(p.s21)), IdealGainDb(d, ratio), 1e-3);
    EXPECT_NEAR(std::abs(p.s21 - p.s12), 0.0, 1e-12);
    EXPECT_NEAR(std::norm(p.s11) + std::norm(p.s21), 1.0, 1e-9);
    EXPECT_NEAR(std::norm(p.s22) + std::norm(p.s12), 1.0, 1e-9);
  }
}

// The half-power frequency of a Butterworth design is its cutoff; the
// ripple measured from DC to the cutoff is the ripple asked for; the other
// figures are the closed forms at their frequencies.
TEST(ResponseReadout, FiguresOfEveryDesign) {
  for (const DesignCase& d : AllDesigns()) {
    ResponseAnalyzer analyzer(DesignNetwork(d));
    const ResponseReadout r = ReadResponse(analyzer, d.fc);
    if (d.family == FilterFamily::kButterworth) {
      ASSERT_TRUE(r.half_power_hz.has_value()) << Name(d);
      EXPECT_NEAR(*r.half_power_hz, d.fc, kHalfPowerRelative * d.fc) << Name(d);
      EXPECT_NEAR(r.ripple_db, 10.0 * std::log10(2.0), kRippleToleranceDb) << Name(d);
    } else {
      EXPECT_NEAR(r.ripple_db, d.ripple_db, kRippleToleranceDb) << Name(d);
      EXPECT_NEAR(r.passband_max_db, 0.0, kRippleToleranceDb) << Name(d);
      const double worst = std::sqrt(1.0 - std::pow(10.0, -d.ripple_db / 10.0));
      EXPECT_NEAR(r.min_return_loss_db, -20.0 * std::log10(worst), 0.01) << Name(d);
    }
    EXPECT_NEAR(r.attenuation_2fc_db, -IdealGainDb(d, 2.0), kTransitionToleranceDb) << Name(d);
    EXPECT_NEAR(r.attenuation_3fc_db, -IdealGainDb(d, 3.0), 0.05) << Name(d);
    EXPECT_NEAR(r.dc_group_delay_s, IdealGroupDelay(d, 0.0),
                kDesignDelayRelative * r.dc_group_delay_s);
    EXPECT_GE(r.peak_group_delay_s, r.dc_group_delay_s) << Name(d);
    EXPECT_NEAR(r.peak_group_delay_s, IdealGroupDelay(d, r.peak_group_delay_hz / d.fc),
                kDesignDelayRelative * r.peak_group_delay_s)
        << Name(d);
    // ... and it is the highest delay up to 2 fc, as a fine scan of the
    // ideal delay finds it.
    double ideal_peak = 0.0;
    for (int i = 0; i <= 20000; ++i) {
      ideal_peak = std::max(ideal_peak, IdealGroupDelay(d, i / 10000.0));
    }
    EXPECT_NEAR(r.peak_group_delay_s, ideal_peak, kDesignDelayRelative * ideal_peak) << Name(d);
  }
}

// The -3 dB figure is the band edge: the highest frequency where the gain
// falls through half power below the passband's top. For a Tchebychev
// response that is where |T_n(w)| = 1/eps last, w = cos(acos(1/eps)/n) when
// the ripple is 3.01 dB or more (the dips inside the band pass below half
// power and are not the edge), cosh(acosh(1/eps)/n) below that; even
// orders, which start at -ripple at DC, included.
TEST(ResponseReadout, HalfPowerIsTheBandEdgeForEveryRipple) {
  struct Case {
    FilterOrder order;
    float ripple_db;
  };
  const Case cases[] = {{5, 6.0f}, {13, 10.0f}, {12, 10.0f}, {4, 6.0f}, {7, 3.5f},
                        {3, 0.5f}, {8, 2.0f},   {13, 3.0f},  {2, 20.0f}};
  for (const Case& c : cases) {
    for (LadderForm form : {LadderForm::kShuntCapacitorInput, LadderForm::kSeriesInductorInput}) {
      const DesignCase d{FilterFamily::kTchebychev, c.order, c.ripple_db, form, 50.0f, 1e6f};
      ResponseAnalyzer analyzer(DesignNetwork(d));
      const ResponseReadout r = ReadResponse(analyzer, d.fc);
      const double eps = std::sqrt(std::pow(10.0, c.ripple_db / 10.0) - 1.0);
      const double edge = eps >= 1.0 ? std::cos(std::acos(1.0 / eps) / c.order)
                                     : std::cosh(std::acosh(1.0 / eps) / c.order);
      ASSERT_TRUE(r.half_power_hz.has_value()) << Name(d);
      EXPECT_NEAR(*r.half_power_hz, edge * d.fc, kHalfPowerRelative * d.fc) << Name(d);
    }
  }
}

// A logarithmic grid whose points fall on whole decades of its start gives
// them exactly (the decimal value written out), whatever rounding the
// logarithms carry; the points between keep their even steps.
TEST(FrequencyGrid, PointsOnWholeDecadesAreExact) {
  struct Case {
    double from, to;
    int points;
    std::vector<std::pair<int, double>> exact;  // index, value
  };
  const Case cases[] = {
      {1e3, 1e9, 7, {{1, 1e4}, {2, 1e5}, {3, 1e6}, {4, 1e7}, {5, 1e8}}},
      {1e4, 1e8, 9, {{2, 1e5}, {4, 1e6}, {6, 1e7}}},
      {3.0, 3e6, 7, {{1, 30.0}, {2, 300.0}, {3, 3000.0}, {5, 300000.0}}},
      {1e-3, 1e3, 61, {{10, 1e-2}, {20, 0.1}, {30, 1.0}, {50, 100.0}}},
      {7.1e6, 7.1e8, 201, {{100, 7.1e7}}},
      // Powers of ten between ends that are not decades apart.
      {5e4, 2e7, 3, {{1, 1e6}}},
      {4.0, 2.5e5, 3, {{1, 1e3}}},
  };
  for (const Case& c : cases) {
    const std::vector<double> grid =
        FrequencyGrid(c.from, c.to, c.points, FrequencyScale::kLogarithmic);
    for (const auto& [index, value] : c.exact) {
      EXPECT_EQ(grid[static_cast<std::size_t>(index)], value)
          << c.from << " to " << c.to << " point " << index;
    }
  }
  // Between the decades the steps stay even: 10^(1/2) apart.
  const std::vector<double> grid = FrequencyGrid(1e4, 1e8, 9, FrequencyScale::kLogarithmic);
  EXPECT_NEAR(grid[1] / grid[0], std::sqrt(10.0), 1e-12);
  EXPECT_NEAR(grid[3] / grid[2], std::sqrt(10.0), 1e-12);
}

TEST(FrequencyGrid, EndsAreExactAndStepsEven) {
  const std::vector<double> log = FrequencyGrid(1e4, 1e8, 5, FrequencyScale::kLogarithmic);
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log.front(), 1e4);
  EXPECT_EQ(log.back(), 1e8);
  EXPECT_NEAR(log[1], 1e5, 1e-6);
  EXPECT_NEAR(log[2], 1e6, 1e-4);
  const std::vector<double> lin = FrequencyGrid(0.0, 1e3, 11, FrequencyScale::kLinear);
  ASSERT_EQ(lin.size(), 11u);
  EXPECT_DOUBLE_EQ(lin[3], 300.0);
  EXPECT_EQ(lin.back(), 1e3);
  EXPECT_EQ(FrequencyGrid(5.0, 9.0, 1, FrequencyScale::kLogarithmic), std::vector<double>{5.0});
  EXPECT_TRUE(FrequencyGrid(5.0, 9.0, 0, FrequencyScale::kLinear).empty());
}

}  // namespace
}  // namespace zd
