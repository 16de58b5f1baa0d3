// Writes the golden table of stored prototype coefficients
// (prototype_bits.txt beside this file) from the program's own computation.
// Run it only when a change of the stored bits is intended, and read the diff:
//   cmake --build build --target zandrift_prototype_bits
//   build/tests/zandrift_prototype_bits > tests/data/prototype_bits.txt
// The test that reads the table also checks it against closed forms.
#include <cstdio>

#include "filter/butterworth_prototype.h"
#include "filter/tchebychev_prototype.h"

namespace {

// The ripples of the table, in dB, as the user types them.
constexpr const char* kRipples[] = {"0.01", "0.1", "0.5", "1", "3"};

void WriteRow(const char* family, const char* ripple, zd::FilterOrder n,
              const zd::PrototypeTable& g) {
  std::printf("%s %s %d", family, ripple, static_cast<int>(n));
  // %a of a single widened to double is exact and reads back exactly.
  for (int k = 0; k <= n + 1; ++k) std::printf(" %a", static_cast<double>(g[k]));
  std::printf("\n");
}

}  // namespace

int main() {
  std::printf(
      "# The stored single-precision prototype coefficients g(0) .. g(n+1), as\n"
      "# C hex floats. Columns: family, ripple in dB (- for Butterworth), order,\n"
      "# then the coefficients. Written by write_prototype_bits.cpp.\n");
  for (zd::FilterOrder n = zd::kMinimumOrder; n <= zd::kMaximumOrder; ++n) {
    zd::PrototypeTable g{};
    zd::ComputeButterworthPrototype(n, g);
    WriteRow("butterworth", "-", n, g);
  }
  for (const char* ripple : kRipples) {
    float ripple_db = 0.0f;
    std::sscanf(ripple, "%f", &ripple_db);
    for (zd::FilterOrder n = zd::kMinimumOrder; n <= zd::kMaximumOrder; ++n) {
      zd::PrototypeTable g{};
      zd::TchebychevScratch scratch{};
      zd::ComputeTchebychevPrototype(n, g, ripple_db, scratch);
      WriteRow("tchebychev", ripple, n, g);
    }
  }
  return 0;
}
