// POSIX files, directories and free space. Every failing call goes through
// ThrowSystemError with the operation it belongs to; what the program refuses
// itself (a device to read, a descriptor the wrong way round) goes through
// ThrowRefusal with its reason.
#include "platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <climits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/error_numbers.h"
#include "platform/name_resolution.h"
#include "platform/pending_temporary_files.h"
#include "platform/terminal_signals.h"

namespace zd {

namespace {

// The temporary name holds at most this much of the target's name, so that a
// target name near the system's limit still leaves room for the prefix and the
// random suffix.
constexpr std::size_t kTemporaryStemLength = 200;
constexpr std::size_t kReadChunk = 65536;
// The random part that mkostemp puts at the end of a temporary name.
constexpr std::string_view kTemporarySuffix = "XXXXXX";
// Marks a temporary as this program's, between the target's name and the
// random part: the stale-temporary cleanup removes nothing without it, so a
// user's ".IF5.CIR.backup" is never taken for a temporary of IF5.CIR.
constexpr std::string_view kTemporaryMarker = "zandrift-tmp";
// What the program says when it refuses a name itself, with no errno.
constexpr std::string_view kNulInNameReason = "a NUL byte in the file name";
constexpr std::string_view kNotRegularReason = "not a regular file";
constexpr std::string_view kDeviceReason = "a device, not a file or a pipe";
constexpr std::string_view kReadOnlyDescriptorReason = "a descriptor open for reading only";
constexpr std::string_view kWriteOnlyDescriptorReason = "a descriptor open for writing only";
constexpr std::string_view kStandardStreamName = "-";
constexpr int kStandardInputDescriptor = 0;
// A new temporary name is drawn again when a cleaner of another process took
// the fresh file for a stale one in the instant before it was locked.
constexpr int kTemporaryAttempts = 4;

// Names the system cannot be given at all are refused before any call, as the
// bad file name they are; an empty name needs no reason beyond itself.
void RequireUsableName(const std::string& name) {
  if (name.empty()) throw RuntimeError(ErrorNumber::kBadFileName);
  if (name.find('\0') != std::string::npos) {
    ThrowRefusal(ErrorNumber::kBadFileName, kNulInNameReason);
  }
}

mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

auto RetryOnInterrupt(auto call) {
  decltype(call()) result;
  do {
    result = call();
  } while (result < 0 && errno == EINTR);
  return result;
}

// Writes all bytes; the errno of the failure, or 0.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t done = RetryOnInterrupt([&] { return write(fd, bytes.data(), bytes.size()); });
    if (done < 0) return errno;
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  return 0;
}

// A new content for a regular file, written beside it and renamed over it.
class ReplacingFile final : public OutputFile {
 public:
  // lock_fd shares the open file of fd and holds its lock until the file is
  // in place; slot is where the temporary is remembered for the rescue.
  ReplacingFile(int fd, int lock_fd, int slot, std::string temporary, std::string target,
                std::string name)
      : fd_(fd),
        lock_fd_(lock_fd),
        slot_(slot),
        temporary_(std::move(temporary)),
        target_(std::move(target)),
        name_(std::move(name)) {}

  ~ReplacingFile() override {
    if (fd_ >= 0) close(fd_);
    if (!committed_) {
      EndingSignalsBlocked held;
      if (owns_name_) unlink(temporary_.c_str());
      ForgetTemporaryFile(slot_);
    }
    close(lock_fd_);
  }

  int Descriptor() const { return fd_; }
  // The temporary name was taken away; it is neither renamed nor removed.
  void Disown() { owns_name_ = false; }

  // A failed write is undone, so the file holds exactly the bytes of the
  // writes that succeeded and a repeated write adds its bytes once.
  void Write(std::string_view bytes) override {
    if (failed_err_ != 0) ThrowSystemError(failed_err_, FileOperation::kWrite, name_);
    if (fd_ < 0) ThrowSystemError(EBADF, FileOperation::kWrite, name_);
    const int err = WriteAll(fd_, bytes);
    if (err != 0) {
      if (ftruncate(fd_, size_) != 0 || lseek(fd_, size_, SEEK_SET) != size_) failed_err_ = err;
      ThrowSystemError(err, FileOperation::kWrite, name_);
    }
    size_ += static_cast<off_t>(bytes.size());
  }

