// The table of standard error messages.
#include "platform/error_messages.h"

#include <array>

namespace zd {
namespace {

struct StandardMessage {
  ErrorNumber number;
  std::string_view text;
};

constexpr auto kStandardMessages = std::to_array<StandardMessage>({
    {ErrorNumber::kOutOfMemory, "Out of memory"},
    {ErrorNumber::kDeviceTimeout, "Device timeout"},
    {ErrorNumber::kDeviceFault, "Device fault"},
    {ErrorNumber::kOutOfPaper, "Out of paper"},
    {ErrorNumber::kBadFileNameOrNumber, "Bad file name or number"},
    {ErrorNumber::kFileNotFound, "File not found"},
    {ErrorNumber::kBadFileMode, "Bad file mode"},
    {ErrorNumber::kFileAlreadyOpen, "File already open"},
    {ErrorNumber::kDeviceIoError, "Device I/O error"},
    {ErrorNumber::kDiskFull, "Disk full"},
    {ErrorNumber::kInputPastEndOfFile, "Input past end of file"},
    {ErrorNumber::kBadFileName, "Bad file name"},
    {ErrorNumber::kTooManyFiles, "Too many files"},
    {ErrorNumber::kDeviceUnavailable, "Device unavailable"},
    {ErrorNumber::kPermissionDenied, "Permission denied"},
    {ErrorNumber::kDiskNotReady, "Disk not ready"},
    {ErrorNumber::kDiskMediaError, "Disk-media error"},
    {ErrorNumber::kPathFileAccessError, "Path/File access error"},
    {ErrorNumber::kPathNotFound, "Path not found"},
});

}  // namespace

std::string_view StandardErrorMessage(ErrorNumber number) {
  for (const StandardMessage& m : kStandardMessages) {
    if (m.number == number) return m.text;
  }
  return "Unprintable error";
}

}  // namespace zd
