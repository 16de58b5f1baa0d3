// What a call throws, for the tests of the file and device layers: the
// numbered error, or nothing when the call succeeds.
#pragma once

#include <functional>
#include <optional>

#include "platform/runtime_error.h"

namespace zd::testing {

// The error a call throws; nullopt when it succeeds.
inline std::optional<RuntimeError> ThrownError(const std::function<void()>& call) {
  try {
    call();
  } catch (const RuntimeError& error) {
    return error;
  }
  return std::nullopt;
}

// The number of the error a call throws, none when it succeeds.
inline std::optional<ErrorNumber> ErrorOf(const std::function<void()>& call) {
  const std::optional<RuntimeError> error = ThrownError(call);
  if (!error) return std::nullopt;
  return error->Number();
}

}  // namespace zd::testing
