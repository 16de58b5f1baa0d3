// A refused command line: the one line that says which option, which value
// and what would be accepted. Thrown before anything is written.
#pragma once

#include <stdexcept>
#include <string>

namespace zd {

class Refusal : public std::runtime_error {
 public:
  explicit Refusal(const std::string& line) : std::runtime_error(line) {}
};

}  // namespace zd
