// How the operating system's failures become the program's numbered run-time
// errors: one table from errno values (by the operation that failed) to error
// numbers and device faults, and the table from device error codes to numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/runtime_error.h"

namespace zd {

enum class FileOperation {
  kOpenForReading,
  // Creating or replacing a file, or opening a device for writing.
  kCreate,
  kWrite,
  kRead,
  // Flushing, closing and putting the written file in place.
  kCommit,
  // The working directory: its path, its entries and its free space.
  kListDirectory,
};

struct SystemError {
  ErrorNumber number = ErrorNumber::kDeviceIoError;
  std::optional<DeviceFault> device;  // set for failures of a device, not a name
};

// The error number of a device error code: the low byte is the operating
// system's code 0 .. 12, a high byte of 128 marks a character device.
ErrorNumber ErrorNumberForDeviceCode(std::uint16_t code);

// The numbered error for errno err of operation op on the file called name
// (the name gives a character device its device name).
SystemError MapSystemError(int err, FileOperation op, std::string_view name);

// Every failing file-system call ends here; the error carries err.
[[noreturn]] void ThrowSystemError(int err, FileOperation op, std::string_view name);
// What the file system refuses itself, without asking the system: the number
// and the reason, which stands where the system's would.
[[noreturn]] void ThrowRefusal(ErrorNumber number, std::string_view reason);

}  // namespace zd
