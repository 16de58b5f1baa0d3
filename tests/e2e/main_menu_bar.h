// The bottom row of the main screen, the sign every end-to-end test waits
// for before it types.
#pragma once

#include <string>

namespace zd::e2e {

inline const std::string kMenuBar =
    " About_ZANDRIFT   Tech_Note    Butterworth    Tchebychev    Load_File    Quit";

}  // namespace zd::e2e
