// Where a save on the POSIX file system puts its bytes: the process's own
// descriptors are written in place and never renamed over, links planted in
// a shared sticky directory and links to nothing are refused, and the users'
// own dot files beside a deck are never taken for the save's temporaries.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/posix_file_system.h"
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

constexpr uid_t kOtherUser = 65534;  // nobody

void Save(PosixFileSystem& files, const std::string& name, const std::string& bytes) {
  auto file = files.Create(name);
  file->Write(bytes);
  file->Commit();
}

ino_t InodeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

class SaveTargetTest : public ::testing::Test {
 protected:
  // A log as a shell opens it for ">>" (append) or ">" (no append), holding
  // an earlier line; the descriptor stays open for the test.
  int OpenLog(int mode) {
    const int fd = open("log.txt", O_WRONLY | O_CREAT | mode, 0644);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, "earlier\n", 8), 8);
    descriptors_.push_back(fd);
    return fd;
  }
  ~SaveTargetTest() override {
    for (int fd : descriptors_) close(fd);
  }

  TempDirectory directory_;
  PosixFileSystem files_;
  std::vector<int> descriptors_;
};

// Every spelling of a descriptor of the process: the bytes go where the
// descriptor writes, the log is the same file afterwards, and no temporary
// is left. The descriptor's offset is moved back to the start first, so a
// name opened anew (without the append mode) would write over "earlier".
TEST_F(SaveTargetTest, DescriptorNamesAppendWhereTheDescriptorAppends) {
  const int fd = OpenLog(O_APPEND);
  const std::string n = std::to_string(fd);
  ASSERT_EQ(symlink(("/dev/fd/" + n).c_str(), "OUT.CIR"), 0);
  const ino_t inode = InodeOf("log.txt");
  std::string expected = "earlier\n";
  for (const std::string& name :
       {"/dev/fd/" + n, "/proc/self/fd/" + n, "/proc/thread-self/fd/" + n,
        "/proc/" + std::to_string(getpid()) + "/fd/" + n, std::string("OUT.CIR")}) {
    ASSERT_EQ(lseek(fd, 0, SEEK_SET), 0);
    Save(files_, name, name + "\n");
    expected += name + "\n";
    EXPECT_EQ(TempDirectory::Read("log.txt"), expected) << name;
    EXPECT_EQ(InodeOf("log.txt"), inode) << name << " replaced the log";
  }
  EXPECT_TRUE(fs::is_symlink("OUT.CIR"));
  EXPECT_EQ(TempDirectory::Names(directory_.Path()),
            (std::vector<std::string>{"OUT.CIR", "log.txt"}));
}

// Without the append mode the bytes follow the descriptor's offset, as the
// shell's own writes to it would.
TEST_F(SaveTargetTest, DescriptorWithoutAppendWritesAtItsOffset) {
  const int fd = OpenLog(O_TRUNC);
  Save(files_, "/dev/fd/" + std::to_string(fd), "next\n");
  EXPECT_EQ(TempDirectory::Read("log.txt"), "earlier\nnext\n");
  EXPECT_EQ(lseek(fd, 0, SEEK_CUR), 13);
}

