// The table of standard error messages.
#include "platform/error_messages.h"

#include <array>

namespace zd {
namespace {

struct StandardMessage {
  int number;
  std::string_view text;
};

constexpr auto kStandardMessages = std::to_array<StandardMessage>({
    {24, "Device timeout"},
    {25, "Device fault"},
    {27, "Out of paper"},
    {52, "Bad file name or number"},
    {53, "File not found"},
    {54, "Bad file mode"},
    {55, "File already open"},
    {57, "Device I/O error"},
    {61, "Disk full"},
    {62, "Input past end of file"},
    {64, "Bad file name"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {70, "Permission denied"},
    {71, "Disk not ready"},
    {72, "Disk-media error"},
    {75, "Path/File access error"},
    {76, "Path not found"},
});

}  // namespace

std::string_view StandardErrorMessage(int number) {
  for (const StandardMessage& m : kStandardMessages) {
    if (m.number == number) return m.text;
  }
  return "Unprintable error";
}

}  // namespace zd
