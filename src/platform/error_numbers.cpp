// The errno table. The numbers are chosen for what the user can do about the
// failure: a name the system cannot use gives 53 or 64, for which the handler
// asks for another name; a missing directory in the name gives 76; failures of
// the medium carry a device fault, so the handler's "Last Device Error" line
// names the device.
#include "platform/error_numbers.h"

#include <array>
#include <cerrno>
#include <string>

namespace zd {

namespace {

// The device name of a disk fault. Every file lives on the one drive the
// directory listing shows.
constexpr std::string_view kDiskName = "C:";
constexpr std::size_t kDeviceNameLength = 8;
constexpr std::uint16_t kCharacterDevice = 0x80;

// Device error codes of the operating system.
constexpr std::uint8_t kWriteProtected = 0;
constexpr std::uint8_t kNoSuchUnit = 1;
constexpr std::uint8_t kNotReady = 2;
constexpr std::uint8_t kUnknownMedia = 7;
constexpr std::uint8_t kOutOfPaper = 9;
constexpr std::uint8_t kWriteFault = 10;
constexpr std::uint8_t kGeneralFailure = 12;

enum class Device : std::uint8_t { kNone, kDisk, kCharacter };

constexpr unsigned Bit(FileOperation op) { return 1u << static_cast<unsigned>(op); }
constexpr unsigned kOpening = Bit(FileOperation::kOpenForReading) | Bit(FileOperation::kCreate);
constexpr unsigned kAnyOperation = ~0u;

struct ErrnoRow {
  int err;
  unsigned operations;  // the operations the row applies to
  int number;           // for a device row: from the device code
  Device device;
  std::uint8_t device_code;
};

constexpr ErrnoRow Named(int err, unsigned operations, int number) {
  return {err, operations, number, Device::kNone, 0};
}
constexpr ErrnoRow OnDevice(int err, unsigned operations, Device device, std::uint8_t code) {
  return {err, operations, 0, device, code};
}

// The first row matching errno and operation decides.
constexpr auto kErrnoTable = std::to_array<ErrnoRow>({
    // A deck to be shown that is not there: the handler asks for another name.
    Named(ENOENT, Bit(FileOperation::kOpenForReading), 53),
    // Creating: the file need not exist, so a missing entry is a directory of
    // the path; while listing or committing, the directory itself went away.
    Named(ENOENT, kAnyOperation, 76),
    // A part of the path that should be a directory is a file.
    Named(ENOTDIR, kAnyOperation, 76),
    // Names the file system refuses: too long, bytes it cannot store, a name
    // it rejects (also an empty name or one holding a NUL byte, which never
    // reach the system), or links that loop. Another name helps.
    Named(ENAMETOOLONG, kAnyOperation, 64),
    Named(EILSEQ, kAnyOperation, 64),
    Named(EINVAL, kOpening, 64),
    Named(ELOOP, kOpening, 64),
    // The name is taken by something that cannot be replaced by or read as a
    // file: a directory, a file in use, a busy mount point.
    Named(EISDIR, kAnyOperation, 75),
    Named(EBUSY, kAnyOperation, 75),
    Named(ETXTBSY, kAnyOperation, 75),
    Named(EEXIST, kAnyOperation, 75),
    Named(ENOTEMPTY, kAnyOperation, 75),
    Named(EXDEV, kAnyOperation, 75),
    // Refused by the access rights of the file or a directory.
    Named(EACCES, kAnyOperation, 70),
    Named(EPERM, kAnyOperation, 70),
    // A read-only file system is a write-protected disk.
    OnDevice(EROFS, kAnyOperation, Device::kDisk, kWriteProtected),
    // No room: the device is full, the user's quota is spent, or the file has
    // reached the largest size the file system allows.
    Named(ENOSPC, kAnyOperation, 61),
    Named(EDQUOT, kAnyOperation, 61),
    Named(EFBIG, kAnyOperation, 61),
    // Out of file descriptors, for the process or the whole system.
    Named(EMFILE, kAnyOperation, 67),
    Named(ENFILE, kAnyOperation, 67),
    // A descriptor the system does not know: a bad file number.
    Named(EBADF, kAnyOperation, 52),
    // A device or pipe without a driver, a unit or a reader behind it.
    OnDevice(ENXIO, kAnyOperation, Device::kCharacter, kNoSuchUnit),
    OnDevice(ENODEV, kAnyOperation, Device::kCharacter, kNoSuchUnit),
    // A device that does not answer in time; the handler retries after a key.
    OnDevice(EAGAIN, kAnyOperation, Device::kCharacter, kNotReady),
    OnDevice(ETIMEDOUT, kAnyOperation, Device::kCharacter, kNotReady),
    // The reader of a pipe went away: retrying cannot help.
    OnDevice(EPIPE, kAnyOperation, Device::kCharacter, kGeneralFailure),
    // The medium failed.
    OnDevice(EIO, kAnyOperation, Device::kDisk, kGeneralFailure),
});

// Whatever else fails: on opening, the path or file cannot be used (75); on
// reading and writing, the device failed (57).
constexpr int kOtherOpeningFailure = 75;
constexpr int kOtherTransferFailure = 57;

struct DeviceCodeRow {
  std::uint8_t code;
  int disk;
  int character_device;
};

constexpr auto kDeviceCodeTable = std::to_array<DeviceCodeRow>({
    {kWriteProtected, 70, 70},
    {kNoSuchUnit, 68, 68},
    {kNotReady, 71, 24},
    {kUnknownMedia, 72, 57},
    {kOutOfPaper, 27, 27},
    {kWriteFault, 25, 25},
});
constexpr int kOtherDeviceFailure = 57;

// A character device is named by the last part of its path, cut to the eight
// characters a device name has.
std::string CharacterDeviceName(std::string_view name) {
  const std::size_t slash = name.find_last_of('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  return std::string(name.substr(0, kDeviceNameLength));
}

}  // namespace

int ErrorNumberForDeviceCode(std::uint16_t code) {
  const bool character = (code >> 8) == kCharacterDevice;
  for (const DeviceCodeRow& row : kDeviceCodeTable) {
    if (row.code == (code & 0xFF)) return character ? row.character_device : row.disk;
  }
  return kOtherDeviceFailure;
}

SystemError MapSystemError(int err, FileOperation op, std::string_view name) {
  for (const ErrnoRow& row : kErrnoTable) {
    if (row.err != err || (row.operations & Bit(op)) == 0) continue;
    if (row.device == Device::kNone) return {row.number, std::nullopt};
    DeviceFault fault;
    fault.code = row.device_code;
    if (row.device == Device::kCharacter) {
      fault.code |= kCharacterDevice << 8;
      fault.name = CharacterDeviceName(name);
    } else {
      fault.name = kDiskName;
    }
    return {ErrorNumberForDeviceCode(fault.code), fault};
  }
  const bool opening = (kOpening & Bit(op)) != 0;
  return {opening ? kOtherOpeningFailure : kOtherTransferFailure, std::nullopt};
}

void ThrowSystemError(int err, FileOperation op, std::string_view name) {
  SystemError mapped = MapSystemError(err, op, name);
  throw RuntimeError(mapped.number, std::move(mapped.device));
}

}  // namespace zd
