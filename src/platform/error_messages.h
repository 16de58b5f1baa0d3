// The standard message of each numbered run-time error, shared by the
// interactive error report and the command line's file errors.
#pragma once

#include <string_view>

namespace zd {

// "Disk full" for 61 and so on; "Unprintable error" for a number without one.
std::string_view StandardErrorMessage(int number);

}  // namespace zd
