// How the POSIX file system resolves a name before it opens anything: the
// parts of a path, the descriptors of the process that names such as
// /dev/stdout and /proc/self/fd/N stand for, and where a save through the
// links of the last component leads, with the links it refuses to follow.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

namespace zd {

// The directory part of path ("." for a bare name, "/" at the root) and the
// last component.
std::string DirectoryOf(const std::string& path);
std::string BaseOf(const std::string& path);

// Where a name to be written leads.
struct WriteTarget {
  enum class Kind {
    kNewFile,      // path is a name not taken yet
    kRegularFile,  // path is the regular file that found describes
    kInPlace,      // path is a device, pipe or socket, or a link into /proc
    kDescriptor,   // descriptor, one of this process
  };
  Kind kind = Kind::kNewFile;
  std::string path;
  struct stat found {};
  int descriptor = -1;
};

// Follows the symbolic links of the last component of name, as an editor
// does, so that a link to a deck stays a link and its target gets the new
// content. Throws the numbered error of a failing lookup, and refuses a link
// to nothing and, in a sticky directory anyone may write, a link of neither
// the user nor the directory's owner.
WriteTarget ResolveForWriting(const std::string& name);

// The descriptor of this process that name stands for, its links followed
// as the kernel follows them; nullopt for any other name.
std::optional<int> DescriptorBehind(const std::string& name);

}  // namespace zd
