// Names resolved in user space, a component at a time, so that the save can
// tell a descriptor of the process, a link it must not follow and a link to
// nothing from a file it may replace.
#include "platform/name_resolution.h"

#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "platform/error_numbers.h"

namespace zd {

namespace {

// Linux gives up after 40 links in one path; so does the resolution here.
constexpr int kMaxLinkHops = 40;
constexpr std::string_view kPlantedLinkReason =
    "a link planted by another user in a sticky directory";
constexpr std::string_view kDanglingLinkReason = "a link to a file that does not exist";

// The target of the link at path, as a path from the working directory.
std::string LinkTarget(const std::string& path, const struct stat& link, FileOperation op,
                       const std::string& name) {
  std::string target(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : PATH_MAX), '\0');
  const ssize_t length = readlink(path.c_str(), target.data(), target.size());
  if (length < 0) ThrowSystemError(errno, op, name);
  target.resize(static_cast<std::size_t>(length));
  if (target.empty()) ThrowSystemError(ENOENT, op, name);
  return target.front() == '/' ? target : DirectoryOf(path) + "/" + target;
}

std::optional<int> DescriptorNumber(std::string_view digits) {
  int number = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, err] = std::from_chars(digits.data(), end, number);
  if (digits.empty() || err != std::errc() || stop != end || number < 0) return std::nullopt;
  return number;
}

// The descriptor of this process that path names: "N" in /proc/PID/fd or
// /proc/PID/task/TID/fd of this process, however it is reached (/dev/fd,
// /proc/self, /proc/thread-self are links to these). Such a name is not a
// file of its own: the kernel's link behind it leads to whatever the
// descriptor holds, an anonymous pipe as well as the log a shell opened.
std::optional<int> OwnDescriptorNamed(const std::string& path) {
  const std::optional<int> number = DescriptorNumber(BaseOf(path));
  if (!number) return std::nullopt;
  char resolved[PATH_MAX];
  if (realpath(DirectoryOf(path).c_str(), resolved) == nullptr) return std::nullopt;
  const std::string own = "/proc/" + std::to_string(getpid());
  std::string_view directory = resolved;
  if (!directory.starts_with(own + "/") || !directory.ends_with("/fd")) return std::nullopt;
  directory.remove_prefix(own.size());
  directory.remove_suffix(std::string_view("/fd").size());
  if (directory.empty()) return number;
  constexpr std::string_view kTask = "/task/";
  if (directory.starts_with(kTask) && DescriptorNumber(directory.substr(kTask.size()))) {
    return number;
  }
  return std::nullopt;
}

// A link in /proc leads where no name does (another process's descriptors,
// its working directory): it is opened, never read as a path.
bool IsOnProcFileSystem(const std::string& path) {
  struct statfs fs;
  return statfs(DirectoryOf(path).c_str(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

// The rule of the kernel's protected_symlinks, for the links the save follows
// itself: in a directory anyone may write and only owners may delete from
// (sticky, like /tmp), a link is followed only when it belongs to the user
// or to the directory's owner, so that no one can plant a link there that
// makes another user's save write a file of the planter's choosing.
void RequireFollowable(const std::string& path, const struct stat& link, const std::string& name) {
  struct stat directory;
  if (stat(DirectoryOf(path).c_str(), &directory) != 0) {
    ThrowSystemError(errno, FileOperation::kCreate, name);
  }
  const bool shared_sticky =
      (directory.st_mode & S_ISVTX) != 0 && (directory.st_mode & S_IWOTH) != 0;
  if (shared_sticky && link.st_uid != geteuid() && link.st_uid != directory.st_uid) {
    ThrowRefusal(ErrorNumber::kPermissionDenied, kPlantedLinkReason);
  }
}

}  // namespace

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The intermediate directories are the kernel's to resolve, with its own
// protections. A link that leads nowhere is refused: a save through it would
// create a file somewhere the user never named.
WriteTarget ResolveForWriting(const std::string& name) {
  std::string path = name;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    if (const std::optional<int> descriptor = OwnDescriptorNamed(path)) {
      WriteTarget target;
      target.kind = WriteTarget::Kind::kDescriptor;
      target.descriptor = *descriptor;
      return target;
    }
    WriteTarget target;
    target.path = path;
    struct stat& st = target.found;
    if (lstat(path.c_str(), &st) != 0) {
      if (errno != ENOENT) ThrowSystemError(errno, FileOperation::kCreate, name);
      if (hop > 0) ThrowRefusal(ErrorNumber::kPathFileAccessError, kDanglingLinkReason);
      return target;
    }
    if (S_ISDIR(st.st_mode)) ThrowSystemError(EISDIR, FileOperation::kCreate, name);
    if (S_ISREG(st.st_mode)) {
      target.kind = WriteTarget::Kind::kRegularFile;
      return target;
    }
    if (!S_ISLNK(st.st_mode) || IsOnProcFileSystem(path)) {
      target.kind = WriteTarget::Kind::kInPlace;
      return target;
    }
    RequireFollowable(path, st, name);
    path = LinkTarget(path, st, FileOperation::kCreate, name);
  }
  ThrowSystemError(ELOOP, FileOperation::kCreate, name);
}

std::optional<int> DescriptorBehind(const std::string& name) {
  std::string path = name;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    if (const std::optional<int> descriptor = OwnDescriptorNamed(path)) return descriptor;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode) || IsOnProcFileSystem(path)) break;
    path = LinkTarget(path, st, FileOperation::kOpenForReading, name);
  }
  return std::nullopt;
}

}  // namespace zd