  // The content reaches the disk under the temporary name. Each stage that
  // succeeded is not repeated when Finish or Commit is called again after a
  // failure.
  void Finish() override {
    if (failed_err_ != 0) ThrowSystemError(failed_err_, FileOperation::kCommit, name_);
    if (fd_ < 0) return;
    if (RetryOnInterrupt([&] { return fsync(fd_); }) != 0) {
      ThrowSystemError(errno, FileOperation::kCommit, name_);
    }
    const int result = close(fd_);
    fd_ = -1;
    // After a failed close the written data may be lost: never publish it.
    if (result != 0 && errno != EINTR) {
      failed_err_ = errno;
      ThrowSystemError(failed_err_, FileOperation::kCommit, name_);
    }
  }

  void Commit() override {
    if (committed_) return;
    Finish();
    int rename_err = 0;
    {
      // The rescue must not remove the temporary name once it is the target's.
      EndingSignalsBlocked held;
      if (rename(temporary_.c_str(), target_.c_str()) == 0) {
        ForgetTemporaryFile(slot_);
      } else {
        rename_err = errno;
      }
    }
    if (rename_err != 0) ThrowSystemError(rename_err, FileOperation::kCommit, name_);
    committed_ = true;
    // The rename itself reaches the disk with the directory; a failure here
    // leaves the new content in place all the same.
    const int dir = open(DirectoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      fsync(dir);
      close(dir);
    }
  }

 private:
  int fd_;
  int lock_fd_;
  int slot_;
  std::string temporary_;
  std::string target_;
  std::string name_;
  off_t size_ = 0;
  int failed_err_ = 0;  // set when the file can no longer be trusted
  bool committed_ = false;
  bool owns_name_ = true;
};

// A device, pipe or socket, or a descriptor of the process, written in place;
// what it has received cannot be taken back.
class DeviceFile final : public OutputFile {
 public:
  DeviceFile(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  ~DeviceFile() override {
    if (fd_ >= 0) close(fd_);
  }
  void Write(std::string_view bytes) override {
    if (fd_ < 0) ThrowSystemError(EBADF, FileOperation::kWrite, name_);
    const int err = WriteAll(fd_, bytes);
    if (err != 0) ThrowSystemError(err, FileOperation::kWrite, name_);
  }
  // The bytes went out with each write; what is left is the close, whose
  // failure (of a file on a network, say) is the last word on them.
  void Finish() override {
    if (fd_ < 0) return;
    const int result = close(fd_);
    fd_ = -1;
    if (result != 0 && errno != EINTR) ThrowSystemError(errno, FileOperation::kCommit, name_);
  }
  void Commit() override { Finish(); }

 private:
  int fd_;
  std::string name_;
};

// Reads block until there are bytes or the end: a pipe's reads wait for its
// writer.
class PosixInputFile final : public InputFile {
 public:
  PosixInputFile(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  ~PosixInputFile() override { close(fd_); }
  std::size_t Read(char* buffer, std::size_t size) override {
    const ssize_t done =
        RetryOnInterrupt([&] { return read(fd_, buffer, std::min(size, kReadChunk)); });
    if (done < 0) ThrowSystemError(errno, FileOperation::kRead, name_);
    return static_cast<std::size_t>(done);
  }

 private:
  int fd_;
  std::string name_;
};

// ".NAME.CIR.zandrift-tmp." for the target NAME.CIR: the temporary's name in
// front of the random part.
std::string TemporaryPrefix(const std::string& target) {
  return "." + BaseOf(target).substr(0, kTemporaryStemLength) + "." +
         std::string(kTemporaryMarker) + ".";
}

bool IsTemporaryName(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kTemporarySuffix.size() || !name.starts_with(prefix)) {
    return false;
  }
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A save holds an exclusive lock on its temporary file from its creation
// until it is renamed into place or removed, and the lock ends with the
// process however it ends. A temporary of the same name that can be locked
// belongs to no save still running (one ended by SIGKILL, say) and is
// removed. Everything here is best effort: what cannot be opened, locked or
// removed is left alone.
void RemoveStaleTemporaries(const std::string& directory, const std::string& prefix) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return;
  std::vector<std::string> candidates;
  while (const dirent* entry = readdir(dir)) {
    if (IsTemporaryName(entry->d_name, prefix)) candidates.push_back(entry->d_name);
  }
  closedir(dir);
  for (const std::string& candidate : candidates) {
    const std::string path = directory + "/" + candidate;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat opened, named;
    // Unlinked only while locked and only if the name still is the file that
    // was locked, so a save that has just created it is never robbed of it.
    if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        lstat(path.c_str(), &named) == 0 && SameFile(opened, named)) {
      unlink(path.c_str());
    }
    close(fd);
  }
}

// Creates, locks and remembers the temporary file "<prefix>XXXXXX". Between
// mkostemp and the lock a cleaner in another process may take the new file
// for a stale one; the name is then no longer the file, and another is drawn.
std::unique_ptr<ReplacingFile> CreateLockedTemporary(const std::string& prefix,
                                                     const std::string& target,
                                                     const std::string& name) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    std::string temporary = prefix + std::string(kTemporarySuffix);
    int fd = -1;
    int slot = -1;
    {
      // A signal between the creation and the remembering would leave the file.
      EndingSignalsBlocked held;
      fd = mkostemp(temporary.data(), O_CLOEXEC);
      if (fd >= 0) slot = RememberTemporaryFile(temporary);
    }
    if (fd < 0) ThrowSystemError(errno, FileOperation::kCreate, name);
    const int lock_fd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (lock_fd < 0) {
      const int err = errno;
      {
        EndingSignalsBlocked held;
        unlink(temporary.c_str());
        ForgetTemporaryFile(slot);
      }
      close(fd);
      ThrowSystemError(err, FileOperation::kCreate, name);
    }
    auto file = std::make_unique<ReplacingFile>(fd, lock_fd, slot, temporary, target, name);
    struct stat opened, named;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &opened) == 0 &&
        lstat(temporary.c_str(), &named) == 0 && SameFile(opened, named)) {
      return file;
    }
    // Not this file's name any more: forget it without unlinking a name that
    // may already be someone else's.
    file->Disown();
  }
  ThrowSystemError(EEXIST, FileOperation::kCreate, name);
}

