// The program's name, version and date, as the title screen, the About box
// and the command line show them. The manual page's .TH line carries the same
// version and date (a build check holds it to them).
#pragma once

#include <string_view>

namespace zd {

constexpr std::string_view kProgramName = "zandrift";
constexpr std::string_view kProgramVersion = "1.20";
constexpr std::string_view kProgramDate = "31-Dec-2026";

}  // namespace zd
