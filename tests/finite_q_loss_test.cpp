// The loss that finite Q adds at DC against Cohn's estimate for a ladder
// matched at DC, 4.343 sum(g_k / Q_k) dB: Butterworth and odd-order
// Tchebychev designs, equal and unequal Q of the two kinds. (An even-order
// Tchebychev ladder is mismatched at DC by its ripple, which the estimate
// leaves out.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "filter/denormalized_ladder.h"
#include "filter/realised_ladder.h"
#include "filter/response_analysis.h"
#include "filter/response_readout.h"
#include "support/prototype_tables.h"

namespace zd {
namespace {

using testing::ButterworthTable;
using testing::TchebychevTable;

constexpr double kNepersToDb = 4.343;

double DcGainDb(const Network& network, double fc) {
  ResponseAnalyzer analyzer(network);
  return analyzer.At(DcStandInHz(fc)).gain_db;
}

TEST(FiniteQ, DcLossAgreesWithCohnsEstimate) {
  struct Family {
    bool tchebychev;
    float ripple;
  };
  const float fc = 7.3e6f;
  double worst = 0.0;
  for (const Family& family :
       {Family{false, 0}, Family{true, 0.1f}, Family{true, 0.5f}, Family{true, 1.0f}}) {
    for (FilterOrder n : {1, 3, 5, 7, 9, 13}) {
      const PrototypeTable g =
          family.tchebychev ? TchebychevTable(n, family.ripple) : ButterworthTable(n);
      ElementTable e{};
      DenormalizeLadder(50.0f, fc, n, g, e);
      for (LadderForm form : {LadderForm::kShuntCapacitorInput, LadderForm::kSeriesInductorInput}) {
        for (auto [ql, qc] :
             {std::pair{100.0f, 100.0f}, std::pair{60.0f, 400.0f}, std::pair{250.0f, 1000.0f}}) {
          SCOPED_TRACE((family.tchebychev ? "Tchebychev " + std::to_string(family.ripple)
                                          : std::string("Butterworth")) +
                       " n = " + std::to_string(n) + ", QL " + std::to_string(ql) + ", QC " +
                       std::to_string(qc));
          const RealisedLadder nominal = RealiseLadder(e, n, form, fc, {});
          const RealisedLadder lossy =
              RealiseLadder(e, n, form, fc, {.inductor_q = ql, .capacitor_q = qc});
          double estimate = 0;
          for (int k = 1; k <= n; ++k) {
            estimate += g[k] / (lossy.rows[k].kind == ElementKind::kInductor ? ql : qc);
          }
          estimate *= kNepersToDb;
          const double loss = DcGainDb(BuildRealisedNetwork(nominal), fc) -
                              DcGainDb(BuildRealisedNetwork(lossy), fc);
          EXPECT_NEAR(loss, estimate, 0.1 * estimate);
          worst = std::max(worst, std::abs(loss - estimate) / estimate);
        }
      }
    }
  }
  RecordProperty("worst_relative_difference", std::to_string(worst));
}

}  // namespace
}  // namespace zd
