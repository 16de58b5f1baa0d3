// The outputs of an accepted response request, analysed and written a
// block of points at a time, so that the memory they take does not grow
// with the number of points: the SVG and Touchstone files when asked for,
// then standard output in the request's format.
#pragma once

#include <string_view>

#include "cli/command_context.h"
#include "cli/response_request.h"

namespace zd {

// How the refusals name the output of the rows, readout or plot: its -o, or
// the text that goes to standard output unnamed.
std::string_view ResponseTextOption(bool named_by_output_option);

// All of the request's outputs or none (DeliverOutputs): the SVG and
// Touchstone files and the text's file are written to their temporaries,
// then standard output, and the files are put in place only then. A
// failure to write is the numbered RuntimeError of DeliverOutputs.
void DeliverResponse(const ResponseRequest& request, CommandContext& context);

}  // namespace zd
