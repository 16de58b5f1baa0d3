// File and directory access. Every failure is thrown as a numbered
// RuntimeError; the mapping from the operating system's errors lives in one
// table (error_numbers.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

// A file being written. Writes may go into a temporary file beside the target;
// Commit makes them the target's content, and a file destroyed without a
// Commit leaves the target as it was and no temporary file behind.
//
// Several outputs are made all or nothing by finishing each of them first
// and committing them only when every one has finished: Finish writes the
// content out to the disk and raises every failure of writing it (a full
// disk, a failing medium), leaving the target as it was; what can still fail
// in Commit after a Finish is only the step that puts the content in place.
// Commit finishes a file that has not been finished. A finished file takes no
// more writes, standard output (shared by the outputs of a command) aside.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual void Write(std::string_view bytes) = 0;
  virtual void Finish() = 0;
  virtual void Commit() = 0;
};

class InputFile {
 public:
  virtual ~InputFile() = default;
  // Reads up to size bytes; 0 at the end of the file.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

struct DirectoryEntry {
  std::string name;
  bool is_directory = false;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Creates or replaces a file (or opens a device or pipe) for writing.
  virtual std::unique_ptr<OutputFile> Create(const std::string& name) = 0;
  // A regular file to read; anything else is refused unopened.
  virtual std::unique_ptr<InputFile> Open(const std::string& name) = 0;
  // A regular file or a pipe to read from its start (a pipe: from where its
  // writer is) to its end, "-" being standard input; reads wait for a pipe's
  // writer. Directories and devices are refused.
  virtual std::unique_ptr<InputFile> OpenStream(const std::string& name) = 0;
  // A key equal for two names of one file and different for names of
  // different files: for an existing file (its links followed) its device
  // and inode, for a name not taken yet the absolute path it would get, and
  // "-" for standard output. It never fails: a name that cannot be looked
  // up gets a key of its own spelling, and the operation on it reports why.
  virtual std::string Identity(const std::string& name) = 0;
  // The absolute path of the working directory.
  virtual std::string CurrentDirectory() = 0;
  // The entries of the working directory in the order the system yields them.
  virtual std::vector<DirectoryEntry> ListCurrentDirectory() = 0;
  // Bytes free on the file system of the working directory.
  virtual std::uint64_t FreeSpace() = 0;
};

}  // namespace zd
