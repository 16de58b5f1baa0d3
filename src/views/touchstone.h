// Touchstone 1.1 files of the two-port between a design's terminations.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "filter/response_analysis.h"

namespace zd {

// "# HZ S RI R <Rs>" and one line a frequency (S11 S21 S12 S22, real and
// imaginary parts); a comment line says when the load differs from the
// source resistance the data are referred to.
std::string RenderTouchstone(const std::string& title, const std::vector<ScatteringPoint>& points,
                             double source_ohms, double load_ohms);

// The same file in parts: the comments and the option line, then the data
// lines of consecutive points, a block at a time.
std::string TouchstoneHead(const std::string& title, double source_ohms, double load_ohms);
void AppendTouchstoneLines(std::string& out, std::span<const ScatteringPoint> points);

}  // namespace zd
