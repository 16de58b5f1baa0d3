// Error numbers in test failures as their numbers rather than as raw bytes.
#pragma once

#include <ostream>

#include "platform/runtime_error.h"

namespace zd {

// Found by GoogleTest through the argument's namespace.
inline void PrintTo(ErrorNumber number, std::ostream* out) { *out << "error " << ToInt(number); }

}  // namespace zd
