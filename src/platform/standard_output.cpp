// Writing descriptor 1 to the last byte; a failure is the error of a write.
#include "platform/standard_output.h"

#include <unistd.h>

#include <cerrno>

#include "platform/error_numbers.h"

namespace zd {
namespace {

constexpr int kStandardOutputDescriptor = 1;
constexpr std::string_view kStandardOutputName = "-";

}  // namespace

void StandardOutput::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(kStandardOutputDescriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowSystemError(errno, FileOperation::kWrite, kStandardOutputName);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool StandardOutputIsTerminal() { return ::isatty(kStandardOutputDescriptor) == 1; }

}  // namespace zd
