// What a built filter must meet, and how far one response meets it: the
// passband loss at most Ap up to the band's edges, at least As from the
// stopband edge fs on to the end of the sweep, and optionally a least
// return loss in the passband. The passband and the stopband are taken on
// the low-pass prototype's axis (filter_band.h): the passband where the band
// maps a frequency to 1 or less, the stopband where it maps it to fs's
// figure or more, so one fs of a band-pass or band-stop also sets its
// geometric mirror f0^2 / fs on the other side of the centre.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "filter/filter_band.h"
#include "filter/response_analysis.h"

namespace zd {

struct YieldMask {
  double passband_loss_db = 1.0;         // Ap: the most passband loss allowed
  double stopband_hz = 0.0;              // fs
  double stopband_loss_db = 40.0;        // As: the least stopband loss allowed
  std::optional<double> return_loss_db;  // the least passband return loss, when asked for
};

// Why a mask cannot be held against a band, for a command to name.
enum class MaskFault {
  kLimitNotPositive,         // Ap or As not above 0 dB, or the return loss below 0 dB
  kStopbandEdgeNotPositive,  // fs not above 0 Hz (or not finite)
  kStopbandEdgeInPassband,   // fs on the passband's side of its edge
};

// The first fault of the mask for the band, none when it can be used.
std::optional<MaskFault> FindMaskFault(const FilterBand& band, const YieldMask& mask);

// Where a frequency of the sweep lies.
struct MaskFrequency {
  double hz = 0.0;
  bool passband = false;
  bool stopband = false;
  bool stopband_edge = false;  // fs itself, or its mirror
};

// The sweep's frequencies as the mask sees them. The edges themselves (fc or
// f1 and f2, fs and its mirror) are added where they lie inside the sweep
// and are not among its points already, so that a figure at an edge does
// not depend on the number of points; `grid_index` gives the sweep's points
// in the result, in their order.
struct MaskSweep {
  std::vector<MaskFrequency> frequencies;  // ascending
  std::vector<std::size_t> grid_index;
};

MaskSweep BuildMaskSweep(const FilterBand& band, const YieldMask& mask,
                         const std::vector<double>& grid_hz);

// Every frequency of the sweep placed by the band and the mask, nothing added.
std::vector<MaskFrequency> PlaceFrequencies(const FilterBand& band, const YieldMask& mask,
                                            const std::vector<double>& frequencies_hz);

inline constexpr std::size_t kNoPoint = static_cast<std::size_t>(-1);

// The points of the sweep where each figure is found (kNoPoint for none):
// a figure moves with the response at its point.
struct MaskExtremes {
  std::size_t most_passband_loss = kNoPoint;
  std::size_t least_passband_loss = kNoPoint;
  std::size_t least_edge_loss = kNoPoint;
  std::size_t least_stopband_loss = kNoPoint;
  std::size_t least_return_loss = kNoPoint;
};

// Which limit the margin is taken from.
enum class MarginTerm { kNone, kPassbandLoss, kStopbandLoss, kReturnLoss };

// One response's figures against the mask, all in dB. With no point in a
// region its figures are NaN and do not fail.
struct MaskFigures {
  double worst_passband_loss_db = 0.0;    // the largest loss in the passband
  double passband_ripple_db = 0.0;        // largest minus least passband loss
  double loss_at_stopband_edge_db = 0.0;  // the least of the loss at fs (and its mirror)
  double least_stopband_loss_db = 0.0;    // from fs to the end of the sweep
  double least_return_loss_db = 0.0;      // in the passband
  // The least of Ap - worst passband loss, least stopband loss - As and,
  // when asked for, least return loss - the limit: the response meets the
  // mask when it is 0 or more. A point that cannot be analysed fails.
  double margin_db = 0.0;
  bool passes = false;
  MaskExtremes at;
  MarginTerm margin_term = MarginTerm::kNone;
};

// The figures of the gains and return losses at the frequencies of the sweep
// (gain_db[i] and return_loss_db[i] at frequencies[i]).
MaskFigures EvaluateMask(const YieldMask& mask, const std::vector<MaskFrequency>& frequencies,
                         const std::vector<double>& gain_db,
                         const std::vector<double>& return_loss_db);

// The mask figures in one list, in the order of MaskFigureName.
enum class MaskFigure {
  kWorstPassbandLoss,
  kPassbandRipple,
  kLossAtStopbandEdge,
  kLeastStopbandLoss,
  kLeastReturnLoss,
  kMargin,
};
inline constexpr int kMaskFigureCount = 6;

double FigureValue(const MaskFigures& figures, MaskFigure which);
const char* MaskFigureName(MaskFigure which);

}  // namespace zd
