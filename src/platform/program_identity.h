// The program's name and version, as the title screen and the command line
// show them.
#pragma once

#include <string_view>

namespace zd {

constexpr std::string_view kProgramName = "zandrift";
constexpr std::string_view kProgramVersion = "1.20";

}  // namespace zd
