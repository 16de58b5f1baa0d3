// The terminal going away under the running program (its tmux killed): the
// program ends at once with status 129, also when SIGHUP is ignored and only
// the terminal itself can tell that it is gone.
#include <signal.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "e2e/main_menu_bar.h"
#include "e2e/tmux_session.h"

namespace zd::e2e {
namespace {

constexpr auto kEndWithin = 1s;

// True while the process exists and has not ended (a zombie has ended).
bool Running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const std::size_t after_name = line.rfind(')');
  return after_name != std::string::npos && line.size() > after_name + 2 &&
         line[after_name + 2] != 'Z';
}

// The program's process: the pid the session recorded, once it has become
// the program (the shell before it execs into it).
bool IsTheProgram(pid_t pid) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  return std::getline(comm, name) && name == "zandrift";
}

TEST(LostTerminal, TheProgramWithHangUpIgnoredEndsWhenItsTmuxIsKilled) {
  ScratchDirectory work;
  std::optional<TmuxSession> tmux;
  tmux.emplace("sh -c " + ShellQuote("trap '' HUP; exec " + ShellQuote(ZANDRIFT_BINARY)),
               work.Path());
  ASSERT_TRUE(tmux->WaitForText(kMenuBar)) << tmux->Capture();
  const pid_t pid = tmux->ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(IsTheProgram(pid));
  tmux.reset();  // kills the tmux server and with it the terminal
  const bool ended = TmuxSession::WaitUntil([&] { return !Running(pid); }, kEndWithin);
  if (!ended) kill(pid, SIGKILL);
  EXPECT_TRUE(ended) << "still running " << kEndWithin.count() << " s after the terminal went";
}

struct HangUpCase {
  const char* name;
  // What the shell around the program does with SIGHUP for it.
  const char* disposition;
};

void PrintTo(const HangUpCase& c, std::ostream* out) { *out << c.name; }

class LostTerminalStatus : public ::testing::TestWithParam<HangUpCase> {};

// A shell that ignores SIGHUP itself outlives the terminal and records the
// program's status: 129 both ways, by the signal where it is not ignored.
TEST_P(LostTerminalStatus, Is129) {
  ScratchDirectory work;
  ScratchDirectory records;
  const auto status_file = records.Path() / "status";
  const std::string part = ShellQuote((records.Path() / "status.part").string());
  const std::string script = "trap '' HUP; (" + std::string(GetParam().disposition) + " exec " +
                             ShellQuote(ZANDRIFT_BINARY) + "); echo $? > " + part + " && mv " +
                             part + " " + ShellQuote(status_file.string());
  std::optional<TmuxSession> tmux;
  tmux.emplace("sh -c " + ShellQuote(script), work.Path());
  ASSERT_TRUE(tmux->WaitForText(kMenuBar)) << tmux->Capture();
  tmux.reset();
  const bool recorded =
      TmuxSession::WaitUntil([&] { return std::filesystem::exists(status_file); }, kEndWithin);
  if (!recorded) {
    // Ends the program this test started, found by its working directory.
    const ShellResult found = RunShell(
        "for p in /proc/[0-9]*; do [ \"$(readlink $p/cwd)\" = " + ShellQuote(work.Path().string()) +
        " ] && echo ${p#/proc/}; done");
    for (std::istringstream pids(found.output); pids;) {
      pid_t pid = 0;
      if (pids >> pid && IsTheProgram(pid)) kill(pid, SIGKILL);
    }
  }
  ASSERT_TRUE(recorded) << "still running " << kEndWithin.count() << " s after the terminal went";
  EXPECT_EQ(ReadWholeFile(status_file), "129\n");
}

INSTANTIATE_TEST_SUITE_P(HangUp, LostTerminalStatus,
                         ::testing::Values(HangUpCase{"Ignored", ""},
                                           HangUpCase{"Default", "trap - HUP;"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zd::e2e
