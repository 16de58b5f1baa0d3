// A program run in a detached tmux session of its own, for end-to-end tests:
// keys go in with send-keys, the screen comes out with capture-pane, and a
// wrapper script records the program's pid, its exit status and the terminal
// modes (stty -g) before and after the run. Every session has its own tmux
// server, on a socket in its own scratch directory, so tests never share one;
// the server is killed and the directory removed with the session object.
#pragma once

#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_directory.h"

namespace zd::e2e {

using namespace std::chrono_literals;

struct ShellResult {
  int status;  // exit status, or 128 + signal
  std::string output;
};

// Runs a command with sh and returns its status and its stdout.
inline ShellResult RunShell(const std::string& command) {
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("popen failed: " + command);
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, n);
  const int raw = pclose(pipe);
  const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return {status, output};
}

inline std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The words, each quoted, each after a space: arguments to append to a
// command line.
inline std::string QuotedWords(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& w : words) line += " " + ShellQuote(w);
  return line;
}

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  return testing::TempDirectory::Read(path);
}

// The temporary directory of every test that uses the disk, here never the
// test's own working directory: the programs run in them, and tmux keeps its
// socket and scripts in one of them.
class ScratchDirectory : public testing::TempDirectory {
 public:
  ScratchDirectory() : TempDirectory(Mode::kStayOutside) {}
};

struct TmuxOptions {
  // The terminal type inside the pane: 256 colours, or "screen" for 8.
  std::string terminal = "tmux-256color";
  int columns = 80;
  int rows = 25;
  // Let the program switch to the alternate screen, to see that it switches
  // back; otherwise the pane keeps its last screen readable after it ends.
  bool alternate_screen = false;
};

struct PaneCursor {
  int column;  // 0-based, as tmux counts
  int row;
  bool visible;
};

class TmuxSession {
 public:
  // Starts command (a shell command line) in directory.
  TmuxSession(const std::string& command, const std::filesystem::path& directory,
              const TmuxOptions& options = {})
      : socket_((scratch_.Path() / "tmux.socket").string()) {
    const auto& s = scratch_.Path();
    std::ofstream(s / "tmux.conf")
        << "set -g status off\n"
        << "set -g default-terminal " << options.terminal << "\n"
        << "set -g alternate-screen " << (options.alternate_screen ? "on" : "off") << "\n";
    std::ofstream(s / "program.sh")
        << "echo $$ > " << ShellQuote((s / "pid.part").string()) << " && mv "
        << ShellQuote((s / "pid.part").string()) << " " << ShellQuote((s / "pid").string()) << "\n"
        << "ulimit -c 0\n"
        << "cd " << ShellQuote(directory.string()) << " || exit 97\n"
        << "exec " << command << "\n";
    // The pane stays open after the program, so its last screen can be read.
    // Ctrl-C and Ctrl-backslash reach the whole foreground group: the wrapper outlives
    // them to record the program's end (a caught signal is default again in
    // the program; an ignored one would stay ignored).
    std::ofstream(s / "run.sh") << "trap : INT QUIT\n"
                                << "stty -g > " << ShellQuote((s / "before").string()) << "\n"
                                << "sh " << ShellQuote((s / "program.sh").string()) << "\n"
                                << "code=$?\n"
                                << "stty -g > " << ShellQuote((s / "after").string()) << "\n"
                                << "echo $code > " << ShellQuote((s / "status.part").string())
                                << " && mv " << ShellQuote((s / "status.part").string()) << " "
                                << ShellQuote((s / "status").string()) << "\n"
                                << "exec sleep 600\n";
    const ShellResult started =
        RunShell("tmux -S " + ShellQuote(socket_) + " -f " +
                 ShellQuote((s / "tmux.conf").string()) + " new-session -d -s zd -x " +
                 std::to_string(options.columns) + " -y " + std::to_string(options.rows) + " " +
                 ShellQuote("sh " + ShellQuote((s / "run.sh").string())) + " 2>&1");
    if (started.status != 0) throw std::runtime_error("tmux did not start: " + started.output);
  }

