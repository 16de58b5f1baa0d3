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
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual void Write(std::string_view bytes) = 0;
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
  virtual std::unique_ptr<InputFile> Open(const std::string& name) = 0;
  // The absolute path of the working directory.
  virtual std::string CurrentDirectory() = 0;
  // The entries of the working directory in the order the system yields them.
  virtual std::vector<DirectoryEntry> ListCurrentDirectory() = 0;
  // Bytes free on the file system of the working directory.
  virtual std::uint64_t FreeSpace() = 0;
};

}  // namespace zd