// Makes the reads or writes of fd block again after a non-blocking open.
void ClearNonBlocking(int fd, const std::string& name, FileOperation op) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) ThrowSystemError(errno, op, name);
}

std::unique_ptr<OutputFile> OpenInPlace(const std::string& path, const std::string& name) {
  // Without a reader a pipe would block the open for ever; non-blocking it
  // fails at once (ENXIO). Writes then block as usual.
  const int fd = RetryOnInterrupt(
      [&] { return open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC); });
  if (fd < 0) ThrowSystemError(errno, FileOperation::kCreate, name);
  auto file = std::make_unique<DeviceFile>(fd, name);
  ClearNonBlocking(fd, name, FileOperation::kCreate);
  return file;
}

// A regular file reached through /proc (another process's descriptor) is
// opened anew, without the append mode of the descriptor behind it: its
// bytes are added at its end rather than written over its beginning.
std::unique_ptr<OutputFile> OpenProcessFile(const std::string& path, const std::string& name) {
  const int fd = RetryOnInterrupt(
      [&] { return open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC); });
  if (fd < 0) ThrowSystemError(errno, FileOperation::kCreate, name);
  struct stat st;
  const int flags = fcntl(fd, F_GETFL);
  const int wanted =
      (flags & ~O_NONBLOCK) | (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? O_APPEND : 0);
  if (flags < 0 || fcntl(fd, F_SETFL, wanted) != 0) {
    const int saved = errno;
    close(fd);
    ThrowSystemError(saved, FileOperation::kCreate, name);
  }
  return std::make_unique<DeviceFile>(fd, name);
}

