// Touchstone 1.1 files of the two-port between a design's terminations.
#pragma once

#include <string>
#include <vector>

#include "filter/response_analysis.h"

namespace zd {

// "# HZ S RI R <Rs>" and one line a frequency (S11 S21 S12 S22, real and
// imaginary parts); a comment line says when the load differs from the
// source resistance the data are referred to.
std::string RenderTouchstone(const std::string& title, const std::vector<ScatteringPoint>& points,
                             double source_ohms, double load_ohms);

}  // namespace zd
