// Channel 1 on the console device, on real files (a tiny tmpfs for a full
// disk), and on a file system whose reads fail on purpose.
#include "text/output_channel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/posix_file_system.h"
#include "platform/runtime_error.h"
#include "support/error_number_printer.h"
#include "support/temp_directory.h"
#include "support/thrown_error.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using testing::ErrorOf;
using testing::TempDirectory;
using enum ErrorNumber;

class OutputChannelTest : public ::testing::Test {
 protected:
  // A tiny tmpfs at tiny/, for a full disk.
  bool MountTinyTmpfs() { return directory_.MountTmpfs("tiny", "size=64k"); }

  std::vector<std::string> ReadAll(const std::string& name) {
    channel_.OpenForInput(name);
    std::vector<std::string> lines;
    while (!channel_.AtEnd()) lines.push_back(channel_.ReadLine());
    channel_.Close();
    return lines;
  }

  TempDirectory directory_;
  Console console_;
  PosixFileSystem files_;
  OutputChannel channel_{console_, files_};
};

TEST_F(OutputChannelTest, FileLinesEndInCrLfWithoutEndOfFileMark) {
  channel_.OpenForOutput("DECK.CIR");
  EXPECT_EQ(channel_.LineWidth(), 0);
  channel_.Put("R1 1 2 50");
  channel_.EndLine();
  EXPECT_EQ(channel_.Column(), 1);
  channel_.EndLine();
  channel_.Put(".END");
  channel_.Close();
  EXPECT_FALSE(channel_.IsOpen());
  EXPECT_EQ(TempDirectory::Read("DECK.CIR"), "R1 1 2 50\r\n\r\n.END");
  EXPECT_EQ(TempDirectory::Names(directory_.Path()), std::vector<std::string>{"DECK.CIR"});
}

// What is buffered shows in the temporary file beside the target: nothing
// while the lines total less than 512 bytes, all of them once a line end
// reaches 512.
TEST_F(OutputChannelTest, FileOutputGoesThroughA512ByteBuffer) {
  const auto temporary_size = [&] {
    for (const std::string& name : TempDirectory::Names(directory_.Path())) {
      if (name.rfind(".DECK.CIR.", 0) == 0) return fs::file_size(name);
    }
    return std::uintmax_t{99999};
  };
  channel_.OpenForOutput("DECK.CIR");
  const std::string line(98, 'x');  // 100 bytes with its line end
  for (int i = 0; i < 5; ++i) {
    channel_.Put(line);
    channel_.EndLine();
  }
  channel_.Put(std::string(10, 'y'));
  EXPECT_EQ(temporary_size(), 0u);
  channel_.EndLine();
  EXPECT_EQ(temporary_size(), 512u);
  channel_.Put("z");
  channel_.Close();
  EXPECT_EQ(fs::file_size("DECK.CIR"), 513u);
}

TEST_F(OutputChannelTest, ScreenDeviceWritesAtTheConsoleCursor) {
  console_.Locate(5, 10);
  channel_.OpenForOutput("scrn:");
  EXPECT_EQ(channel_.LineWidth(), 80);
  channel_.Put("HELLO");
  EXPECT_EQ(channel_.Column(), 15);
  channel_.EndLine();
  channel_.Put("NEXT");
  channel_.Close();
  EXPECT_EQ(console_.RowText(5, 10, 14), "HELLO");
  EXPECT_EQ(console_.RowText(6, 1, 4), "NEXT");
  EXPECT_EQ(console_.Row(), 6);
  EXPECT_EQ(console_.Column(), 5);
  EXPECT_TRUE(TempDirectory::Names(directory_.Path()).empty());
}

TEST_F(OutputChannelTest, WrongStateErrors) {
  TempDirectory::Write("IN.CIR", "line\r\n");
  EXPECT_EQ(ErrorOf([&] { channel_.Put("x"); }), kBadFileNameOrNumber);
  EXPECT_EQ(ErrorOf([&] { channel_.EndLine(); }), kBadFileNameOrNumber);
  EXPECT_EQ(ErrorOf([&] { channel_.AtEnd(); }), kBadFileNameOrNumber);
  EXPECT_EQ(ErrorOf([&] { channel_.ReadLine(); }), kBadFileNameOrNumber);
  EXPECT_EQ(ErrorOf([&] { channel_.Close(); }), std::nullopt);

  channel_.OpenForInput("IN.CIR");
  EXPECT_EQ(ErrorOf([&] { channel_.Put("x"); }), kBadFileMode);
  EXPECT_EQ(ErrorOf([&] { channel_.EndLine(); }), kBadFileMode);
  EXPECT_EQ(ErrorOf([&] { channel_.OpenForOutput("OUT.CIR"); }), kFileAlreadyOpen);
  EXPECT_EQ(ErrorOf([&] { channel_.OpenForInput("IN.CIR"); }), kFileAlreadyOpen);
  EXPECT_EQ(channel_.ReadLine(), "line");
  EXPECT_EQ(ErrorOf([&] { channel_.ReadLine(); }), kInputPastEndOfFile);
  channel_.Close();

  for (const char* name : {"OUT.CIR", "SCRN:"}) {
    channel_.OpenForOutput(name);
    EXPECT_EQ(ErrorOf([&] { channel_.AtEnd(); }), kBadFileMode) << name;
    EXPECT_EQ(ErrorOf([&] { channel_.ReadLine(); }), kBadFileMode) << name;
    EXPECT_EQ(ErrorOf([&] { channel_.OpenForOutput(name); }), kFileAlreadyOpen) << name;
    channel_.Close();
    channel_.Close();
  }
  EXPECT_EQ(ErrorOf([&] { channel_.OpenForInput("Scrn:"); }), kBadFileMode);
  EXPECT_EQ(ErrorOf([&] { channel_.OpenForInput("MISSING.CIR"); }), kFileNotFound);
  EXPECT_FALSE(channel_.IsOpen());
}

