// The readout of a response as every view prints it under its plot or
// table: the plain readout, or, for a design built from standard values or
// parts of finite Q, the nominal and the realised circuit side by side with
// the change, in four lines of at most 80 columns.
#pragma once

#include <string>
#include <vector>

#include "views/response_report.h"

namespace zd {

std::vector<std::string> ReportReadoutLines(const ResponseReport& report);

}  // namespace zd