// A descriptor of the process shares its open file with the copy written
// here, its offset and its append mode with it: "-o /dev/stdout >> log"
// adds to the log as every other write to standard output does.
int DuplicateDescriptor(int descriptor, int refused_mode, std::string_view refusal,
                        FileOperation op, const std::string& name) {
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags < 0) ThrowSystemError(errno, op, name);
  if ((flags & O_ACCMODE) == refused_mode) ThrowRefusal(ErrorNumber::kBadFileNameOrNumber, refusal);
  const int fd = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) ThrowSystemError(errno, op, name);
  return fd;
}

std::unique_ptr<OutputFile> CreateReplacement(const WriteTarget& target, const std::string& name) {
  const bool exists = target.kind == WriteTarget::Kind::kRegularFile;
  const struct stat& st = target.found;
  // Replacing needs only the directory's rights; a file that may not be
  // written is not replaced either.
  if (exists && access(target.path.c_str(), W_OK) != 0) {
    ThrowSystemError(errno, FileOperation::kCreate, name);
  }

  const std::string directory = DirectoryOf(target.path);
  const std::string prefix = TemporaryPrefix(target.path);
  RemoveStaleTemporaries(directory, prefix);
  std::unique_ptr<ReplacingFile> file =
      CreateLockedTemporary(directory + "/" + prefix, target.path, name);
  const int fd = file->Descriptor();
  // The new content keeps the old file's owner and rights; a new file gets
  // the rights any program's new file gets.
  if (exists) {
    if (fchown(fd, st.st_uid, st.st_gid) != 0) {
      // Only root may give a file away; otherwise the new content belongs to
      // its writer, as any new file does.
    }
    if (fchmod(fd, st.st_mode & 07777) != 0) ThrowSystemError(errno, FileOperation::kCreate, name);
  } else if (fchmod(fd, 0666 & ~CurrentUmask()) != 0) {
    ThrowSystemError(errno, FileOperation::kCreate, name);
  }
  return file;
}

// What a stream may read: a regular file, a pipe or a socket. A directory is
// refused as one; a device is not a deck and may act on being opened.
void RequireStreamKind(const struct stat& st, const std::string& name) {
  if (S_ISDIR(st.st_mode)) ThrowSystemError(EISDIR, FileOperation::kOpenForReading, name);
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
    ThrowRefusal(ErrorNumber::kPathFileAccessError, kDeviceReason);
  }
}

}  // namespace

PosixFileSystem::PosixFileSystem() {
  ::signal(SIGXFSZ, SIG_IGN);
  ::signal(SIGPIPE, SIG_IGN);
}

std::unique_ptr<OutputFile> PosixFileSystem::Create(const std::string& name) {
  RequireUsableName(name);
  const WriteTarget target = ResolveForWriting(name);
  switch (target.kind) {
    case WriteTarget::Kind::kDescriptor:
      return std::make_unique<DeviceFile>(
          DuplicateDescriptor(target.descriptor, O_RDONLY, kReadOnlyDescriptorReason,
                              FileOperation::kCreate, name),
          name);
    case WriteTarget::Kind::kInPlace:
      return S_ISLNK(target.found.st_mode) ? OpenProcessFile(target.path, name)
                                           : OpenInPlace(target.path, name);
    case WriteTarget::Kind::kNewFile:
    case WriteTarget::Kind::kRegularFile:
      break;
  }
  return CreateReplacement(target, name);
}

// Only a regular file is read. A FIFO would block the open until a writer
// came and a device such as /dev/zero never ends; they are refused as a
// directory is, and are not opened at all (opening a device can act on it).
// The open itself does not block, so a FIFO put in the file's place after the
// check is refused the same way.
std::unique_ptr<InputFile> PosixFileSystem::Open(const std::string& name) {
  RequireUsableName(name);
  struct stat st;
  if (stat(name.c_str(), &st) != 0) ThrowSystemError(errno, FileOperation::kOpenForReading, name);
  if (S_ISDIR(st.st_mode)) ThrowSystemError(EISDIR, FileOperation::kOpenForReading, name);
  if (!S_ISREG(st.st_mode)) ThrowRefusal(ErrorNumber::kPathFileAccessError, kNotRegularReason);
  const int fd = RetryOnInterrupt(
      [&] { return open(name.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC); });
  if (fd < 0) ThrowSystemError(errno, FileOperation::kOpenForReading, name);
  auto file = std::make_unique<PosixInputFile>(fd, name);
  if (fstat(fd, &st) != 0) ThrowSystemError(errno, FileOperation::kOpenForReading, name);
  if (!S_ISREG(st.st_mode)) ThrowRefusal(ErrorNumber::kPathFileAccessError, kNotRegularReason);
  return file;
}