struct ReadCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> lines;
};

std::vector<ReadCase> ViewerReadCases() {
  using namespace std::string_literals;
  const std::string long_line(300, 'L');
  const std::string longer(5000, 'M');
  const std::string chunk_edge(4095, 'E');
  return {
      {"empty file", "", {}},
      {"CR only", "\r", {""}},
      {"CR ends lines", "A\rB\r", {"A", "B"}},
      {"CR LF", "A\r\nB\r\n", {"A", "B"}},
      {"CR CR LF", "A\r\r\nB", {"A", "", "B"}},
      {"LF only stays", "A\nB\n", {"A\nB\n"}},
      {"LF CR stays", "A\n\rB\r", {"A\n\rB"}},
      {"LF alone", "\n", {"\n"}},
      {"LF CR LF stays", "A\n\r\nB\rC", {"A\n\r\nB", "C"}},
      {"LF CR CR", "A\n\r\rB", {"A\n\r", "B"}},
      {"NULs dropped", "A\0B\r\0\nC"s, {"AB", "C"}},
      {"NULs only", "\0\0\0"s, {}},
      {"1A ends the file",
       "A\r\nB\x1A"
       "C\r\nD",
       {"A", "B"}},
      {"1A first",
       "\x1A"
       "A\r\n",
       {}},
      {"1A after a line end", "A\r\n\x1A\r\n", {"A"}},
      {"no final line end", "A\r\nlast", {"A", "last"}},
      {"300 characters", long_line + "\r\n" + longer, {long_line, longer}},
      {"CR LF across a read", chunk_edge + "\r\nB", {chunk_edge, "B"}},
  };
}

TEST_F(OutputChannelTest, ReadsLinesByTheViewerRules) {
  for (const ReadCase& c : ViewerReadCases()) {
    TempDirectory::Write("IN.CIR", c.bytes);
    EXPECT_EQ(ReadAll("IN.CIR"), c.lines) << c.what;
  }
}

// Read in pieces, the lines are the same, whatever the size of the pieces:
// a LF kept at the end of one piece still keeps a CR at the start of the next.
TEST_F(OutputChannelTest, ReadsTheSameLinesInBoundedPieces) {
  for (const std::size_t most : {1u, 2u, 3u, 4096u}) {
    for (const ReadCase& c : ViewerReadCases()) {
      TempDirectory::Write("IN.CIR", c.bytes);
      channel_.OpenForInput("IN.CIR");
      std::vector<std::string> lines;
      bool inside_line = false;
      while (!channel_.AtEnd()) {
        const LinePiece piece = channel_.ReadLinePiece(most);
        EXPECT_LE(piece.text.size(), most) << c.what;
        if (!inside_line) lines.emplace_back();
        lines.back() += piece.text;
        inside_line = !piece.ends_line;
      }
      channel_.Close();
      EXPECT_EQ(lines, c.lines) << c.what << ", pieces of " << most;
    }
  }
}

// The tiny file system holds the old deck and a filler that leaves too little
// room for the new one.
TEST_F(OutputChannelTest, FullDiskLeavesTheEarlierDeckAndNoTemporary) {
  if (!MountTinyTmpfs()) GTEST_SKIP() << "cannot mount tmpfs";
  TempDirectory::Write("tiny/DECK.CIR", "old deck\r\n");
  TempDirectory::Write("tiny/FILLER", std::string(56 * 1024, 'f'));
  const std::string line(510, 'x');

  channel_.OpenForOutput("tiny/DECK.CIR");
  std::optional<ErrorNumber> failed;
  for (int i = 0; i < 100 && !failed; ++i) {
    failed = ErrorOf([&] {
      channel_.Put(line);
      channel_.EndLine();
    });
  }
  EXPECT_EQ(failed, kDiskFull);
  EXPECT_TRUE(channel_.IsOpen());
  EXPECT_EQ(ErrorOf([&] { channel_.Close(); }), std::nullopt)
      << "the failed line is not in the buffer";

  // A failure at the close: the channel stays open, and destroying it
  // discards the file.
  {
    OutputChannel other(console_, files_);
    other.OpenForOutput("tiny/DECK.CIR");
    other.Put(std::string(9000, 'y'));
    EXPECT_EQ(ErrorOf([&] { other.Close(); }), kDiskFull);
    EXPECT_TRUE(other.IsOpen());
  }
  EXPECT_EQ(TempDirectory::Names("tiny"), (std::vector<std::string>{"DECK.CIR", "FILLER"}));
}

