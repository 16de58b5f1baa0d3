// The file system of a POSIX host.
#pragma once

#include "platform/file_system.h"

namespace zd {

// Files are created by writing a temporary file beside the target and renaming
// it over the target on Commit, so a failed save leaves an earlier file as it
// was. A symbolic link of the last component is followed and its final target
// replaced, so the link stays a link, with two exceptions that are refused:
// a link in a sticky directory anyone may write (/tmp) that belongs neither
// to the user nor to the directory's owner, and a link to nothing. A device,
// pipe or socket is opened and written in place; so is a descriptor of the
// process named as /dev/stdout, /dev/fd/N or /proc/self/fd/N, through a copy
// that keeps its offset and append mode. Relative names are taken from the
// working directory. The temporary file, ".NAME.zandrift-tmp.XXXXXX" beside
// NAME, is locked (flock) for as long as the save runs and remembered for the
// signal rescue; a save removes the unlocked ones of its name, which a
// process killed outright left behind, and nothing else.
class PosixFileSystem final : public FileSystem {
 public:
  // A write beyond the process's file-size limit then fails with EFBIG, a
  // numbered error like a full disk, and a write into a pipe whose reader has
  // gone with EPIPE, instead of killing the program with SIGXFSZ or SIGPIPE
  // before it can restore the terminal and discard the partial file.
  PosixFileSystem();
  std::unique_ptr<OutputFile> Create(const std::string& name) override;
  std::unique_ptr<InputFile> Open(const std::string& name) override;
  std::unique_ptr<InputFile> OpenStream(const std::string& name) override;
  std::string Identity(const std::string& name) override;
  std::string CurrentDirectory() override;
  std::vector<DirectoryEntry> ListCurrentDirectory() override;
  std::uint64_t FreeSpace() override;
};

}  // namespace zd
