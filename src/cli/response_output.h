// The outputs of an accepted response request, analysed and written a
// block of points at a time, so that the memory they take does not grow
// with the number of points: the SVG and Touchstone files when asked for,
// then standard output in the request's format.
#pragma once

#include "cli/command_context.h"
#include "cli/response_request.h"

namespace zd {

// A failure to write is the numbered RuntimeError of DeliverOutput. The
// files are each put in place whole before standard output is written.
void DeliverResponse(const ResponseRequest& request, CommandContext& context);

}  // namespace zd
