// The rescue of a process ended by a signal, in a child process of its own:
// the reset bytes reach the terminal (here a pipe on stdout), the temporary
// file of a save in progress is removed, and the child still ends by the
// signal that was sent.
#include "platform/terminal_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/pending_temporary_files.h"
#include "platform/posix_file_system.h"
#include "support/temp_directory.h"

namespace zd {
namespace {

using testing::TempDirectory;

constexpr std::string_view kResetBytes = "<terminal reset>";
constexpr char kReady = 'r';

struct RescueCase {
  const char* name;
  int signal;
};

void PrintTo(const RescueCase& c, std::ostream* out) { *out << "SIG" << c.name; }

class RescueOfAnEndingSignal : public ::testing::TestWithParam<RescueCase> {};

// The child saves and discards decks enough to use every slot of the pending
// temporaries twice over, then saves one half-way and waits; the parent sends
// the signal from outside, as kill(1) would.
TEST_P(RescueOfAnEndingSignal, RestoresTheTerminalRemovesTheTemporaryAndEndsBySignal) {
  TempDirectory directory;
  TempDirectory::Write("DECK.CIR", "EARLIER\r\n");
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The test's own terminal, if it has one, is never touched.
    dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    close(output[0]);
    termios modes{};
    InstallTerminalRescue(modes);
    SetTerminalResetBytes(kResetBytes);
    PosixFileSystem files;
    for (int i = 0; i < 2 * kPendingTemporarySlots; ++i) {
      auto earlier = files.Create(i % 2 == 0 ? "OTHER.CIR" : "DECK.CIR");
      earlier->Write("EARLIER\r\n");
      if (i % 2 == 0) earlier->Commit();
    }
    auto file = files.Create("DECK.CIR");
    file->Write("HALF A DECK");
    if (write(STDOUT_FILENO, &kReady, 1) != 1) _exit(90);
    for (;;) pause();
  }
  close(output[1]);
  char ready = 0;
  ASSERT_EQ(read(output[0], &ready, 1), 1);
  EXPECT_EQ(TempDirectory::Names(directory.Path()).size(), 3u) << "a save in progress";
  ASSERT_EQ(kill(child, GetParam().signal), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  std::string written;
  char buffer[256];
  for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;) written.append(buffer, n);
  close(output[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), GetParam().signal);
  EXPECT_EQ(written, kResetBytes);
  EXPECT_EQ(TempDirectory::Names(directory.Path()),
            (std::vector<std::string>{"DECK.CIR", "OTHER.CIR"}));
  EXPECT_EQ(TempDirectory::Read("DECK.CIR"), "EARLIER\r\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, RescueOfAnEndingSignal,
                         ::testing::Values(RescueCase{"INT", SIGINT}, RescueCase{"TERM", SIGTERM},
                                           RescueCase{"HUP", SIGHUP}, RescueCase{"QUIT", SIGQUIT},
                                           RescueCase{"USR1", SIGUSR1}, RescueCase{"USR2", SIGUSR2},
                                           RescueCase{"ALRM", SIGALRM},
                                           RescueCase{"VTALRM", SIGVTALRM},
                                           RescueCase{"PROF", SIGPROF}, RescueCase{"XCPU", SIGXCPU},
                                           RescueCase{"IO", SIGIO}, RescueCase{"RTMIN", SIGRTMIN},
                                           RescueCase{"RTMAX", SIGRTMAX}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RescuedSignals, AreThoseThatEndTheProcessAndCanBeCaught) {
  for (int s : {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGABRT, SIGSEGV, SIGUSR1, SIGUSR2, SIGALRM,
                SIGTERM, SIGVTALRM, SIGPROF, SIGXCPU, SIGRTMIN + 2}) {
    EXPECT_TRUE(IsRescuedSignal(s)) << sigabbrev_np(s);
  }
  // Uncatchable, ignored by the file system so that they become numbered
  // errors, or harmless by default.
  for (int s : {SIGKILL, SIGSTOP, SIGPIPE, SIGXFSZ, SIGCHLD, SIGWINCH, SIGCONT, SIGTSTP, SIGURG}) {
    EXPECT_FALSE(IsRescuedSignal(s)) << sigabbrev_np(s);
  }
}

// Held back while a save creates or renames its temporary file, delivered as
// soon as the step is over.
TEST(EndingSignalsBlocked, HoldsBackSignalsFromOutsideUntilTheEnd) {
  sigset_t before, during, after;
  pthread_sigmask(SIG_BLOCK, nullptr, &before);
  {
    EndingSignalsBlocked held;
    pthread_sigmask(SIG_BLOCK, nullptr, &during);
  }
  pthread_sigmask(SIG_BLOCK, nullptr, &after);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGALRM}) {
    EXPECT_TRUE(sigismember(&during, s)) << sigabbrev_np(s);
    EXPECT_EQ(sigismember(&after, s), sigismember(&before, s)) << sigabbrev_np(s);
  }
  // A fault held back would end the process without any rescue.
  EXPECT_FALSE(sigismember(&during, SIGSEGV));
}

// The command line's rescue: the temporary of an output being written goes,
// the terminal is left alone (no reset bytes, even where some are known), a
// signal the process was started with ignored stays ignored, and the process
// ends by the signal.
TEST(TemporaryFileRescue, RemovesTheTemporaryLeavesTheTerminalAndEndsBySignal) {
  TempDirectory directory;
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
    dup2(output[1], STDOUT_FILENO);
    close(output[0]);
    signal(SIGHUP, SIG_IGN);
    SetTerminalResetBytes(kResetBytes);
    InstallTemporaryFileRescue();
    PosixFileSystem files;
    auto done = files.Create("DONE.S2P");
    done->Write("WHOLE");
    done->Commit();
    auto file = files.Create("BIG.S2P");
    file->Write("HALF A FILE");
    if (write(STDOUT_FILENO, &kReady, 1) != 1) _exit(90);
    for (;;) pause();
  }
  close(output[1]);
  char ready = 0;
  ASSERT_EQ(read(output[0], &ready, 1), 1);
  EXPECT_EQ(TempDirectory::Names(directory.Path()).size(), 2u) << "an output in progress";
  ASSERT_EQ(kill(child, SIGHUP), 0);
  ASSERT_EQ(kill(child, SIGTERM), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  std::string written;
  char buffer[256];
  for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;) written.append(buffer, n);
  close(output[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(written, "");
  EXPECT_EQ(TempDirectory::Names(directory.Path()), std::vector<std::string>{"DONE.S2P"});
}

// A terminal that has gone ends the process with the rescue done either way:
// by SIGHUP where the rescue catches it, with status 129 where SIGHUP is
// ignored (which would otherwise leave the program waiting for keys that can
// never come).
TEST(EndForLostTerminal, RescuesAndEndsByHangUpOrWithStatus129) {
  for (const bool ignored : {false, true}) {
    SCOPED_TRACE(ignored ? "SIGHUP ignored" : "SIGHUP caught");
    TempDirectory directory;
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
      dup2(output[1], STDOUT_FILENO);
      close(output[0]);
      signal(SIGHUP, ignored ? SIG_IGN : SIG_DFL);
      termios modes{};
      InstallTerminalRescue(modes);
      SetTerminalResetBytes(kResetBytes);
      PosixFileSystem files;
      auto file = files.Create("DECK.CIR");
      file->Write("HALF A DECK");
      EndForLostTerminal();
    }
    close(output[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::string written;
    char buffer[256];
    for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;) written.append(buffer, n);
    close(output[0]);
    if (ignored) {
      ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
      EXPECT_EQ(WEXITSTATUS(status), 129);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
      EXPECT_EQ(WTERMSIG(status), SIGHUP);
    }
    EXPECT_EQ(written, kResetBytes);
    EXPECT_EQ(TempDirectory::Names(directory.Path()), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace zd
