// Text put into the SVG and HTML the views write: the characters XML gives
// a meaning escaped, and those it does not allow in text left out.
#pragma once

#include <string>
#include <string_view>

namespace zd {

// &, <, > and " as entities; control characters other than tab dropped
// (XML 1.0 allows none of them in text).
std::string XmlEscaped(std::string_view text);

}  // namespace zd
