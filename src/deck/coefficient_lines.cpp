// The coefficient lines in free format.
#include "deck/coefficient_lines.h"

#include "text/text_writer.h"

namespace zd {

void WriteCoefficientHeading(TextTarget& target, const CoefficientDesign& design) {
  WriteText(target, design.family == FilterFamily::kButterworth
                        ? "NORMALIZED BUTTERWORTH COEFFICIENTS: ORDER = "
                        : "NORMALIZED TCHEBYCHEV COEFFICIENTS: ORDER = ");
  WriteNumber(target, static_cast<int>(design.order));
  EndLine(target);
}

void WriteCoefficientRows(TextTarget& target, const CoefficientDesign& design) {
  const PrototypeTable& g = *design.prototype;
  if (design.family == FilterFamily::kTchebychev) {
    WriteText(target, "Peak Ripple = ");
    WriteNumber(target, design.passband_ripple);
    WriteText(target, "dB");
    WriteText(target, ", Rload = ");
    WriteNumber(target, g[design.order + 1]);
    EndLine(target);
  }
  for (int k = 0; k <= design.order + 1; ++k) {
    WriteText(target, "g");
    WriteNumber(target, k);
    WriteText(target, " = ");
    WriteNumber(target, g[k]);
    EndLine(target);
  }
}

}  // namespace zd
