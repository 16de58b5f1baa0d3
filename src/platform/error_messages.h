// The standard message of each numbered run-time error, shared by the
// interactive error report and the command line's file errors.
#pragma once

#include <string_view>

#include "platform/runtime_error.h"

namespace zd {

// "Disk full" for a full disk and so on; "Unprintable error" for a number
// without a message.
std::string_view StandardErrorMessage(ErrorNumber number);

}  // namespace zd
