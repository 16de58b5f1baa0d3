// The design that the design and part options ask for, computed as the
// dialogue computes it, and the request of `zandrift design`: that design,
// its format and where it goes.
#pragma once

#include <optional>
#include <string>

#include "cli/command_context.h"
#include "cli/design_options.h"
#include "cli/option_values.h"
#include "views/design.h"
#include "views/part_value_text.h"

namespace zd {

// Needs --family and --fc among the options. Checks the options in the order
// the dialogue asks for the values and computes the prototype, the element
// table of both forms, the deck's labels and both realised forms. Throws a
// Refusal naming the first option that is refused, its text and what would
// be accepted.
Design PrepareDesign(const DesignOptions& options, const PartOptions& parts);

// The options of `zandrift design`.
struct DesignCommandOptions {
  DesignOptions design;
  PartOptions parts;
  std::optional<std::string> format;  // default: table, or deck with --output
  std::optional<std::string> output;  // default: standard output
  // The SVG schematic's file, written beside the output.
  std::optional<std::string> schematic;
  bool ascii = false;  // the terminal drawing in ASCII
};

struct DesignRequest {
  Design design;
  DesignFormat format = DesignFormat::kTable;
  std::string output{kStandardOutputName};
  std::optional<std::string> svg_schematic;
  SchematicCharset charset = SchematicCharset::kUnicode;
};

// ascii_only: the user's character set has room for ASCII only.
DesignRequest PrepareDesignRequest(const DesignCommandOptions& options, bool ascii_only = false);

}  // namespace zd