// Standard input and the names of the process's own descriptors (/dev/stdin,
// /proc/self/fd/0, the /dev/fd/63 of a shell's <(...)) are read through a
// copy of the descriptor: an anonymous pipe or a socket has no name to open.
// A named FIFO is opened blocking, so that the read waits for its writer
// instead of finding the end before the writer has come.
std::unique_ptr<InputFile> PosixFileSystem::OpenStream(const std::string& name) {
  RequireUsableName(name);
  const FileOperation op = FileOperation::kOpenForReading;
  std::optional<int> descriptor;
  if (name == kStandardStreamName) {
    descriptor = kStandardInputDescriptor;
  } else {
    descriptor = DescriptorBehind(name);
  }
  struct stat st;
  if (descriptor) {
    const int fd = DuplicateDescriptor(*descriptor, O_WRONLY, kWriteOnlyDescriptorReason, op, name);
    auto file = std::make_unique<PosixInputFile>(fd, name);
    if (fstat(fd, &st) != 0) ThrowSystemError(errno, op, name);
    RequireStreamKind(st, name);
    return file;
  }
  if (stat(name.c_str(), &st) != 0) ThrowSystemError(errno, op, name);
  RequireStreamKind(st, name);
  // Anything but a FIFO is opened without waiting, so that a device put in
  // the name's place after the check cannot hold the open.
  const int non_blocking = S_ISFIFO(st.st_mode) ? 0 : O_NONBLOCK;
  const int fd = RetryOnInterrupt(
      [&] { return open(name.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC | non_blocking); });
  if (fd < 0) ThrowSystemError(errno, op, name);
  auto file = std::make_unique<PosixInputFile>(fd, name);
  if (fstat(fd, &st) != 0) ThrowSystemError(errno, op, name);
  RequireStreamKind(st, name);
  if (non_blocking != 0) ClearNonBlocking(fd, name, op);
  return file;
}

std::string PosixFileSystem::Identity(const std::string& name) {
  if (name == kStandardStreamName) return name;
  if (name.empty() || name.find('\0') != std::string::npos) return name;
  struct stat st;
  if (stat(name.c_str(), &st) == 0) {
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
  }
  char directory[PATH_MAX];
  if (realpath(DirectoryOf(name).c_str(), directory) == nullptr) return name;
  const std::string absolute = directory;
  return (absolute == "/" ? "" : absolute) + "/" + BaseOf(name);
}

std::string PosixFileSystem::CurrentDirectory() {
  std::string path(PATH_MAX, '\0');
  while (getcwd(path.data(), path.size()) == nullptr) {
    if (errno != ERANGE) ThrowSystemError(errno, FileOperation::kListDirectory, ".");
    path.resize(path.size() * 2);
  }
  path.resize(path.find('\0'));
  return path;
}

std::vector<DirectoryEntry> PosixFileSystem::ListCurrentDirectory() {
  DIR* dir = opendir(".");
  if (dir == nullptr) ThrowSystemError(errno, FileOperation::kListDirectory, ".");
  std::vector<DirectoryEntry> entries;
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir);
    if (entry == nullptr) break;
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool is_directory = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      struct stat st;
      is_directory = stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    entries.push_back({name, is_directory});
  }
  const int err = errno;
  closedir(dir);
  if (err != 0) ThrowSystemError(err, FileOperation::kListDirectory, ".");
  return entries;
}

std::uint64_t PosixFileSystem::FreeSpace() {
  struct statvfs fs;
  if (statvfs(".", &fs) != 0) ThrowSystemError(errno, FileOperation::kListDirectory, ".");
  return static_cast<std::uint64_t>(fs.f_bavail) * fs.f_frsize;
}

}  // namespace zd
