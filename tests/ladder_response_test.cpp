// The chain analysis of ladders of every band against the closed forms of
// their families: the gain and match at the prototype frequency the band maps
// each frequency onto, and the group delay from the prototype's poles and
// from the slope of the nodal analysis's phase.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "filter/frequency_grid.h"
#include "filter/ladder_analysis.h"
#include "filter/ladder_design.h"
#include "filter/realised_model_ladder.h"
#include "filter/response_analysis.h"
#include "support/family_loss.h"

namespace zd {
namespace {

using enum BandKind;

constexpr double kGainToleranceDb = 0.001;
constexpr double kReturnLossToleranceDb = 0.001;
// Above this the match is a difference of nearly equal numbers and the
// closed form itself loses the digits.
constexpr double kLargestReturnLossCheckedDb = 60.0;
constexpr double kDelayRelative = 1e-8;
// Deeper down the nodal solve loses digits of its own.
constexpr double kDeepestNodalGainDb = -200.0;
constexpr int kPoints = 300;  // even: no point falls on the centre of a band
constexpr double kHalfSpanDecades = 1.5;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct BandCase {
  std::string name;
  FilterBand band;
};

std::vector<BandCase> Bands() {
  return {
      {"high-pass 1 MHz", HighPassBand(1e6)},
      {"band-pass 1..2 MHz", BandFromEdges(kBandPass, 1e6, 2e6)},
      {"band-pass 14.2 MHz 500 kHz", BandFromCentre(kBandPass, 14.2e6, 500e3)},
      {"band-stop 3..30 kHz", BandFromEdges(kBandStop, 3e3, 30e3)},
      {"band-stop 10.7 MHz 300 kHz", BandFromCentre(kBandStop, 10.7e6, 300e3)},
  };
}

std::vector<LadderDesign> Designs(const FilterBand& band) {
  std::vector<LadderDesign> designs;
  const double resistances[] = {50.0, 75.0, 600.0};
  for (LadderForm form : {LadderForm::kShuntCapacitorInput, LadderForm::kSeriesInductorInput}) {
    for (FilterOrder n = kMinimumOrder; n <= kMaximumOrder; ++n) {
      designs.push_back({FilterFamily::kButterworth, n, 0.0, form, resistances[n % 3], band});
      for (double ripple : {0.01, 0.1, 0.5, 1.0, 3.0}) {
        designs.push_back(
            {FilterFamily::kTchebychev, n, ripple, form, resistances[(n + 1) % 3], band});
      }
    }
  }
  return designs;
}

std::string Name(const BandCase& b, const LadderDesign& d) {
  return b.name + (d.family == FilterFamily::kButterworth ? " Butterworth" : " Tchebychev") +
         " n=" + std::to_string(d.order) + " ripple=" + std::to_string(d.ripple_db) +
         (d.form == LadderForm::kShuntCapacitorInput ? " shunt-first" : " series-first");
}

// The prototype frequency of f, worked out from the band's edges as the
// textbook writes the transforms: high-pass fc / f, band-pass
// (f^2 - f0^2) / (f bw), band-stop its reciprocal.
double MappedFrequency(const FilterBand& band, double f) {
  if (band.kind == kHighPass) return band.cutoff_hz / f;
  const double f0_squared = band.lower_hz * band.upper_hz;
  const double bw = band.upper_hz - band.lower_hz;
  const double w = std::abs((f * f - f0_squared) / (f * bw));
  return band.kind == kBandPass ? w : 1.0 / w;
}

// dW/dw of the transform, positive: the factor from the prototype's
// normalised delay to the band's delay in seconds.
double MappedSlope(const FilterBand& band, double f) {
  const double w = kTwoPi * f;
  if (band.kind == kHighPass) return kTwoPi * band.cutoff_hz / (w * w);
  const double w0_squared = kTwoPi * kTwoPi * band.lower_hz * band.upper_hz;
  const double b = kTwoPi * (band.upper_hz - band.lower_hz);
  if (band.kind == kBandPass) return (w * w + w0_squared) / (w * w * b);
  const double d = w0_squared - w * w;
  return b * (w0_squared + w * w) / (d * d);
}

double IdealLossDb(const LadderDesign& d, double w) {
  if (d.family == FilterFamily::kButterworth) return testing::ButterworthLossDb(d.order, w);
  return testing::TchebychevLossDb(d.order, d.ripple_db, w);
}

// The normalised delay of the prototype's poles at W (even in W): each
// pole p adds -Re(p) / |j W - p|^2; the Butterworth poles lie on the unit
// circle, the Tchebychev ones on the ellipse of sinh(a) and cosh(a).
double IdealNormalisedDelay(const LadderDesign& d, double w) {
  const int n = d.order;
  const bool butterworth = d.family == FilterFamily::kButterworth;
  const double a =
      butterworth ? 0.0
                  : std::asinh(1.0 / std::sqrt(testing::RippleEpsilonSquared(d.ripple_db))) / n;
  double tau = 0.0;
  for (int k = 1; k <= n; ++k) {
    const double theta = (2 * k - 1) * std::numbers::pi / (2 * n);
    const std::complex<double> p =
        butterworth
            ? std::complex<double>(-std::sin(theta), std::cos(theta))
            : std::complex<double>(-std::sinh(a) * std::sin(theta), std::cosh(a) * std::cos(theta));
    tau += -p.real() / std::norm(std::complex<double>(0.0, w) - p);
  }
  return tau;
}

std::vector<double> GridAround(const FilterBand& band) {
  const double centre = BandCentreHz(band);
  const double span = std::pow(10.0, kHalfSpanDecades);
  return FrequencyGrid(centre / span, centre * span, kPoints, FrequencyScale::kLogarithmic);
}

TEST(LadderResponse, EveryBandFollowsItsFamilyAtTheMappedFrequency) {
  for (const BandCase& b : Bands()) {
    const std::vector<double> grid = GridAround(b.band);
    for (const LadderDesign& d : Designs(b.band)) {
      const Ladder ladder = DesignLadder(d);
      const std::vector<ResponsePoint> points = AnalyzeLadder(ladder, grid);
      double worst_gain = 0.0, worst_match = 0.0;
      for (const ResponsePoint& p : points) {
        const double loss = IdealLossDb(d, MappedFrequency(b.band, p.frequency_hz));
        worst_gain = std::max(worst_gain, std::abs(p.gain_db + loss));
        // A lossless two-port reflects what it does not pass: |S11|^2 = 1 - |S21|^2.
        const double ideal_match = -10.0 * std::log10(-std::expm1(-loss * std::log(10.0) / 10.0));
        if (ideal_match < kLargestReturnLossCheckedDb) {
          worst_match = std::max(worst_match, std::abs(p.return_loss_db - ideal_match));
        }
      }
      EXPECT_LT(worst_gain, kGainToleranceDb) << Name(b, d);
      EXPECT_LT(worst_match, kReturnLossToleranceDb) << Name(b, d);
    }
  }
}

TEST(LadderResponse, GroupDelayIsThatOfThePrototypesPolesMapped) {
  for (const BandCase& b : Bands()) {
    const std::vector<double> grid = GridAround(b.band);
    for (const LadderDesign& d : Designs(b.band)) {
      const std::vector<ResponsePoint> points = AnalyzeLadder(DesignLadder(d), grid);
      double worst = 0.0;
      for (const ResponsePoint& p : points) {
        const double f = p.frequency_hz;
        const double ideal =
            IdealNormalisedDelay(d, MappedFrequency(b.band, f)) * MappedSlope(b.band, f);
        worst = std::max(worst, std::abs(p.group_delay_s - ideal) / ideal);
      }
      EXPECT_LT(worst, kDelayRelative) << Name(b, d);
    }
  }
}

// The nodal analysis of the ladder's network knows nothing of the arms; the
// slope of its phase by central differences is the delay the chain's exact
// derivative must give, lossy parts included.
TEST(LadderResponse, GroupDelayIsTheSlopeOfTheNodalPhase) {
  constexpr double kStep = 1e-6;  // relative frequency step of the difference
  constexpr double kSlopeRelative = 1e-5;
  // What the rounding of the two phases can make of the difference.
  constexpr double kPhaseRoundingRadians = 1e-12;
  PartChoice lossy;
  lossy.inductor_q = 80.0f;
  lossy.capacitor_q = 300.0f;
  for (const BandCase& b : Bands()) {
    for (FilterOrder n : {1, 4, 9}) {
      for (LadderForm form : {LadderForm::kShuntCapacitorInput, LadderForm::kSeriesInductorInput}) {
        const LadderDesign d{FilterFamily::kTchebychev, n, 0.5, form, 50.0, b.band};
        for (const Ladder& ladder :
             {DesignLadder(d),
              RealiseModelLadder(DesignLadder(d), lossy, ReferenceFrequencyHz(b.band))}) {
          ResponseAnalyzer nodal(BuildModelNetwork(ladder));
          for (double f : FrequencyGrid(BandCentreHz(b.band) / 3.0, BandCentreHz(b.band) * 3.0, 40,
                                        FrequencyScale::kLogarithmic)) {
            const double h = f * kStep;
            if (nodal.At(f, GroupDelay::kSkipped).gain_db < kDeepestNodalGainDb) continue;
            const double above = nodal.At(f + h, GroupDelay::kSkipped).phase_deg;
            const double below = nodal.At(f - h, GroupDelay::kSkipped).phase_deg;
            const double turn = std::remainder(above - below, 360.0);
            const double slope = -turn * std::numbers::pi / 180.0 / (kTwoPi * 2.0 * h);
            const double exact = AnalyzeLadderAt(ladder, f).group_delay_s;
            EXPECT_NEAR(
                exact, slope,
                kSlopeRelative * std::abs(slope) + kPhaseRoundingRadians / (kTwoPi * 2.0 * h))
                << b.name << " n=" << n << " at " << f;
          }
        }
      }
    }
  }
}

// Gain, match and phase of the chain are those of the nodal analysis of the
// same network, with and without the losses of real parts.
TEST(LadderResponse, AgreesWithTheNodalAnalysisOfItsNetwork) {
  PartChoice parts;
  parts.capacitor_series = ESeries::kE12;
  parts.inductor_series = ESeries::kE24;
  parts.inductor_q = 50.0f;
  parts.capacitor_q = 200.0f;
  std::vector<BandCase> bands = Bands();
  bands.push_back({"low-pass 1 MHz", LowPassBand(1e6)});
  for (const BandCase& b : bands) {
    for (FilterOrder n : {2, 7, 13}) {
      for (LadderForm form : {LadderForm::kShuntCapacitorInput, LadderForm::kSeriesInductorInput}) {
        const LadderDesign d{FilterFamily::kButterworth, n, 0.0, form, 75.0, b.band};
        for (const Ladder& ladder :
             {DesignLadder(d),
              RealiseModelLadder(DesignLadder(d), parts, ReferenceFrequencyHz(b.band))}) {
          const std::vector<double> grid =
              FrequencyGrid(BandCentreHz(b.band) / 10.0, BandCentreHz(b.band) * 10.0, 61,
                            FrequencyScale::kLogarithmic);
          const std::vector<ResponsePoint> ours = AnalyzeLadder(ladder, grid);
          const std::vector<ResponsePoint> nodal = AnalyzeResponse(BuildModelNetwork(ladder), grid);
          for (std::size_t i = 0; i < grid.size(); ++i) {
            const std::string at =
                b.name + " n=" + std::to_string(n) + " at " + std::to_string(grid[i]);
            // The nodal solve of a deep stopband loses digits of its own.
            if (nodal[i].gain_db > kDeepestNodalGainDb) {
              EXPECT_NEAR(ours[i].gain_db, nodal[i].gain_db, 1e-6) << at;
              EXPECT_NEAR(std::remainder(ours[i].phase_deg - nodal[i].phase_deg, 360.0), 0.0, 1e-6)
                  << at;
            }
            if (nodal[i].return_loss_db < kLargestReturnLossCheckedDb) {
              EXPECT_NEAR(ours[i].return_loss_db, nodal[i].return_loss_db, 1e-6) << at;
            }
          }
        }
      }
    }
  }
}

// Far below a high-pass's cutoff each arm multiplies the chain's voltage
// and current by the stopband's whole ratio: their product leaves the range
// of a double long before the source. The rescaled chain still gives the
// closed form's thousands of decibels.
TEST(LadderResponse, DeepStopbandBeyondTheRangeOfADouble) {
  const FilterBand band = HighPassBand(1e6);
  for (LadderForm form : {LadderForm::kShuntCapacitorInput, LadderForm::kSeriesInductorInput}) {
    const LadderDesign d{FilterFamily::kButterworth, 13, 0.0, form, 50.0, band};
    const double f = 1e-24;
    const ResponsePoint p = AnalyzeLadderAt(DesignLadder(d), f);
    // 10 log10(1 + W^2n) with W^2n itself beyond the range of a double.
    const double loss = 20.0 * d.order * std::log10(MappedFrequency(band, f));
    ASSERT_GT(loss, 6200.0);
    EXPECT_NEAR(p.gain_db, -loss, kGainToleranceDb);
    EXPECT_NEAR(p.group_delay_s,
                IdealNormalisedDelay(d, MappedFrequency(band, f)) * MappedSlope(band, f),
                kDelayRelative * p.group_delay_s);
  }
}

// A lossless series LC across the line resonant exactly at the point (1 H,
// 1 F at 1 rad/s, which 2 pi times the frequency gives exactly) shorts the
// line: the load gets nothing and the source sees all of its power come
// back. The point is a finite, deep notch, not numbers left undefined.
TEST(LadderResponse, AResonanceHitExactlyIsADeepNotch) {
  Ladder ladder;
  ladder.arms = {{ArmPlacement::kShunt,
                  ArmShape::kSeriesLC,
                  {MakeLadderElement(ElementKind::kInductor, 1.0, 1, ArmPart::kSeriesResonator),
                   MakeLadderElement(ElementKind::kCapacitor, 1.0, 1, ArmPart::kSeriesResonator)}}};
  NameLadderElements(ladder);
  const double f = 1.0 / kTwoPi;
  ASSERT_EQ(kTwoPi * f, 1.0);
  const ResponsePoint p = AnalyzeLadderAt(ladder, f);
  EXPECT_LT(p.gain_db, -250.0);
  EXPECT_NEAR(p.return_loss_db, 0.0, 1e-9);
  EXPECT_TRUE(std::isfinite(p.phase_deg));
  EXPECT_TRUE(std::isfinite(p.group_delay_s));
}

}  // namespace
}  // namespace zd
