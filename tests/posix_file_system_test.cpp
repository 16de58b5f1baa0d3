// The POSIX file system on real files, links, devices and failures. Each test
// runs in a fresh directory of its own; tests that need a full or read-only
// file system mount a tiny tmpfs there and skip when mounting is not allowed.
#include "platform/posix_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/error_numbers.h"
#include "platform/runtime_error.h"
#include "support/error_number_printer.h"
#include "support/temp_directory.h"
#include "support/thrown_error.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using testing::TempDirectory;
using testing::ThrownError;
using enum ErrorNumber;

class PosixFileSystemTest : public ::testing::Test {
 protected:
  void Save(const std::string& name, const std::string& bytes) {
    auto file = files_.Create(name);
    file->Write(bytes);
    file->Commit();
  }

  TempDirectory directory_;
  PosixFileSystem files_;
};

TEST_F(PosixFileSystemTest, NewFileAppearsOnlyOnCommit) {
  auto file = files_.Create("DECK.CIR");
  file->Write("R1 1 2 50\r\n");
  const std::vector<std::string> during = TempDirectory::Names(directory_.Path());
  ASSERT_EQ(during.size(), 1u);
  EXPECT_EQ(during[0].rfind(".DECK.CIR.", 0), 0u) << during[0];
  EXPECT_FALSE(fs::exists("DECK.CIR"));
  file->Commit();
  EXPECT_EQ(TempDirectory::Read("DECK.CIR"), "R1 1 2 50\r\n");
  EXPECT_EQ(TempDirectory::Names(directory_.Path()), std::vector<std::string>{"DECK.CIR"});
}

