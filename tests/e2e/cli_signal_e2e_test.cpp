// Signals that end the command line while it writes its output files: every
// temporary it created is gone, no output is put in place while another is
// still being written, and the process still ends by the signal, as the shell
// expects.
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

// A command line and the files it writes.
struct Command {
  std::vector<std::string> arguments;
  std::set<std::string> outputs;
  bool IsOutput(const std::string& name) const { return outputs.contains(name); }
  int OutputsIn(const std::vector<std::string>& names) const {
    return static_cast<int>(std::count_if(names.begin(), names.end(),
                                          [&](const std::string& n) { return IsOutput(n); }));
  }
};

// Large enough that each output takes a while to write; the SVG's temporary
// is written first, then the Touchstone file's, and only then are both put in
// place.
const Command kResponseFiles = {{"response", "-f", "b", "-n", "13", "--fc", "1MHz", "--points",
                                 "300k", "--format", "csv", "--svg", "big.svg", "--s2p", "big.s2p"},
                                {"big.s2p", "big.svg"}};
// Written in a moment: only some runs are caught with the temporary.
const Command kDesignDeck = {
    {"design", "-f", "t", "-n", "13", "-r", "0.5", "--fc", "1MHz", "-o", "BIG.CIR"}, {"BIG.CIR"}};

struct SignalCase {
  const char* name;
  int signal;
  // How many temporaries were created before the one whose creation the
  // signal is sent at.
  int temporaries_before;
};

void PrintTo(const SignalCase& c, std::ostream* out) {
  *out << "SIG" << c.name << " after " << c.temporaries_before << " temporaries";
}

// Starts the program in directory with its standard output discarded and
// every signal at its default and unblocked, as a shell would start it.
pid_t StartCommand(const Command& command, const std::filesystem::path& directory) {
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
  for (const std::string& a : command.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(ZANDRIFT_BINARY, argv.data());
  _exit(96);
}

// Follows the directory's events until a file that is not an output is
// created after `temporaries_before` others, and stops the program there;
// when the file is already gone (renamed) by the time it stops, it runs on
// to the next. True with the program stopped beside a temporary of its own,
// false when it ended first (its wait status then in ended).
bool StopBesideATemporary(const Command& command, int watch, pid_t child,
                          const std::filesystem::path& directory, int temporaries_before,
                          std::optional<int>& ended) {
  constexpr int kLookAtTheChildMs = 50;
  int temporaries = 0;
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
        if ((event->mask & IN_CREATE) != 0 && !command.IsOutput(name)) {
          created |= temporaries >= temporaries_before;
          ++temporaries;
        }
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
      if (command.OutputsIn(names) < static_cast<int>(names.size())) return true;
      kill(child, SIGCONT);
    } else if (waitpid(child, &status, WNOHANG) == child) {
      ended = status;
      return false;
    }
  }
}

// A run of the command stopped beside one of its temporaries, then sent the
// signal.
class SignalledRun {
 public:
  // False when the command ended before a temporary was seen (its wait status
  // then in ended).
  bool Stop(const Command& command, int temporaries_before) {
    command_ = &command;
    const int watch = inotify_init1(IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, work_.Path().c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
      return false;
    }
    child_ = StartCommand(command, work_.Path());
    const bool stopped = child_ > 0 && StopBesideATemporary(command, watch, child_, work_.Path(),
                                                            temporaries_before, ended);
    close(watch);
    if (stopped) outputs_before = command.OutputsIn(TempDirectory::Names(work_.Path()));
    return stopped;
  }

  // Sends the signal to the stopped command, lets it go on and checks how it
  // ended and what it left.
  void SignalAndCheck(int signal) {
    kill(child_, signal);
    kill(child_, SIGCONT);
    int status = 0;
    ASSERT_EQ(waitpid(child_, &status, 0), child_);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal) << strsignal(WTERMSIG(status));
    const std::vector<std::string> names = TempDirectory::Names(work_.Path());
    for (const std::string& name : names) {
      EXPECT_TRUE(command_->IsOutput(name)) << "left: " << name;
    }
    // An output whose rename had begun may be completed; none is lost.
    EXPECT_GE(command_->OutputsIn(names), outputs_before);
    outputs_after = command_->OutputsIn(names);
  }

  std::optional<int> ended;
  int outputs_before = 0;
  int outputs_after = 0;

 private:
  ScratchDirectory work_;
  const Command* command_ = nullptr;
  pid_t child_ = -1;
};

class CommandLineSignal : public ::testing::TestWithParam<SignalCase> {};

// The signal is sent while the program is stopped beside its temporary, so it
// comes while the output is being written however loaded the machine is.
TEST_P(CommandLineSignal, RemovesEveryTemporaryAndEndsBySignal) {
  const SignalCase& c = GetParam();
  SignalledRun run;
  ASSERT_TRUE(run.Stop(kResponseFiles, c.temporaries_before))
      << "no temporary seen; wait status " << run.ended.value_or(-1);
  // Stopped while its outputs are written, none of them is in place yet, and
  // the signal leaves none.
  EXPECT_EQ(run.outputs_before, 0);
  run.SignalAndCheck(c.signal);
  EXPECT_EQ(run.outputs_after, 0);
}

// The deck of -o: run again until a run is caught while it writes.
TEST(CommandLineDeckSignal, RemovesTheTemporaryOfTheDeck) {
  constexpr int kAttempts = 50;
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    SignalledRun run;
    if (!run.Stop(kDesignDeck, 0)) {
      ASSERT_TRUE(run.ended && WIFEXITED(*run.ended) && WEXITSTATUS(*run.ended) == 0);
      continue;
    }
    RecordProperty("attempts", attempt);
    run.SignalAndCheck(SIGTERM);
    return;
  }
  FAIL() << "no run of " << kAttempts << " was caught with its temporary";
}

INSTANTIATE_TEST_SUITE_P(
    Signals, CommandLineSignal,
    ::testing::Values(SignalCase{"TERM", SIGTERM, 0}, SignalCase{"INT", SIGINT, 1},
                      SignalCase{"HUP", SIGHUP, 0}, SignalCase{"QUIT", SIGQUIT, 1},
                      SignalCase{"USR1", SIGUSR1, 0}, SignalCase{"ALRM", SIGALRM, 1}),
    [](const auto& info) {
      return std::string(info.param.name) + "After" + std::to_string(info.param.temporaries_before);
    });

}  // namespace
}  // namespace zd::e2e
