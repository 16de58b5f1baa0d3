// The errno table. The numbers are chosen for what the user can do about the
// failure: a name the system cannot use gives "file not found" or "bad file
// name", for which the handler asks for another name; a missing directory in
// the name gives "path not found"; failures of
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
// The high byte of a device fault's code tells a character device from a
// disk; the low byte is the device error code.
constexpr std::uint16_t kCharacterDevice = 0x80;
constexpr unsigned kDeviceKindShift = 8;
constexpr std::uint16_t kDeviceCodeMask = 0xFF;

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
  ErrorNumber number;   // for a device row: from the device code
  Device device;
  std::uint8_t device_code;
};

constexpr ErrnoRow Named(int err, unsigned operations, ErrorNumber number) {
  return {err, operations, number, Device::kNone, 0};
}
constexpr ErrnoRow OnDevice(int err, unsigned operations, Device device, std::uint8_t code) {
  return {err, operations, ErrorNumber::kDeviceIoError, device, code};
}

// The first row matching errno and operation decides.
constexpr auto kErrnoTable = std::to_array<ErrnoRow>({
    // A deck to be shown that is not there: the handler asks for another name.
    Named(ENOENT, Bit(FileOperation::kOpenForReading), ErrorNumber::kFileNotFound),
    // Creating: the file need not exist, so a missing entry is a directory of
    // the path; while listing or committing, the directory itself went away.
    Named(ENOENT, kAnyOperation, ErrorNumber::kPathNotFound),
    // A part of the path that should be a directory is a file.
    Named(ENOTDIR, kAnyOperation, ErrorNumber::kPathNotFound),
    // Names the file system refuses: too long, bytes it cannot store, a name
    // it rejects (also an empty name or one holding a NUL byte, which never
    // reach the system), or links that loop. Another name helps.
    Named(ENAMETOOLONG, kAnyOperation, ErrorNumber::kBadFileName),
    Named(EILSEQ, kAnyOperation, ErrorNumber::kBadFileName),
    Named(EINVAL, kOpening, ErrorNumber::kBadFileName),
    Named(ELOOP, kOpening, ErrorNumber::kBadFileName),
    // The name is taken by something that cannot be replaced by or read as a
    // file: a directory, a file in use, a busy mount point.
    Named(EISDIR, kAnyOperation, ErrorNumber::kPathFileAccessError),
    Named(EBUSY, kAnyOperation, ErrorNumber::kPathFileAccessError),
    Named(ETXTBSY, kAnyOperation, ErrorNumber::kPathFileAccessError),
    Named(EEXIST, kAnyOperation, ErrorNumber::kPathFileAccessError),
    Named(ENOTEMPTY, kAnyOperation, ErrorNumber::kPathFileAccessError),
    Named(EXDEV, kAnyOperation, ErrorNumber::kPathFileAccessError),
    // Refused by the access rights of the file or a directory.
    Named(EACCES, kAnyOperation, ErrorNumber::kPermissionDenied),
    Named(EPERM, kAnyOperation, ErrorNumber::kPermissionDenied),
    // A read-only file system is a write-protected disk.
    OnDevice(EROFS, kAnyOperation, Device::kDisk, kWriteProtected),
    // No room: the device is full, the user's quota is spent, or the file has
    // reached the largest size the file system allows.
    Named(ENOSPC, kAnyOperation, ErrorNumber::kDiskFull),
    Named(EDQUOT, kAnyOperation, ErrorNumber::kDiskFull),
    Named(EFBIG, kAnyOperation, ErrorNumber::kDiskFull),
    // Out of file descriptors, for the process or the whole system.
    Named(EMFILE, kAnyOperation, ErrorNumber::kTooManyFiles),
    Named(ENFILE, kAnyOperation, ErrorNumber::kTooManyFiles),
    // A descriptor the system does not know: a bad file number.
    Named(EBADF, kAnyOperation, ErrorNumber::kBadFileNameOrNumber),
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

// Whatever else fails: on opening, the path or file cannot be used; on
// reading and writing, the device failed.
constexpr ErrorNumber kOtherOpeningFailure = ErrorNumber::kPathFileAccessError;
constexpr ErrorNumber kOtherTransferFailure = ErrorNumber::kDeviceIoError;

struct DeviceCodeRow {
  std::uint8_t code;
  ErrorNumber disk;
  ErrorNumber character_device;
};

constexpr auto kDeviceCodeTable = std::to_array<DeviceCodeRow>({
    {kWriteProtected, ErrorNumber::kPermissionDenied, ErrorNumber::kPermissionDenied},
    {kNoSuchUnit, ErrorNumber::kDeviceUnavailable, ErrorNumber::kDeviceUnavailable},
    {kNotReady, ErrorNumber::kDiskNotReady, ErrorNumber::kDeviceTimeout},
    {kUnknownMedia, ErrorNumber::kDiskMediaError, ErrorNumber::kDeviceIoError},
    {kOutOfPaper, ErrorNumber::kOutOfPaper, ErrorNumber::kOutOfPaper},
    {kWriteFault, ErrorNumber::kDeviceFault, ErrorNumber::kDeviceFault},
});
constexpr ErrorNumber kOtherDeviceFailure = ErrorNumber::kDeviceIoError;

// A character device is named by the last part of its path, cut to the eight
// characters a device name has.
std::string CharacterDeviceName(std::string_view name) {
  const std::size_t slash = name.find_last_of('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  return std::string(name.substr(0, kDeviceNameLength));
}

}  // namespace

ErrorNumber ErrorNumberForDeviceCode(std::uint16_t code) {
  const bool character = (code >> kDeviceKindShift) == kCharacterDevice;
  for (const DeviceCodeRow& row : kDeviceCodeTable) {
    if (row.code == (code & kDeviceCodeMask)) return character ? row.character_device : row.disk;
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
      fault.code |= kCharacterDevice << kDeviceKindShift;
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
  RuntimeError error(mapped.number, std::move(mapped.device));
  error.SetSystemError(err);
  throw error;
}

void ThrowRefusal(ErrorNumber number, std::string_view reason) {
  RuntimeError error(number);
  error.SetReason(std::string(reason));
  throw error;
}

}  // namespace zd
