// A working directory held in memory, for driving the screens without a disk:
// files and directories the test puts there, in the order it puts them (the
// order a listing yields), a free-space figure it chooses, and numbered
// errors scripted onto the n-th call of an operation. It keeps the contract
// of FileSystem that the screens rely on: a created file replaces the target
// only when it is committed, a missing file to read is "file not found", and
// names are compared byte for byte, so case matters. Pipes the test adds and
// standard_input ("-") are read as streams only, as on the disk.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/file_system.h"
#include "platform/runtime_error.h"

namespace zd::testing {

class MemoryFileSystem final : public FileSystem {
 public:
  // The operations a fault can be scripted onto.
  enum class Call { kCreate, kOpen, kWrite, kFinish, kCommit, kRead, kList, kCount };

  // The occurrence-th call of the operation from now on (1 for the next one)
  // fails with error; the call does nothing else.
  MemoryFileSystem& Fail(Call call, int occurrence, RuntimeError error) {
    faults_.push_back({call, calls_[Index(call)] + occurrence, std::move(error)});
    return *this;
  }
  int Calls(Call call) const { return calls_[Index(call)]; }

  // Adds a file, or replaces the content of one, keeping its place in the listing.
  void AddFile(const std::string& name, std::string bytes) {
    if (Entry* entry = Find(name)) {
      entry->bytes = std::move(bytes);
      return;
    }
    entries_.push_back({name, false, std::move(bytes)});
  }
  void AddDirectory(const std::string& name) { entries_.push_back({name, true, {}}); }
  // A named pipe that holds bytes for a reader: read by OpenStream, refused by Open.
  void AddPipe(const std::string& name, std::string bytes) {
    entries_.push_back({name, false, std::move(bytes), true});
  }
  bool Exists(const std::string& name) const { return Find(name) != nullptr; }
  // The bytes of a file; empty when there is none.
  std::string Read(const std::string& name) const {
    const Entry* entry = Find(name);
    return entry == nullptr ? std::string() : entry->bytes;
  }
  // The names of all entries in listing order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries_) names.push_back(entry.name);
    return names;
  }

  std::string current_directory = "/home/designer/decks";
  // What OpenStream("-") reads.
  std::string standard_input;
  std::uint64_t free_space = 1457664;

  std::unique_ptr<OutputFile> Create(const std::string& name) override {
    Count(Call::kCreate);
    RequireUsable(name);
    return std::make_unique<MemoryOutput>(*this, name);
  }
  std::unique_ptr<InputFile> Open(const std::string& name) override {
    Count(Call::kOpen);
    RequireUsable(name);
    const Entry* entry = Find(name);
    if (entry == nullptr) throw RuntimeError(ErrorNumber::kFileNotFound);
    if (entry->is_pipe) throw RuntimeError(ErrorNumber::kPathFileAccessError);
    return std::make_unique<MemoryInput>(*this, entry->bytes);
  }
  std::unique_ptr<InputFile> OpenStream(const std::string& name) override {
    Count(Call::kOpen);
    if (name == kStandardStreamName) return std::make_unique<MemoryInput>(*this, standard_input);
    RequireUsable(name);
    const Entry* entry = Find(name);
    if (entry == nullptr) throw RuntimeError(ErrorNumber::kFileNotFound);
    return std::make_unique<MemoryInput>(*this, entry->bytes);
  }
  // Names are plain names in the one directory: equal names are one file.
  std::string Identity(const std::string& name) override {
    return name == kStandardStreamName ? name : current_directory + "/" + name;
  }
  std::string CurrentDirectory() override { return current_directory; }
  std::vector<DirectoryEntry> ListCurrentDirectory() override {
    Count(Call::kList);
    std::vector<DirectoryEntry> listing;
    for (const Entry& entry : entries_) listing.push_back({entry.name, entry.is_directory});
    return listing;
  }
  std::uint64_t FreeSpace() override { return free_space; }

 private:
  struct Entry {
    std::string name;
    bool is_directory = false;
    std::string bytes;
    bool is_pipe = false;
  };
  struct Fault {
    Call call;
    int at;  // the call count at which it strikes
    RuntimeError error;
  };

  // Written into a buffer of its own; the commit puts it in place.
  class MemoryOutput final : public OutputFile {
   public:
    MemoryOutput(MemoryFileSystem& owner, std::string name)
        : owner_(owner), name_(std::move(name)) {}
    void Write(std::string_view bytes) override {
      owner_.Count(Call::kWrite);
      if (finished_) throw RuntimeError(ErrorNumber::kBadFileNameOrNumber);
      bytes_.append(bytes);
    }
    void Finish() override {
      if (finished_) return;
      owner_.Count(Call::kFinish);
      finished_ = true;
    }
    void Commit() override {
      Finish();
      owner_.Count(Call::kCommit);
      owner_.AddFile(name_, bytes_);
    }

   private:
    MemoryFileSystem& owner_;
    std::string name_;
    std::string bytes_;
    bool finished_ = false;
  };

  class MemoryInput final : public InputFile {
   public:
    MemoryInput(MemoryFileSystem& owner, std::string bytes)
        : owner_(owner), bytes_(std::move(bytes)) {}
    std::size_t Read(char* buffer, std::size_t size) override {
      owner_.Count(Call::kRead);
      const std::size_t n = bytes_.copy(buffer, size, position_);
      position_ += n;
      return n;
    }

   private:
    MemoryFileSystem& owner_;
    std::string bytes_;
    std::size_t position_ = 0;
  };

  static constexpr std::string_view kStandardStreamName = "-";

  static std::size_t Index(Call call) { return static_cast<std::size_t>(call); }

  // Counts the call and throws the fault scripted onto it, if any.
  void Count(Call call) {
    const int at = ++calls_[Index(call)];
    const auto fault = std::find_if(faults_.begin(), faults_.end(),
                                    [&](const Fault& f) { return f.call == call && f.at == at; });
    if (fault == faults_.end()) return;
    const RuntimeError error = fault->error;
    faults_.erase(fault);
    throw error;
  }

  // As on the disk: no name at all, or one taken by a directory, is no file.
  void RequireUsable(const std::string& name) const {
    if (name.empty()) throw RuntimeError(ErrorNumber::kBadFileName);
    const Entry* entry = Find(name);
    if (entry != nullptr && entry->is_directory) {
      throw RuntimeError(ErrorNumber::kPathFileAccessError);
    }
  }

  const Entry* Find(const std::string& name) const {
    for (const Entry& entry : entries_) {
      if (entry.name == name) return &entry;
    }
    return nullptr;
  }
  Entry* Find(const std::string& name) {
    return const_cast<Entry*>(std::as_const(*this).Find(name));
  }

  std::vector<Entry> entries_;
  std::vector<Fault> faults_;
  std::array<int, static_cast<std::size_t>(Call::kCount)> calls_{};
};

}  // namespace zd::testing
