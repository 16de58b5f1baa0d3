// The real program's command line writing into what a shell hands it: a log
// opened with ">>" and named as /dev/stdout keeps its earlier lines, and a
// pipe whose reader stops early ends the program quietly by SIGPIPE.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <utility>
#include <vector>

#include "e2e/tmux_session.h"

namespace zd::e2e {
namespace {

constexpr const char* kDesign = "design -f t -n 5 -r 0.5 --fc 10MHz";

// The deck as the program saves it into a fresh file of its own.
std::string DeckOnDisk(const ScratchDirectory& work) {
  const ShellResult saved =
      RunShell("cd " + ShellQuote(work.Path().string()) + " && " + ShellQuote(ZANDRIFT_BINARY) +
               " " + kDesign + " -o FRESH.CIR </dev/null");
  EXPECT_EQ(saved.status, 0);
  return ReadWholeFile(work.Path() / "FRESH.CIR");
}

struct StreamName {
  const char* output;    // the -o argument
  const char* redirect;  // how the shell opens the log for it
};

TEST(CommandLineStreamTargets, DeckNamedAsADescriptorIsAddedToTheLog) {
  ScratchDirectory work;
  const std::string deck = DeckOnDisk(work);
  ASSERT_FALSE(deck.empty());
  const StreamName names[] = {{"/dev/stdout", ">>"},
                              {"/dev/fd/1", ">>"},
                              {"/proc/self/fd/1", ">>"},
                              {"/dev/stderr", "2>>"},
                              {"/dev/fd/3", "3>>"}};
  for (const StreamName& n : names) {
    const std::string log = (work.Path() / "log.txt").string();
    std::ofstream(log, std::ios::binary) << "earlier line\n";
    const ShellResult run =
        RunShell("cd " + ShellQuote(work.Path().string()) + " && " + ShellQuote(ZANDRIFT_BINARY) +
                 " " + kDesign + " -o " + n.output + " </dev/null " + n.redirect + " log.txt");
    EXPECT_EQ(run.status, 0) << n.output;
    EXPECT_EQ(ReadWholeFile(log), "earlier line\n" + deck) << n.output;
  }
  EXPECT_EQ(testing::TempDirectory::Names(work.Path()),
            (std::vector<std::string>{"FRESH.CIR", "log.txt"}));
}

struct Ending {
  int status = 0;  // as waitpid gives it
  std::string errors;
};

// Runs the program with arguments and a pipe on descriptor pipe_descriptor
// (standard output otherwise /dev/null), of which the test reads a few bytes
// before it closes the reading end.
Ending RunIntoShortPipe(const ScratchDirectory& work, const std::vector<std::string>& arguments,
                        int pipe_descriptor) {
  int pipe_ends[2];
  EXPECT_EQ(pipe(pipe_ends), 0);
  const std::string errors_path = (work.Path() / "stderr.txt").string();
  const pid_t child = fork();
  if (child == 0) {
    // The pipe goes into its place last: the descriptors opened here may
    // have taken the number it is to have.
    close(pipe_ends[0]);
    const int errors = open(errors_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int nothing = open("/dev/null", O_RDWR);
    if (errors < 0 || nothing < 0 || dup2(errors, STDERR_FILENO) < 0 ||
        dup2(nothing, STDIN_FILENO) < 0 || dup2(nothing, STDOUT_FILENO) < 0 ||
        dup2(pipe_ends[1], pipe_descriptor) < 0 || chdir(work.Path().c_str()) != 0) {
      _exit(127);
    }
    std::vector<char*> argv = {const_cast<char*>(ZANDRIFT_BINARY)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(ZANDRIFT_BINARY, argv.data());
    _exit(127);
  }
  close(pipe_ends[1]);
  char head[16];
  EXPECT_GT(read(pipe_ends[0], head, sizeof head), 0);
  close(pipe_ends[0]);
  Ending ending;
  EXPECT_EQ(waitpid(child, &ending.status, 0), child);
  ending.errors = ReadWholeFile(errors_path);
  std::filesystem::remove(errors_path);
  return ending;
}

// As "zandrift response ... | head -c 16": the program is ended by SIGPIPE
// and says nothing, whether it writes standard output or a file names the
// pipe's descriptor.
TEST(CommandLineStreamTargets, ClosedPipeEndsTheCommandBySigpipeQuietly) {
  ScratchDirectory work;
  const std::vector<std::string> response = {
      "response", "-f", "b", "-n", "5", "--fc", "1k", "--points", "100000", "--format", "csv"};
  constexpr int kOtherDescriptor = 3;
  std::vector<std::string> named = response;
  named.insert(named.end(), {"--s2p", "/dev/fd/" + std::to_string(kOtherDescriptor)});
  const std::pair<std::vector<std::string>, int> runs[] = {{response, STDOUT_FILENO},
                                                           {named, kOtherDescriptor}};
  for (const auto& [arguments, descriptor] : runs) {
    const Ending ending = RunIntoShortPipe(work, arguments, descriptor);
    ASSERT_TRUE(WIFSIGNALED(ending.status)) << "ended with status " << ending.status;
    EXPECT_EQ(WTERMSIG(ending.status), SIGPIPE);
    EXPECT_EQ(ending.errors, "");
  }
  EXPECT_TRUE(testing::TempDirectory::Names(work.Path()).empty());
}

}  // namespace
}  // namespace zd::e2e
