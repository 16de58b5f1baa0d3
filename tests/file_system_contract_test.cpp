// The file-system contract the screens rely on, checked on the POSIX file
// system in a real directory and on the in-memory one the screen tests use,
// so that the two cannot drift apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix_file_system.h"
#include "platform/runtime_error.h"
#include "support/error_number_printer.h"
#include "support/memory_file_system.h"
#include "support/temp_directory.h"
#include "support/thrown_error.h"

namespace zd {
namespace {

using enum ErrorNumber;
using testing::ErrorOf;

// A working directory on the disk, seen through the POSIX file system.
struct OnDisk {
  testing::TempDirectory directory;
  PosixFileSystem files;
  void AddFile(const std::string& name, const std::string& bytes) {
    testing::TempDirectory::Write(name, bytes);
  }
  void AddDirectory(const std::string& name) { std::filesystem::create_directory(name); }
};

struct InMemory {
  testing::MemoryFileSystem files;
  void AddFile(const std::string& name, const std::string& bytes) { files.AddFile(name, bytes); }
  void AddDirectory(const std::string& name) { files.AddDirectory(name); }
};

template <typename Place>
class FileSystemContract : public ::testing::Test {
 protected:
  std::string ReadAll(const std::string& name) {
    auto in = place.files.Open(name);
    std::string bytes;
    char buffer[3];  // small, so that a file takes several reads
    for (std::size_t n; (n = in->Read(buffer, sizeof buffer)) != 0;) bytes.append(buffer, n);
    return bytes;
  }

  std::vector<std::string> ListedNames() {
    std::vector<std::string> names;
    for (const DirectoryEntry& entry : place.files.ListCurrentDirectory()) {
      names.push_back(entry.name + (entry.is_directory ? "/" : ""));
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  Place place;
};

using Places = ::testing::Types<OnDisk, InMemory>;
TYPED_TEST_SUITE(FileSystemContract, Places);

TYPED_TEST(FileSystemContract, ACommittedFileReplacesTheOldOneAndAnUncommittedOneDoesNot) {
  this->place.AddFile("DECK.CIR", "old");
  {
    auto file = this->place.files.Create("DECK.CIR");
    file->Write("new ");
    file->Write("deck");
    EXPECT_EQ(this->ReadAll("DECK.CIR"), "old") << "replaced before the commit";
    file->Commit();
  }
  EXPECT_EQ(this->ReadAll("DECK.CIR"), "new deck");
  {
    auto file = this->place.files.Create("DECK.CIR");
    file->Write("abandoned");
  }
  EXPECT_EQ(this->ReadAll("DECK.CIR"), "new deck");
  EXPECT_EQ(this->ListedNames(), std::vector<std::string>{"DECK.CIR"});
}

TYPED_TEST(FileSystemContract, NamesAreCaseSensitiveAndListedWithTheirKind) {
  this->place.AddFile("butter3.cir", "lower");
  this->place.AddDirectory("SUB.CIR");
  EXPECT_EQ(this->ReadAll("butter3.cir"), "lower");
  EXPECT_EQ(ErrorOf([&] { this->place.files.Open("BUTTER3.CIR"); }), kFileNotFound);
  EXPECT_EQ(this->ListedNames(), (std::vector<std::string>{"SUB.CIR/", "butter3.cir"}));
}

TYPED_TEST(FileSystemContract, FailuresOfNamesAreNumbered) {
  this->place.AddDirectory("adir");
  auto& files = this->place.files;
  EXPECT_EQ(ErrorOf([&] { files.Open("MISSING.CIR"); }), kFileNotFound);
  EXPECT_EQ(ErrorOf([&] { files.Open(""); }), kBadFileName);
  EXPECT_EQ(ErrorOf([&] { files.Create(""); }), kBadFileName);
  EXPECT_EQ(ErrorOf([&] { files.Open("adir"); }), kPathFileAccessError);
  EXPECT_EQ(ErrorOf([&] { files.Create("adir"); }), kPathFileAccessError);
}

// A finished file is on its way but not in place: the target keeps its old
// content until the commit, takes no more writes, and a finished file that is
// never committed leaves nothing behind.
TYPED_TEST(FileSystemContract, FinishedFileReplacesTheTargetOnlyOnCommit) {
  this->place.AddFile("DECK.CIR", "old");
  {
    auto first = this->place.files.Create("DECK.CIR");
    auto second = this->place.files.Create("OTHER.CIR");
    first->Write("new deck");
    second->Write("other");
    first->Finish();
    second->Finish();
    EXPECT_EQ(this->ReadAll("DECK.CIR"), "old") << "replaced by Finish";
    EXPECT_EQ(ErrorOf([&] { first->Write("more"); }), kBadFileNameOrNumber);
    first->Commit();
  }
  EXPECT_EQ(this->ReadAll("DECK.CIR"), "new deck");
  EXPECT_EQ(this->ListedNames(), std::vector<std::string>{"DECK.CIR"});
}

TYPED_TEST(FileSystemContract, StreamsReadFilesAndRefuseDirectories) {
  this->place.AddFile("IN.CIR", "a deck\r\n");
  this->place.AddDirectory("adir");
  auto in = this->place.files.OpenStream("IN.CIR");
  char buffer[16];
  const std::size_t n = in->Read(buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, n), "a deck\r\n");
  EXPECT_EQ(in->Read(buffer, sizeof buffer), 0u);
  EXPECT_EQ(ErrorOf([&] { this->place.files.OpenStream("adir"); }), kPathFileAccessError);
  EXPECT_EQ(ErrorOf([&] { this->place.files.OpenStream("MISSING.CIR"); }), kFileNotFound);
}

TYPED_TEST(FileSystemContract, IdentityTellsFilesApart) {
  this->place.AddFile("A.CIR", "a");
  this->place.AddFile("B.CIR", "b");
  auto& files = this->place.files;
  EXPECT_EQ(files.Identity("A.CIR"), files.Identity("A.CIR"));
  EXPECT_NE(files.Identity("A.CIR"), files.Identity("B.CIR"));
  EXPECT_NE(files.Identity("NEW.CIR"), files.Identity("A.CIR"));
  EXPECT_NE(files.Identity("NEW.CIR"), files.Identity("OTHER.CIR"));
  EXPECT_EQ(files.Identity("-"), "-");
}

// The double's streams: standard input as "-", and a pipe that Open refuses
// as the disk's Open refuses a FIFO.
TEST(MemoryFileSystemStreams, StandardInputAndPipesAreStreamsOnly) {
  testing::MemoryFileSystem files;
  files.standard_input = "from stdin";
  files.AddPipe("PIPE.CIR", "from a pipe");
  const auto read_all = [](InputFile& in) {
    std::string bytes;
    char buffer[4];
    for (std::size_t n; (n = in.Read(buffer, sizeof buffer)) != 0;) bytes.append(buffer, n);
    return bytes;
  };
  EXPECT_EQ(read_all(*files.OpenStream("-")), "from stdin");
  EXPECT_EQ(read_all(*files.OpenStream("PIPE.CIR")), "from a pipe");
  EXPECT_EQ(ErrorOf([&] { files.Open("PIPE.CIR"); }), kPathFileAccessError);
}

}  // namespace
}  // namespace zd