  ~TmuxSession() { Tmux("kill-server"); }
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Types text as it stands, character by character.
  void SendText(const std::string& text) { Tmux("send-keys -t zd -l -- " + ShellQuote(text)); }
  // A named key as tmux knows it: Enter, Escape, F1, Up, C-c ...
  void SendKey(const std::string& name) { Tmux("send-keys -t zd " + name); }
  void Resize(int columns, int rows) {
    Tmux("resize-window -t zd -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  }

  // The screen as text, one line per row, trailing blanks dropped.
  std::string Capture() const { return Tmux("capture-pane -p -t zd").output; }
  // The same with the colours and attributes as SGR escape sequences.
  std::string CaptureWithColours() const { return Tmux("capture-pane -p -e -t zd").output; }
  static std::vector<std::string> Lines(const std::string& capture) {
    std::vector<std::string> lines;
    std::istringstream in(capture);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  std::vector<std::string> Rows() const { return Lines(Capture()); }

  PaneCursor Cursor() const {
    std::istringstream in(
        Tmux("display-message -p -t zd '#{cursor_x} #{cursor_y} #{cursor_flag}'").output);
    PaneCursor cursor{-1, -1, false};
    int visible = 0;
    in >> cursor.column >> cursor.row >> visible;
    cursor.visible = visible != 0;
    return cursor;
  }

  // True while the pane shows the alternate screen.
  bool AlternateScreen() const {
    return Tmux("display-message -p -t zd '#{alternate_on}'").output.starts_with("1");
  }

  // Polls the screen until text appears on it.
  bool WaitForText(const std::string& text, std::chrono::milliseconds timeout = 5s) const {
    return WaitUntil([&] { return Capture().find(text) != std::string::npos; }, timeout);
  }
  // The program's exit status (128 + signal when a signal ended it), once the
  // wrapper has recorded it.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout = 5s) const {
    const auto file = scratch_.Path() / "status";
    if (!WaitUntil([&] { return std::filesystem::exists(file); }, timeout)) return std::nullopt;
    return std::stoi(ReadWholeFile(file));
  }
  pid_t ProgramPid(std::chrono::milliseconds timeout = 5s) const {
    const auto file = scratch_.Path() / "pid";
    if (!WaitUntil([&] { return std::filesystem::exists(file); }, timeout)) return -1;
    return static_cast<pid_t>(std::stol(ReadWholeFile(file)));
  }
  // The terminal modes (stty -g) just before the program started and just
  // after it ended.
  std::string ModesBefore() const { return ReadWholeFile(scratch_.Path() / "before"); }
  std::string ModesAfter() const { return ReadWholeFile(scratch_.Path() / "after"); }

  template <typename Predicate>
  static bool WaitUntil(Predicate done, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      if (done()) return true;
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(20ms);
    }
  }

 private:
  ShellResult Tmux(const std::string& arguments) const {
    return RunShell("tmux -S " + ShellQuote(socket_) + " " + arguments + " 2>/dev/null");
  }

  ScratchDirectory scratch_;
  std::string socket_;
};

// The CPU time a process has used so far (utime + stime), in clock ticks; a
// busy loop shows as about 100 ticks a second, an idle wait as none.
inline long CpuTicks(pid_t pid) {
  const std::string stat = ReadWholeFile("/proc/" + std::to_string(pid) + "/stat");
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  // Fields 3 ... 13 come before utime and stime.
  for (int i = 3; i <= 13; ++i) fields >> field;
  long utime = 0, stime = 0;
  fields >> utime >> stime;
  return utime + stime;
}

// The program started in a fresh directory of its own, in its own tmux.
class ProgramInTmux {
 public:
  explicit ProgramInTmux(const TmuxOptions& options = {})
      : tmux(ShellQuote(ZANDRIFT_BINARY), work.Path(), options) {}
  ScratchDirectory work;  // the program's current directory
  TmuxSession tmux;
};

}  // namespace zd::e2e
