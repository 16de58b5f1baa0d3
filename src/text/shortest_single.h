// The shortest decimal text that reads back as the same single: how the
// command line names its accepted ranges and writes its CSV values.
#pragma once

#include <string>

namespace zd {

std::string ShortestSingleText(float value);

}  // namespace zd
