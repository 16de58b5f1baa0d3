// The numbered run-time error: the one error type of the program for file,
// device and formatter failures, and the numbers it carries. The number
// selects how it is handled and is the exit status when it ends the program.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace zd {

// Every error number the program raises or reports.
enum class ErrorNumber : std::int16_t {
  kIllegalFunctionCall = 5,
  // A command that could not get the memory it needed.
  kOutOfMemory = 7,
  kTypeMismatch = 13,
  kDeviceTimeout = 24,
  kDeviceFault = 25,
  kOutOfPaper = 27,
  kBadFileNameOrNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kFileAlreadyOpen = 55,
  kDeviceIoError = 57,
  kDiskFull = 61,
  kInputPastEndOfFile = 62,
  kBadFileName = 64,
  kTooManyFiles = 67,
  kDeviceUnavailable = 68,
  kPermissionDenied = 70,
  kDiskNotReady = 71,
  kDiskMediaError = 72,
  kPathFileAccessError = 75,
  kPathNotFound = 76,
};

// The number as the reports print it and the exit status takes it.
constexpr int ToInt(ErrorNumber number) { return static_cast<int>(number); }

// A failure the operating system reported for a device rather than a name:
// the device's name and a code whose low byte is the device error code and
// whose high byte is 128 for a character device, 0 for a disk.
struct DeviceFault {
  std::string name;
  std::uint16_t code = 0;
};

class RuntimeError : public std::exception {
 public:
  explicit RuntimeError(ErrorNumber number, std::optional<DeviceFault> device = std::nullopt)
      : number_(number),
        device_(std::move(device)),
        text_("run-time error " + std::to_string(ToInt(number))) {}
  ErrorNumber Number() const { return number_; }
  const std::optional<DeviceFault>& Device() const { return device_; }
  const char* what() const noexcept override { return text_.c_str(); }
  // Where the program was when the error could not be handled; empty until
  // the handler names it.
  const std::string& Place() const { return place_; }
  void SetPlace(std::string place) { place_ = std::move(place); }
  // The operating system's errno behind the error; 0 when the system was not
  // asked (a name refused before any call, a scripted fault).
  int SystemError() const { return system_error_; }
  void SetSystemError(int err) { system_error_ = err; }
  // Why the program itself refused, for a refusal that no errno describes
  // (a link it will not follow, say); empty otherwise.
  const std::string& Reason() const { return reason_; }
  void SetReason(std::string reason) { reason_ = std::move(reason); }

 private:
  ErrorNumber number_;
  std::optional<DeviceFault> device_;
  std::string text_;
  std::string place_;
  int system_error_ = 0;
  std::string reason_;
};

}  // namespace zd
