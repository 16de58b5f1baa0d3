// Element values as SPICE reads them: a decimal number with an optional
// exponent, an optional scale suffix (f p n u m k meg g t, any case), then
// unit letters that are ignored ("10uF", "4.7kOhm", "1MEG").
#pragma once

#include <optional>
#include <string_view>

namespace zd {

// The value, or none when the text does not start with a number or has
// anything but letters after it.
std::optional<double> ParseSpiceValue(std::string_view text);

}  // namespace zd
