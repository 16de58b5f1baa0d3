// The points a drawing of a response needs, picked from a stream of them:
// a million points drawn in 75 columns (or at the SVG's resolution) look
// the same as the few that matter in each column, and those are all that
// is kept.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "views/response_text_formats.h"

namespace zd {

// A drawing's column of a frequency; the points must come in increasing
// frequency, so that the columns do not decrease.
using ColumnOf = std::function<std::int64_t(double frequency_hz)>;

// Of each run of points in the same column whose curves (the gain, the
// return loss and the nominal gain) are each finite or not the same way,
// the first and the last point and those where a curve is lowest or
// highest are kept, in order. A drawing that shows a column by the range
// of the values in it, joined to the columns beside it from its ends
// (the plot's cells; the SVG's polylines, whose points of one printed x
// make one vertical stroke), is the same drawn from the points kept.
struct DrawnPoints {
  ColumnOf column_of;
  bool with_nominal = false;
  std::vector<ResponsePoint> points;
  std::vector<ResponsePoint> nominal;

  // The run not yet closed.
  struct Candidate {
    std::size_t index = 0;
    ResponsePoint point;
    ResponsePoint nominal;
  };
  static constexpr std::size_t kCurves = 3;
  bool open = false;
  std::int64_t column = 0;
  unsigned classes = 0;
  std::size_t next_index = 0;
  std::size_t first_index = 0;
  Candidate last;
  std::array<Candidate, kCurves> lowest;
  std::array<Candidate, kCurves> highest;
};

DrawnPoints StartDrawnPoints(ColumnOf column_of, bool with_nominal);
void AddDrawnPoints(DrawnPoints& drawn, const PointBlock& block);
// Closes the last run; the points kept are then in drawn.points (and
// drawn.nominal).
void FinishDrawnPoints(DrawnPoints& drawn);

}  // namespace zd
