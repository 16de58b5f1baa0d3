// Signals that end the command line while it writes its output files: every
// temporary it created is gone, an output already in place stays, and the
// process still ends by the signal, as the shell expects.
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"

namespace zd::e2e {
namespace {

using testing::TempDirectory;

// Large enough that each output takes a while to write; the SVG is written
// first, then the Touchstone file.
const std::vector<std::string> kArguments = {
    "response", "-f", "b", "-n", "13", "--fc", "1MHz", "--points", "300k", "--format", "csv",
    "--svg", "big.svg", "--s2p", "big.s2p"};
const std::set<std::string> kOutputs = {"big.s2p", "big.svg"};

struct SignalCase {
  const char* name;
  int signal;
  // How many outputs are in place at the least when the signal is sent, at
  // the creation of the next one's temporary.
  int outputs_done;
};

void PrintTo(const SignalCase& c, std::ostream* out) {
  *out << "SIG" << c.name << " after " << c.outputs_done << " outputs";
}

// Starts the program in directory with its standard output discarded and
// every signal at its default and unblocked, as a shell would start it.
pid_t StartCommand(const std::filesystem::path& directory) {
  const pid_t child = fork();
  if (child != 0) return child;
  if (chdir(directory.c_str()) != 0) _exit(97);
  if (!freopen("/dev/null", "w", stdout)) _exit(97);
  const rlimit no_core{0, 0};
  setrlimit(RLIMIT_CORE, &no_core);
  for (int s = 1; s < NSIG; ++s) signal(s, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  std::vector<char*> argv{const_cast<char*>(ZANDRIFT_BINARY)};
  for (const std::string& a : kArguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(ZANDRIFT_BINARY, argv.data());
  _exit(96);
}

int OutputsIn(const std::vector<std::string>& names) {
  return static_cast<int>(std::count_if(names.begin(), names.end(),
                                        [](const std::string& n) { return kOutputs.contains(n); }));
}

// Follows the directory's events until a file that is not an output is
// created once `outputs_done` outputs are in place, and stops the program
// there; when the file is already gone (renamed) by the time it stops, it
// runs on to the next. True with the program stopped beside a temporary of
// its own, false when it ended first (its wait status then in ended).
bool StopBesideATemporary(int watch, pid_t child, const std::filesystem::path& directory,
                          int outputs_done, std::optional<int>& ended) {
  constexpr int kLookAtTheChildMs = 50;
  int in_place = 0;
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    bool created = false;
    pollfd events{watch, POLLIN, 0};
    if (poll(&events, 1, kLookAtTheChildMs) > 0) {
      const ssize_t got = read(watch, buffer, sizeof buffer);
      if (got <= 0) return false;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        const std::string name = event->len > 0 ? event->name : "";
        if ((event->mask & IN_MOVED_TO) != 0 && kOutputs.contains(name)) ++in_place;
        created |= (event->mask & IN_CREATE) != 0 && !kOutputs.contains(name) &&
                   in_place >= outputs_done;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    int status = 0;
    if (created) {
      kill(child, SIGSTOP);
      if (waitpid(child, &status, WUNTRACED) != child) return false;
      if (!WIFSTOPPED(status)) {
        ended = status;
        return false;
      }
      const std::vector<std::string> names = TempDirectory::Names(directory);
      if (OutputsIn(names) < static_cast<int>(names.size())) return true;
      kill(child, SIGCONT);
    } else if (waitpid(child, &status, WNOHANG) == child) {
      ended = status;
      return false;
    }
  }
}

class CommandLineSignal : public ::testing::TestWithParam<SignalCase> {};

// The signal is sent while the program is stopped beside its temporary, so it
// comes while the output is being written however loaded the machine is.
TEST_P(CommandLineSignal, RemovesEveryTemporaryAndEndsBySignal) {
  const SignalCase& c = GetParam();
  ScratchDirectory work;
  const int watch = inotify_init1(IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, work.Path().c_str(), IN_CREATE | IN_MOVED_TO), 0);
  const pid_t child = StartCommand(work.Path());
  ASSERT_GT(child, 0);
  std::optional<int> ended;
  const bool stopped = StopBesideATemporary(watch, child, work.Path(), c.outputs_done, ended);
  close(watch);
  ASSERT_TRUE(stopped) << "no temporary seen; wait status " << ended.value_or(-1);
  const int outputs_before = OutputsIn(TempDirectory::Names(work.Path()));
  EXPECT_GE(outputs_before, c.outputs_done);
  kill(child, c.signal);
  kill(child, SIGCONT);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), c.signal) << strsignal(WTERMSIG(status));
  const std::vector<std::string> names = TempDirectory::Names(work.Path());
  for (const std::string& name : names) EXPECT_TRUE(kOutputs.contains(name)) << "left: " << name;
  // An output whose rename had begun may be completed; none is lost.
  EXPECT_GE(OutputsIn(names), outputs_before);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, CommandLineSignal,
    ::testing::Values(SignalCase{"TERM", SIGTERM, 0}, SignalCase{"INT", SIGINT, 1},
                      SignalCase{"HUP", SIGHUP, 0}, SignalCase{"QUIT", SIGQUIT, 1},
                      SignalCase{"USR1", SIGUSR1, 0}, SignalCase{"ALRM", SIGALRM, 1}),
    [](const auto& info) {
      return std::string(info.param.name) + "After" + std::to_string(info.param.outputs_done);
    });

}  // namespace
}  // namespace zd::e2e