// After a failed line end the same line written again is stored once.
TEST_F(OutputChannelTest, RepeatedLineAfterAFailureIsWrittenOnce) {
  if (!MountTinyTmpfs()) GTEST_SKIP() << "cannot mount tmpfs";
  TempDirectory::Write("tiny/FILLER", std::string(60 * 1024, 'f'));
  std::string expected;
  channel_.OpenForOutput("tiny/DECK.CIR");
  bool repeated = false;
  for (int i = 0; i < 40; ++i) {
    const std::string line = "line " + std::to_string(i) + " " + std::string(200, 'a' + i % 26);
    const auto write_line = [&] {
      channel_.Put("line ");
      channel_.Put(line.substr(5));
      channel_.EndLine();
    };
    if (ErrorOf(write_line) == kDiskFull) {
      fs::remove("tiny/FILLER");
      write_line();
      repeated = true;
    }
    expected += line + "\r\n";
  }
  channel_.Close();
  EXPECT_TRUE(repeated);
  EXPECT_EQ(TempDirectory::Read("tiny/DECK.CIR"), expected);
}

TEST_F(OutputChannelTest, DestroyedWhileOpenLeavesTheEarlierFile) {
  TempDirectory::Write("DECK.CIR", "old deck\r\n");
  {
    OutputChannel other(console_, files_);
    other.OpenForOutput("DECK.CIR");
    for (int i = 0; i < 20; ++i) {
      other.Put(std::string(60, 'n'));
      other.EndLine();
    }
  }
  EXPECT_EQ(TempDirectory::Read("DECK.CIR"), "old deck\r\n");
  EXPECT_EQ(TempDirectory::Names(directory_.Path()), std::vector<std::string>{"DECK.CIR"});
}

// Reads from a script of chunks, failing once where the script says so.
class ScriptedFiles final : public FileSystem {
 public:
  explicit ScriptedFiles(std::vector<std::optional<std::string>> chunks)
      : chunks_(std::move(chunks)) {}
  std::unique_ptr<OutputFile> Create(const std::string&) override {
    throw RuntimeError(kPathFileAccessError);
  }
  std::unique_ptr<InputFile> Open(const std::string&) override {
    return std::make_unique<Input>(chunks_);
  }
  std::unique_ptr<InputFile> OpenStream(const std::string& name) override { return Open(name); }
  std::string Identity(const std::string& name) override { return name; }
  std::string CurrentDirectory() override { return "/"; }
  std::vector<DirectoryEntry> ListCurrentDirectory() override { return {}; }
  std::uint64_t FreeSpace() override { return 0; }

 private:
  // nullopt: the read fails with a device I/O error and the script moves on.
  class Input final : public InputFile {
   public:
    explicit Input(std::vector<std::optional<std::string>> chunks) : chunks_(std::move(chunks)) {}
    std::size_t Read(char* buffer, std::size_t size) override {
      if (next_ == chunks_.size()) return 0;
      const std::optional<std::string> chunk = chunks_[next_++];
      if (!chunk) throw RuntimeError(kDeviceIoError);
      EXPECT_LE(chunk->size(), size);
      chunk->copy(buffer, size);
      return chunk->size();
    }

   private:
    std::vector<std::optional<std::string>> chunks_;
    std::size_t next_ = 0;
  };

  std::vector<std::optional<std::string>> chunks_;
};

// The read fails while the channel looks for a LF after the CR: the line read
// again is the same line, and its LF is not taken for the next line.
TEST(OutputChannelRead, LineReadAgainAfterAFailureIsTheSameLine) {
  Console console;
  ScriptedFiles files({"AB\r", std::nullopt, "\nCD\r\n", std::nullopt, "EF"});
  OutputChannel channel(console, files);
  channel.OpenForInput("X.CIR");
  EXPECT_EQ(ErrorOf([&] { channel.ReadLine(); }), kDeviceIoError);
  EXPECT_EQ(channel.ReadLine(), "AB");
  EXPECT_EQ(channel.ReadLine(), "CD");
  EXPECT_EQ(ErrorOf([&] { channel.AtEnd(); }), kDeviceIoError);
  EXPECT_FALSE(channel.AtEnd());
  EXPECT_EQ(channel.ReadLine(), "EF");
  EXPECT_TRUE(channel.AtEnd());
}

}  // namespace
}  // namespace zd
