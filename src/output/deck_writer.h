// The PSpice deck of a finished design: title and comment lines, one element
// line per ladder position of the chosen form, the current source and the
// analysis cards, written to a ".CIR" file or to the cleared screen.
#pragma once

#include <string_view>

#include "output/netlist_labels.h"
#include "synthesis/design_data.h"

namespace zd {

struct Session;
class TextTarget;

// Asks for the file name on the prompt row and writes the deck of kind "b" or
// "t" in topology "c" or "l" to "<name>.CIR", or to the screen from row 1 for
// an empty or blank name. Any other kind or topology leaves the file (or the
// cleared screen) empty. The open, every line and the close are steps of a
// guarded stretch: a failed step goes to the run-time error handler and is
// run again. Reads the labels, which BuildNetlistLabels must have filled for
// the same order, the element table and the ripple; sets DeckFileName.
void SaveNetlistDeck(Session& session, std::string_view kind, std::string_view topology,
                     FilterOrder n, float rs, float fc);

// The title line, the two comment lines, the element lines of rows 0..n+1
// and the end comment, from row 1, column 1 of the screen. The ripple is
// shown for kind "t" only. Writes nothing for a kind or topology it does not
// know.
void WriteDeckBody(Session& session, TextTarget& channel, std::string_view kind,
                   std::string_view topology, FilterOrder n, const NetlistLabels& labels,
                   const ElementTable& elements, float ripple);

// The current source, the AC, transient and probe cards and ".END", derived
// from the source resistance rs and the cutoff frequency fc.
void WriteAnalysisCards(Session& session, TextTarget& channel, float rs, float fc, FilterOrder n,
                        std::string_view topology);

}  // namespace zd
