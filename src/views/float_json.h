// JSON whose numbers are singles: every value of a design is a stored single,
// and a float number type prints the shortest text that reads back as it.
// Members keep the order they were written in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zd {

using FloatJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                       std::int64_t, std::uint64_t, float>;

}  // namespace zd
