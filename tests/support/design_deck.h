// The deck the program saves for a design, as text.
#pragma once

#include <string>

#include "deck/deck_writer.h"
#include "deck/netlist_labels_builder.h"
#include "support/design_network.h"
#include "support/string_target.h"

namespace zd::testing {

inline std::string DesignDeckText(const DesignCase& d) {
  const ElementTable e = DesignElements(d);
  NetlistLabels labels;
  BuildNetlistLabels(d.order, labels);
  StringTarget target;
  WriteDeck(target, {d.family, d.form, d.order, d.rs, d.fc, d.ripple_db, &labels, &e});
  return target.text;
}

}  // namespace zd::testing
