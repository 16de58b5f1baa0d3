// The numbered run-time error: the one error type of the program for file,
// device and formatter failures. The number selects how it is handled.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace zd {

// A failure the operating system reported for a device rather than a name:
// the device's name and a code whose low byte is the device error code and
// whose high byte is 128 for a character device, 0 for a disk.
struct DeviceFault {
  std::string name;
  std::uint16_t code = 0;
};

class RuntimeError : public std::exception {
 public:
  explicit RuntimeError(int number, std::optional<DeviceFault> device = std::nullopt)
      : number_(number), device_(std::move(device)),
        text_("run-time error " + std::to_string(number)) {}
  int Number() const { return number_; }
  const std::optional<DeviceFault>& Device() const { return device_; }
  const char* what() const noexcept override { return text_.c_str(); }
  // Where the program was when the error could not be handled; empty until
  // the handler names it.
  const std::string& Place() const { return place_; }
  void SetPlace(std::string place) { place_ = std::move(place); }

 private:
  int number_;
  std::optional<DeviceFault> device_;
  std::string text_;
  std::string place_;
};

}  // namespace zd