// Standard output and standard error redirected into a log with ">>": the
// log keeps its lines. Run in a child whose descriptors 1 and 2 are the log.
TEST_F(SaveTargetTest, StandardStreamsNamedAsDevicesAppendToTheirLog) {
  const int fd = OpenLog(O_APPEND);
  const auto save_through = [&](const char* name) {
    if (dup2(fd, STDOUT_FILENO) < 0 || dup2(fd, STDERR_FILENO) < 0) std::_Exit(1);
    const auto error = ThrownError([&] { Save(files_, name, std::string(name) + "\n"); });
    std::_Exit(error ? ToInt(error->Number()) : 0);
  };
  EXPECT_EXIT(save_through("/dev/stdout"), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(save_through("/dev/stderr"), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(TempDirectory::Read("log.txt"), "earlier\n/dev/stdout\n/dev/stderr\n");
  EXPECT_EQ(TempDirectory::Names(directory_.Path()), std::vector<std::string>{"log.txt"});
}

// A descriptor open for reading only is no place to write: refused, and the
// file behind it is neither written nor replaced.
TEST_F(SaveTargetTest, ReadOnlyDescriptorIsRefusedAndItsFileKept) {
  TempDirectory::Write("IN.CIR", "input deck\r\n");
  const int fd = open("IN.CIR", O_RDONLY);
  ASSERT_GE(fd, 0);
  descriptors_.push_back(fd);
  const ino_t inode = InodeOf("IN.CIR");
  const auto error = ThrownError([&] { files_.Create("/dev/fd/" + std::to_string(fd)); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Number(), kBadFileNameOrNumber);
  EXPECT_EQ(TempDirectory::Read("IN.CIR"), "input deck\r\n");
  EXPECT_EQ(InodeOf("IN.CIR"), inode);
}

struct StickyCase {
  const char* what;
  mode_t directory_mode;
  uid_t directory_owner;
  uid_t link_owner;
  const char* saved_as;  // the link itself, or a link of the user's to it
  bool followed;
};

// The kernel's protected_symlinks rule for the link the save resolves: in a
// sticky directory anyone may write, a link is followed only when it is the
// user's or the directory owner's. lchown needs root; the test runs as root
// in CI and skips otherwise.
TEST_F(SaveTargetTest, LinksInStickySharedDirectoriesAreFollowedOnlyFromTheirOwners) {
  const uid_t me = geteuid();
  const StickyCase cases[] = {
      {"planted by another user", 01777, me, kOtherUser, "shared/DECK.CIR", false},
      {"reached through the user's own link", 01777, me, kOtherUser, "MINE.CIR", false},
      {"the user's own", 01777, kOtherUser, me, "shared/DECK.CIR", true},
      {"the directory owner's", 01777, kOtherUser, kOtherUser, "shared/DECK.CIR", true},
      {"not sticky", 00777, me, kOtherUser, "shared/DECK.CIR", true},
      {"sticky, not world-writable", 01775, me, kOtherUser, "shared/DECK.CIR", true},
  };
  fs::create_directory("store");
  const std::string real = (directory_.Path() / "store" / "REAL.CIR").string();
  ASSERT_EQ(symlink("shared/DECK.CIR", "MINE.CIR"), 0);
  for (const StickyCase& c : cases) {
    fs::remove_all("shared");
    fs::create_directory("shared");
    TempDirectory::Write(real, "old");
    ASSERT_EQ(symlink(real.c_str(), "shared/DECK.CIR"), 0);
    if (lchown("shared/DECK.CIR", c.link_owner, static_cast<gid_t>(-1)) != 0) {
      GTEST_SKIP() << "links cannot be given to another user here";
    }
    ASSERT_EQ(chown("shared", c.directory_owner, static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(chmod("shared", c.directory_mode), 0);

    const auto error = ThrownError([&] { Save(files_, c.saved_as, "new"); });
    if (c.followed) {
      EXPECT_FALSE(error) << c.what;
      EXPECT_EQ(TempDirectory::Read(real), "new") << c.what;
    } else {
      ASSERT_TRUE(error) << c.what;
      EXPECT_EQ(error->Number(), kPermissionDenied) << c.what;
      EXPECT_EQ(error->Reason(), "a link planted by another user in a sticky directory");
      EXPECT_EQ(TempDirectory::Read(real), "old") << c.what;
    }
    EXPECT_TRUE(fs::is_symlink("shared/DECK.CIR")) << c.what;
    EXPECT_EQ(TempDirectory::Names("shared"), std::vector<std::string>{"DECK.CIR"}) << c.what;
    EXPECT_EQ(TempDirectory::Names("store"), std::vector<std::string>{"REAL.CIR"}) << c.what;
  }
}

// A link to nothing is never made into a new file, wherever it points and
// however it is reached.
TEST_F(SaveTargetTest, DanglingLinksAreRefusedAndCreateNothing) {
  fs::create_directory("store");
  ASSERT_EQ(symlink("store/LATER.CIR", "DANGLING.CIR"), 0);
  ASSERT_EQ(symlink("DANGLING.CIR", "CHAIN.CIR"), 0);
  ASSERT_EQ(symlink("nodir/LATER.CIR", "NOWHERE.CIR"), 0);
  for (const char* name : {"DANGLING.CIR", "CHAIN.CIR", "NOWHERE.CIR"}) {
    const auto error = ThrownError([&] { Save(files_, name, "deck"); });
    ASSERT_TRUE(error) << name;
    EXPECT_EQ(error->Number(), kPathFileAccessError) << name;
    EXPECT_EQ(error->Reason(), "a link to a file that does not exist") << name;
  }
  EXPECT_TRUE(TempDirectory::Names("store").empty());
  EXPECT_EQ(TempDirectory::Names(directory_.Path()),
            (std::vector<std::string>{"CHAIN.CIR", "DANGLING.CIR", "NOWHERE.CIR", "store"}));
}

// Names a person or another program gives files beside a deck, including
// ones of six letters or digits after the deck's name, outlive every save.
TEST_F(SaveTargetTest, UsersDotFilesBesideTheDeckSurviveASave) {
  const std::vector<std::string> theirs = {".DECK.CIR.backup", ".DECK.CIR.abc123",
                                           ".DECK.CIR.ZANDRI", ".DECK.CIR.zandrift-tmp"};
  for (const std::string& name : theirs) TempDirectory::Write(name, name);
  Save(files_, "DECK.CIR", "first");
  Save(files_, "DECK.CIR", "second");
  for (const std::string& name : theirs) EXPECT_EQ(TempDirectory::Read(name), name);
  EXPECT_EQ(TempDirectory::Read("DECK.CIR"), "second");
}

// While a save runs, its temporary is the one file beside the target, and
// its name is marked as the program's.
TEST_F(SaveTargetTest, TemporaryNameCarriesTheProgramsMark) {
  auto file = files_.Create("DECK.CIR");
  const std::vector<std::string> during = TempDirectory::Names(directory_.Path());
  ASSERT_EQ(during.size(), 1u);
  const std::regex temporary(R"(\.DECK\.CIR\.zandrift-tmp\.[A-Za-z0-9]{6})");
  EXPECT_TRUE(std::regex_match(during[0], temporary)) << during[0];
}

}  // namespace
}  // namespace zd
