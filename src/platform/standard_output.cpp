// Writing descriptor 1 to the last byte; a failure is the error of a write.
// What the terminal and the locale say about showing text there.
#include "platform/standard_output.h"

#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>

#include "platform/error_numbers.h"

namespace zd {
namespace {

constexpr int kStandardOutputDescriptor = 1;
constexpr std::string_view kStandardOutputName = "-";
constexpr const char* kUtf8CodeSet = "UTF-8";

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

int StandardOutputColumns() {
  winsize size{};
  if (::ioctl(kStandardOutputDescriptor, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
}

bool LocaleCharacterSetIsUtf8() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string previous = current != nullptr ? current : "C";
  if (std::setlocale(LC_CTYPE, "") == nullptr) return false;
  const bool utf8 = std::strcmp(nl_langinfo(CODESET), kUtf8CodeSet) == 0;
  std::setlocale(LC_CTYPE, previous.c_str());
  return utf8;
}

}  // namespace zd