TEST_F(PosixFileSystemTest, NewFileGetsTheUmaskRights) {
  const mode_t old_mask = umask(027);
  Save("DECK.CIR", "x");
  umask(old_mask);
  EXPECT_EQ(fs::status("DECK.CIR").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(PosixFileSystemTest, ReplacementKeepsTheRightsOfTheOldFile) {
  TempDirectory::Write("DECK.CIR", "old");
  fs::permissions("DECK.CIR",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  Save("DECK.CIR", "new");
  EXPECT_EQ(TempDirectory::Read("DECK.CIR"), "new");
  EXPECT_EQ(fs::status("DECK.CIR").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
}

TEST_F(PosixFileSystemTest, DiscardedFileLeavesTheOldOneAndNoTemporary) {
  TempDirectory::Write("DECK.CIR", "old deck");
  {
    auto file = files_.Create("DECK.CIR");
    file->Write("half a new deck");
  }
  EXPECT_EQ(TempDirectory::Read("DECK.CIR"), "old deck");
  EXPECT_EQ(TempDirectory::Names(directory_.Path()), std::vector<std::string>{"DECK.CIR"});
}

// A link to nothing is refused instead (posix_save_targets_test.cpp).
TEST_F(PosixFileSystemTest, LinkStaysALinkAndItsTargetIsReplaced) {
  fs::create_directory("store");
  TempDirectory::Write("store/REAL.CIR", "old");
  fs::create_symlink("store/REAL.CIR", "LINK.CIR");
  fs::create_symlink("LINK.CIR", "CHAIN.CIR");

  Save("CHAIN.CIR", "new");

  EXPECT_TRUE(fs::is_symlink("LINK.CIR"));
  EXPECT_TRUE(fs::is_symlink("CHAIN.CIR"));
  EXPECT_EQ(TempDirectory::Read("store/REAL.CIR"), "new");
  EXPECT_EQ(TempDirectory::Names("store"), std::vector<std::string>{"REAL.CIR"});
}

TEST_F(PosixFileSystemTest, PipeIsWrittenInPlace) {
  ASSERT_EQ(mkfifo("PIPE", 0600), 0);
  const int reader = open("PIPE", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  Save("PIPE", "through the pipe");
  char received[64] = {};
  EXPECT_EQ(read(reader, received, sizeof received), 16);
  close(reader);
  EXPECT_EQ(std::string(received), "through the pipe");
  EXPECT_TRUE(fs::is_fifo("PIPE"));
}

// A pipe nobody reads is a device that is not there: 68, and the device
// record names it.
TEST_F(PosixFileSystemTest, PipeWithoutReaderIsUnavailable) {
  ASSERT_EQ(mkfifo("PRINTER1", 0600), 0);
  const auto error = ThrownError([&] { files_.Create("PRINTER1"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Number(), kDeviceUnavailable);
  ASSERT_TRUE(error->Device());
  EXPECT_EQ(error->Device()->name, "PRINTER1");
  EXPECT_EQ(error->Device()->code, 0x8001);
}

// A pipe whose reader went away is the numbered error of a device fault
// instead of a SIGPIPE that would end the process on the spot.
TEST_F(PosixFileSystemTest, PipeWhoseReaderWentAwayIsANumberedError) {
  ASSERT_EQ(mkfifo("PIPE.CIR", 0600), 0);
  const auto write_after_the_reader_left = [&] {
    const int reader = open("PIPE.CIR", O_RDONLY | O_NONBLOCK);
    auto file = files_.Create("PIPE.CIR");
    close(reader);
    const auto error = ThrownError([&] { file->Write("a deck nobody reads"); });
    const bool names_the_pipe = error && error->Device() && error->Device()->name == "PIPE.CIR";
    std::_Exit(names_the_pipe ? ToInt(error->Number()) : 1);
  };
  EXPECT_EXIT(write_after_the_reader_left(), ::testing::ExitedWithCode(57), "");
}

// Temporaries of a save in progress elsewhere are locked; those of a process
// killed outright are not, and the next save of the name removes them.
TEST_F(PosixFileSystemTest, SaveRemovesStaleTemporariesOfItsNameOnly) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const auto start_save = [&](bool killed) {
    const pid_t child = fork();
    if (child == 0) {
      PosixFileSystem files;
      auto file = files.Create("DECK.CIR");
      file->Write("HALF");
      if (killed) raise(SIGKILL);
      if (write(ready[1], "r", 1) != 1) _exit(1);
      for (;;) pause();
    }
    return child;
  };
  int status = 0;
  const pid_t killed = start_save(true);
  ASSERT_EQ(waitpid(killed, &status, 0), killed);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::vector<std::string> stale = TempDirectory::Names(directory_.Path());
  ASSERT_EQ(stale.size(), 1u);
  const pid_t living = start_save(false);
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  std::vector<std::string> in_progress = TempDirectory::Names(directory_.Path());
  std::erase(in_progress, stale[0]);
  ASSERT_EQ(in_progress.size(), 1u);
  // Not temporaries of DECK.CIR: another name, no mark of the program, or
  // not the random suffix.
  const std::vector<std::string> others = {".OTHER.CIR.zandrift-tmp.abc123",
                                           ".DECK.CIR.zandrift-tmp.ab-123",
                                           ".DECK.CIR.zandrift-tmp.abc1234",
                                           "DECK.CIR.zandrift-tmp.abc123",
                                           ".DECK.CIR.abc123",
                                           ".DECK.CIR.backup"};
  for (const std::string& other : others) TempDirectory::Write(other, "x");

  Save("DECK.CIR", "NEW");
  kill(living, SIGKILL);
  waitpid(living, &status, 0);
  std::vector<std::string> expected = others;
  expected.push_back("DECK.CIR");
  expected.push_back(in_progress[0]);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(TempDirectory::Names(directory_.Path()), expected);
  EXPECT_EQ(TempDirectory::Read("DECK.CIR"), "NEW");
}

// A full device, made here as a copy of /dev/full so that a fault could never
// touch the real one.
TEST_F(PosixFileSystemTest, FullDeviceGivesDiskFull) {
  if (mknod("FULL", S_IFCHR | 0666, makedev(1, 7)) != 0) GTEST_SKIP() << "no mknod";
  std::unique_ptr<OutputFile> file;
  const auto open_error = ThrownError([&] { file = files_.Create("FULL"); });
  if (open_error && open_error->Number() == kPermissionDenied) {
    GTEST_SKIP() << "devices not usable here";
  }
  ASSERT_FALSE(open_error) << ToInt(open_error->Number());
  const auto error = ThrownError([&] { file->Write("R1 1 2 50\r\n"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Number(), kDiskFull);
  EXPECT_TRUE(fs::is_character_file("FULL"));
}

struct NameCase {
  const char* what;
  std::function<void(PosixFileSystem&)> call;
  ErrorNumber number;
  int system_error;  // the errno the error carries; 0 when the system was not asked
};

TEST_F(PosixFileSystemTest, FailuresOfNamesAndPathsAreNumbered) {
  fs::create_directory("adir");
  TempDirectory::Write("plain", "x");
  const std::string too_long(300, 'A');
  const std::string with_nul("A\0B", 3);
  fs::create_symlink("LOOP.CIR", "LOOP.CIR");
  const NameCase cases[] = {
      {"missing file", [](PosixFileSystem& f) { f.Open("MISSING.CIR"); }, kFileNotFound, ENOENT},
      {"missing directory, reading", [](PosixFileSystem& f) { f.Open("nodir/X.CIR"); },
       kFileNotFound, ENOENT},
      {"missing directory, creating", [](PosixFileSystem& f) { f.Create("nodir/X.CIR"); },
       kPathNotFound, ENOENT},
      {"file as directory", [](PosixFileSystem& f) { f.Create("plain/X.CIR"); }, kPathNotFound,
       ENOTDIR},
      {"directory as target", [](PosixFileSystem& f) { f.Create("adir"); }, kPathFileAccessError,
       EISDIR},
      {"directory to read", [](PosixFileSystem& f) { f.Open("adir"); }, kPathFileAccessError,
       EISDIR},
      {"directory as stream", [](PosixFileSystem& f) { f.OpenStream("adir"); },
       kPathFileAccessError, EISDIR},
      {"empty name, creating", [](PosixFileSystem& f) { f.Create(""); }, kBadFileName, 0},
      {"empty name, reading", [](PosixFileSystem& f) { f.Open(""); }, kBadFileName, 0},
      {"empty name, stream", [](PosixFileSystem& f) { f.OpenStream(""); }, kBadFileName, 0},
      {"NUL in name", [&](PosixFileSystem& f) { f.Create(with_nul); }, kBadFileName, 0},
      {"NUL in name, reading", [&](PosixFileSystem& f) { f.Open(with_nul); }, kBadFileName, 0},
      {"name too long", [&](PosixFileSystem& f) { f.Create(too_long); }, kBadFileName,
       ENAMETOOLONG},
      {"name too long, reading", [&](PosixFileSystem& f) { f.Open(too_long); }, kBadFileName,
       ENAMETOOLONG},
      {"link to itself", [](PosixFileSystem& f) { f.Create("LOOP.CIR"); }, kBadFileName, ELOOP},
      {"link to itself, reading", [](PosixFileSystem& f) { f.Open("LOOP.CIR"); }, kBadFileName,
       ELOOP},
  };
  for (const NameCase& c : cases) {
    const auto error = ThrownError([&] { c.call(files_); });
    ASSERT_TRUE(error) << c.what;
    EXPECT_EQ(error->Number(), c.number) << c.what;
    EXPECT_EQ(error->SystemError(), c.system_error) << c.what;
    EXPECT_FALSE(error->Device()) << c.what;
  }
  EXPECT_EQ(TempDirectory::Names(directory_.Path()),
            (std::vector<std::string>{"LOOP.CIR", "adir", "plain"}));
}

// A name just below the system's limit still leaves room for the temporary.
TEST_F(PosixFileSystemTest, LongestNameCanBeWritten) {
  const std::string longest(255, 'L');
  Save(longest, "x");
  EXPECT_EQ(TempDirectory::Read(longest), "x");
}

// Root passes every rights check, so the check runs as an ordinary user.
TEST_F(PosixFileSystemTest, RightsRefusedGivePermissionDenied) {
  fs::permissions(directory_.Path(),
                  fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::create_directory("locked");
  TempDirectory::Write("READONLY.CIR", "kept");
  fs::permissions("READONLY.CIR", fs::perms::owner_read | fs::perms::others_read);
  fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec);
  const auto run_as_nobody = [&](const std::string& name) {
    if (geteuid() == 0 && setuid(65534) != 0) std::_Exit(1);
    const auto error = ThrownError([&] { files_.Create(name); });
    std::_Exit(error ? ToInt(error->Number()) : 0);
  };
  const auto denied = ::testing::ExitedWithCode(ToInt(kPermissionDenied));
  EXPECT_EXIT(run_as_nobody("locked/X.CIR"), denied, "");
  EXPECT_EXIT(run_as_nobody("READONLY.CIR"), denied, "");
  EXPECT_EQ(TempDirectory::Read("READONLY.CIR"), "kept");
}

TEST_F(PosixFileSystemTest, NoFileDescriptorsLeftGivesTooManyFiles) {
  // A file system of its own, not the fixture's: the undefined-behaviour
  // checker needs a descriptor to look at an object it has not seen before,
  // and there is none left once the limit is set.
  const auto create_without_descriptors = [] {
    PosixFileSystem files;
    const rlimit none{0, 0};
    setrlimit(RLIMIT_NOFILE, &none);
    const auto error = ThrownError([&] { files.Create("X.CIR"); });
    std::_Exit(error ? ToInt(error->Number()) : 0);
  };
  EXPECT_EXIT(create_without_descriptors(), ::testing::ExitedWithCode(ToInt(kTooManyFiles)), "");
}

TEST_F(PosixFileSystemTest, FileSizeLimitGivesDiskFullAndKeepsTheOldFile) {
  Save("BIG.CIR", "old");
  const auto save_beyond_the_limit = [&] {
    const rlimit small{100, 100};
    setrlimit(RLIMIT_FSIZE, &small);
    const auto error = ThrownError([&] { Save("BIG.CIR", std::string(4096, 'x')); });
    std::_Exit(error ? ToInt(error->Number()) : 0);
  };
  // Without the file system's own handling the limit's signal would kill the
  // child instead of giving an exit code.
  EXPECT_EXIT(save_beyond_the_limit(), ::testing::ExitedWithCode(ToInt(kDiskFull)), "");
  EXPECT_EQ(TempDirectory::Read("BIG.CIR"), "old");
  EXPECT_EQ(TempDirectory::Names(directory_.Path()), std::vector<std::string>{"BIG.CIR"});
}

TEST_F(PosixFileSystemTest, ReadOnlyFileSystemIsAWriteProtectedDisk) {
  if (!directory_.MountTmpfs("ro", "size=64k")) GTEST_SKIP() << "cannot mount tmpfs";
  TempDirectory::Write("ro/DECK.CIR", "old");
  ASSERT_EQ(mount("tmpfs", "ro", "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
  for (const char* name : {"ro/DECK.CIR", "ro/NEW.CIR"}) {
    const auto error = ThrownError([&] { files_.Create(name); });
    ASSERT_TRUE(error) << name;
    EXPECT_EQ(error->Number(), kPermissionDenied) << name;
    ASSERT_TRUE(error->Device()) << name;
    EXPECT_EQ(error->Device()->name, "C:");
    EXPECT_EQ(error->Device()->code, 0);
  }
  EXPECT_EQ(TempDirectory::Read("ro/DECK.CIR"), "old");
}

// A write that does not fit is undone whole: the earlier deck stays as it
// was, nothing is left behind, and once there is room the same write again
// adds its bytes exactly once.
TEST_F(PosixFileSystemTest, FullDiskUndoesTheFailedWrite) {
  if (!directory_.MountTmpfs("tiny", "size=64k")) GTEST_SKIP() << "cannot mount tmpfs";
  const std::string old_deck = "old deck\r\n";
  TempDirectory::Write("tiny/DECK.CIR", old_deck);
  TempDirectory::Write("tiny/FILLER", std::string(40 * 1024, 'f'));

  const std::string head(8 * 1024, 'h');
  const std::string chunk(20 * 1024, 'c');
  {
    auto file = files_.Create("tiny/DECK.CIR");
    file->Write(head);
    const auto error = ThrownError([&] { file->Write(chunk); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Number(), kDiskFull);
    EXPECT_FALSE(error->Device());
    fs::remove("tiny/FILLER");
    file->Write(chunk);
    file->Commit();
  }
  EXPECT_EQ(TempDirectory::Read("tiny/DECK.CIR"), head + chunk);

  TempDirectory::Write("tiny/FILLER", std::string(60 * 1024, 'f'));
  {
    auto file = files_.Create("tiny/DECK.CIR");
    EXPECT_TRUE(ThrownError([&] { file->Write(chunk); }));
  }
  EXPECT_EQ(TempDirectory::Read("tiny/DECK.CIR"), head + chunk);
  EXPECT_EQ(TempDirectory::Names("tiny"), (std::vector<std::string>{"DECK.CIR", "FILLER"}));
}

TEST_F(PosixFileSystemTest, FreeSpaceOfTheWorkingDirectory) {
  if (!directory_.MountTmpfs("tiny", "size=64k")) GTEST_SKIP() << "cannot mount tmpfs";
  fs::current_path("tiny");
  EXPECT_EQ(files_.FreeSpace(), 65536u);
  TempDirectory::Write("FILLER", std::string(8192, 'f'));
  EXPECT_EQ(files_.FreeSpace(), 65536u - 8192u);
}

TEST_F(PosixFileSystemTest, ListsEveryEntryButDotAndDotDot) {
  TempDirectory::Write("B.CIR", "");
  TempDirectory::Write(".HIDDEN.CIR", "");
  fs::create_directory("SUB");
  fs::create_symlink("SUB", "TOSUB");
  fs::create_symlink("NOWHERE", "BROKEN");
  std::vector<DirectoryEntry> entries = files_.ListCurrentDirectory();
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  ASSERT_EQ(entries.size(), 5u);
  const std::vector<std::pair<std::string, bool>> expected = {
      {".HIDDEN.CIR", false}, {"B.CIR", false}, {"BROKEN", false}, {"SUB", true}, {"TOSUB", true}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(entries[i].name, expected[i].first);
    EXPECT_EQ(entries[i].is_directory, expected[i].second) << entries[i].name;
  }
}

TEST_F(PosixFileSystemTest, CurrentDirectoryIsTheAbsolutePath) {
  EXPECT_EQ(files_.CurrentDirectory(), fs::canonical(directory_.Path()).string());
  fs::create_directory("SUB");
  fs::current_path("SUB");
  EXPECT_EQ(files_.CurrentDirectory(), fs::canonical(directory_.Path() / "SUB").string());
}

// Reading a FIFO would wait for a writer and /dev/zero would never end: only
// regular files are read, the others refused at once as a directory is.
TEST_F(PosixFileSystemTest, OpenRefusesEverythingButARegularFile) {
  ASSERT_EQ(mkfifo("PIPE.CIR", 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", "ZERO.CIR"), 0);
  ASSERT_EQ(symlink("PIPE.CIR", "LINKED.CIR"), 0);
  TempDirectory::Write("REAL.CIR", "x");
  ASSERT_EQ(symlink("REAL.CIR", "TOREAL.CIR"), 0);
  for (const char* name : {"PIPE.CIR", "ZERO.CIR", "LINKED.CIR", "/dev/null"}) {
    const auto error = ThrownError([&] { files_.Open(name); });
    ASSERT_TRUE(error) << name;
    EXPECT_EQ(error->Number(), ErrorNumber::kPathFileAccessError) << name;
  }
  char byte = 0;
  EXPECT_EQ(files_.Open("TOREAL.CIR")->Read(&byte, 1), 1u) << "a link to a file is read";
  EXPECT_EQ(byte, 'x');
}

TEST_F(PosixFileSystemTest, OpenReadsTheBytesAsStored) {
  const std::string bytes(
      "A\r\n\0\x1A"
      "B",
      6);
  TempDirectory::Write("IN.CIR", bytes);
  auto in = files_.Open("IN.CIR");
  std::string got;
  char buffer[4];
  for (std::size_t n; (n = in->Read(buffer, sizeof buffer)) != 0;) got.append(buffer, n);
  EXPECT_EQ(got, bytes);
}

// A finished save still holds its temporary's lock: another save of the
// name does not take it for a stale one, and the commit then puts it in
// place. The finished bytes are on the disk under the temporary name.
TEST_F(PosixFileSystemTest, FinishedTemporaryIsKeptUntilItsCommit) {
  auto file = files_.Create("DECK.CIR");
  file->Write("finished deck");
  file->Finish();
  const std::vector<std::string> finished = TempDirectory::Names(directory_.Path());
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(TempDirectory::Read(finished[0]), "finished deck");
  Save("DECK.CIR", "a later save");
  EXPECT_EQ(TempDirectory::Read("DECK.CIR"), "a later save");
  file->Commit();
  EXPECT_EQ(TempDirectory::Read("DECK.CIR"), "finished deck");
  EXPECT_EQ(TempDirectory::Names(directory_.Path()), std::vector<std::string>{"DECK.CIR"});
}

struct StreamSource {
  const char* what;
  const char* name;  // the name given to OpenStream; %d: the descriptor
  int descriptor;    // where the pipe or socket is put in the child
  bool socket;       // a socket pair instead of a pipe
};

// Standard input and the names of the process's own descriptors read what
// the pipe or socket behind them holds. Each runs in a child with the pipe in
// place and its writer gone; the exit code says whether the bytes arrived.
TEST_F(PosixFileSystemTest, StreamsReadPipesAndSocketsBehindDescriptors) {
  constexpr int kSubstitution = 63;  // where bash puts a <(...)
  const StreamSource sources[] = {
      {"standard input", "-", STDIN_FILENO, false},
      {"/dev/stdin", "/dev/stdin", STDIN_FILENO, false},
      {"/proc/self/fd/0", "/proc/self/fd/0", STDIN_FILENO, false},
      {"process substitution", "/dev/fd/63", kSubstitution, false},
      {"socket as standard input", "-", STDIN_FILENO, true},
      {"socket as /dev/stdin", "/dev/stdin", STDIN_FILENO, true},
  };
  const std::string deck = "R1 1 2 50\r\n.END\r\n";
  for (const StreamSource& source : sources) {
    const auto read_through = [&] {
      int ends[2];
      const int made = source.socket ? socketpair(AF_UNIX, SOCK_STREAM, 0, ends) : pipe(ends);
      if (made != 0 || write(ends[1], deck.data(), deck.size()) != ssize_t(deck.size())) {
        std::_Exit(2);
      }
      close(ends[1]);
      if (dup2(ends[0], source.descriptor) < 0) std::_Exit(2);
      auto in = files_.OpenStream(source.name);
      std::string got;
      char buffer[5];
      for (std::size_t n; (n = in->Read(buffer, sizeof buffer)) != 0;) got.append(buffer, n);
      std::_Exit(got == deck ? 0 : 1);
    };
    EXPECT_EXIT(read_through(), ::testing::ExitedWithCode(0), "") << source.what;
  }
}

// A FIFO's reader waits for the writer: one that comes late still delivers
// its bytes, where a reader that did not wait would find the end at once.
TEST_F(PosixFileSystemTest, StreamWaitsForTheWriterOfAFifo) {
  ASSERT_EQ(mkfifo("PIPE.CIR", 0600), 0);
  const pid_t writer = fork();
  if (writer == 0) {
    usleep(100000);
    const int fd = open("PIPE.CIR", O_WRONLY);
    _exit(fd >= 0 && write(fd, "late deck", 9) == 9 ? 0 : 1);
  }
  auto in = files_.OpenStream("PIPE.CIR");
  std::string got;
  char buffer[4];
  for (std::size_t n; (n = in->Read(buffer, sizeof buffer)) != 0;) got.append(buffer, n);
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  EXPECT_EQ(got, "late deck");
  EXPECT_TRUE(fs::is_fifo("PIPE.CIR"));
}

// Devices are refused unopened, by name or as standard input, and so is a
// standard input that can only be written.
TEST_F(PosixFileSystemTest, StreamsRefuseDevices) {
  ASSERT_EQ(symlink("/dev/zero", "ZERO.CIR"), 0);
  for (const char* name : {"/dev/null", "ZERO.CIR"}) {
    const auto error = ThrownError([&] { files_.OpenStream(name); });
    ASSERT_TRUE(error) << name;
    EXPECT_EQ(error->Number(), kPathFileAccessError) << name;
    EXPECT_EQ(error->Reason(), "a device, not a file or a pipe") << name;
  }
  const auto standard_input_from = [&](const char* device, int mode) {
    const int fd = open(device, mode);
    if (fd < 0 || dup2(fd, STDIN_FILENO) < 0) std::_Exit(2);
    const auto error = ThrownError([&] { files_.OpenStream("-"); });
    std::_Exit(error ? ToInt(error->Number()) : 0);
  };
  EXPECT_EXIT(standard_input_from("/dev/null", O_RDONLY),
              ::testing::ExitedWithCode(ToInt(kPathFileAccessError)), "");
  EXPECT_EXIT(standard_input_from("/dev/null", O_WRONLY),
              ::testing::ExitedWithCode(ToInt(kBadFileNameOrNumber)), "");
}

// Every spelling of one file gives one key; the key of an existing file is
// its device and inode, that of a new name its absolute path.
TEST_F(PosixFileSystemTest, IdentityOfEverySpellingOfAFile) {
  fs::create_directory("sub");
  TempDirectory::Write("A.CIR", "a");
  TempDirectory::Write("B.CIR", "b");
  fs::create_symlink("A.CIR", "LINK.CIR");
  fs::create_symlink("../LINK.CIR", "sub/CHAIN.CIR");
  fs::create_hard_link("A.CIR", "HARD.CIR");
  const std::string absolute = fs::canonical(directory_.Path()).string();
  struct stat st;
  ASSERT_EQ(stat("A.CIR", &st), 0);
  const std::string key = files_.Identity("A.CIR");
  EXPECT_EQ(key, std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino));
  for (const std::string& name :
       std::vector<std::string>{"./A.CIR", "sub/../A.CIR", "LINK.CIR", "sub/CHAIN.CIR", "HARD.CIR",
                                absolute + "/A.CIR"}) {
    EXPECT_EQ(files_.Identity(name), key) << name;
  }
  EXPECT_NE(files_.Identity("B.CIR"), key);
  const std::string new_key = absolute + "/NEW.CIR";
  for (const std::string& name :
       std::vector<std::string>{"NEW.CIR", "./NEW.CIR", "sub/../NEW.CIR", new_key}) {
    EXPECT_EQ(files_.Identity(name), new_key) << name;
  }
  EXPECT_EQ(files_.Identity("/NEW.CIR"), "/NEW.CIR");
  EXPECT_EQ(files_.Identity("-"), "-");
}

// Device error codes by kind of device; the high byte 128 marks a character
// device.
TEST(ErrorNumberForDeviceCode, DiskAndCharacterDeviceColumns) {
  struct Row {
    std::uint16_t code;
    ErrorNumber disk;
    ErrorNumber character_device;
  };
  const Row rows[] = {
      {0, kPermissionDenied, kPermissionDenied},    // write-protected
      {1, kDeviceUnavailable, kDeviceUnavailable},  // no such unit
      {2, kDiskNotReady, kDeviceTimeout},           // not ready
      {7, kDiskMediaError, kDeviceIoError},         // unknown media
      {9, kOutOfPaper, kOutOfPaper},
      {10, kDeviceFault, kDeviceFault},     // write fault
      {3, kDeviceIoError, kDeviceIoError},  // codes without a row of their own
      {12, kDeviceIoError, kDeviceIoError},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ErrorNumberForDeviceCode(row.code), row.disk) << row.code;
    EXPECT_EQ(ErrorNumberForDeviceCode(row.code | 0x8000), row.character_device) << row.code;
  }
}

}  // namespace
}  // namespace zd
