// Values compared as the program's listings and tables show them.
#pragma once

#include <cstdio>
#include <string>

namespace zd::testing {

// A value rounded to seven significant digits, in the form "1.234568e+00".
inline std::string Sig7(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6e", v);
  return text;
}

}  // namespace zd::testing
