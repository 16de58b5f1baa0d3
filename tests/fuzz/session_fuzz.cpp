// Fuzz target: the whole interactive program in-process, driven by
// fuzzer-chosen keys (and keyboard failures) on the real file system, in a
// private working directory full of hostile entries: a FIFO, a directory,
// link loops, a dangling link, a socket, a file of no permissions, decks of
// odd bytes. After every input no temporary file may be left, the deck no key
// can name must be byte for byte as it was, and every other deck in the
// directory must be either as it was or complete. The directory is then put
// back as it was for the next input.
//
// The first byte of an input chooses whether saves run under a file-size
// limit smaller than a deck (a full disk); the rest are keys: 0 and a byte
// for an extended key, 1 and a byte for a failing wait, any other byte the
// key of that character. "/" is never a key, so nothing is written outside
// the directory, and neither is "~", so the protected deck's name cannot be
// typed.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "deck/program_state.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/posix_file_system.h"
#include "platform/runtime_error.h"
#include "screens/main_menu.h"
#include "screens/program_exit.h"
#include "screens/session.h"
#include "support/recording_tones.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

constexpr char kExtendedPrefix = 0;
constexpr char kFailurePrefix = 1;
// Less than any complete deck but the empty one: a third-order deck stops at
// its last line, a longer one further up. It stays above the longest input
// (-max_len=512 in run_fuzzers.sh), so the input of a crash under the limit
// can still be written out.
constexpr rlim_t kSmallFileLimit = 530;
constexpr std::string_view kCompleteDeckEnd = ".END\r\n";
constexpr std::string_view kDeckExtension = ".CIR";

constexpr char kScanCodes[] = {
    zd::scan::kF1,   zd::scan::kF2,       zd::scan::kF10,    zd::scan::kF12,   zd::scan::kHome,
    zd::scan::kUp,   zd::scan::kPageUp,   zd::scan::kLeft,   zd::scan::kRight, zd::scan::kEnd,
    zd::scan::kDown, zd::scan::kPageDown, zd::scan::kInsert, zd::scan::kDelete};
constexpr zd::ErrorNumber kKeyboardFailures[] = {zd::ErrorNumber::kDeviceTimeout,
                                                 zd::ErrorNumber::kDeviceFault,
                                                 zd::ErrorNumber::kDeviceIoError};

struct KeysExhausted {};

class FuzzedKeyboard final : public zd::Keyboard {
 public:
  explicit FuzzedKeyboard(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const char b = bytes[i];
      if ((b == kExtendedPrefix || b == kFailurePrefix) && i + 1 < bytes.size()) {
        const auto pick = static_cast<unsigned char>(bytes[++i]);
        if (b == kExtendedPrefix) {
          keys_.push_back({zd::ExtendedKey(kScanCodes[pick % std::size(kScanCodes)]), false, {}});
        } else {
          keys_.push_back({{}, true, kKeyboardFailures[pick % std::size(kKeyboardFailures)]});
        }
      } else if (b != '/' && b != '~' && b != kExtendedPrefix) {
        keys_.push_back({std::string(1, b), false, {}});
      }
    }
  }
  std::string Poll() override { return keys_.empty() ? std::string() : Next(); }
  std::string WaitKey() override {
    if (keys_.empty()) throw KeysExhausted{};
    return Next();
  }
  void DiscardTypeAhead(std::chrono::milliseconds) override {}

 private:
  struct Entry {
    std::string key;
    bool fails;
    zd::ErrorNumber failure;
  };
  std::string Next() {
    const Entry entry = keys_.front();
    keys_.pop_front();
    if (entry.fails) throw zd::RuntimeError(entry.failure);
    return entry.key;
  }
  std::deque<Entry> keys_;
};

// The regular files of the directory as they are put back before every input.
const std::map<std::string, std::string>& SeededFiles() {
  static const std::map<std::string, std::string> files = [] {
    std::string deck = "* A DECK SAVED EARLIER\r\nR1 1 2 50\r\nC1 2 0 1E-9\r\n.END\r\n";
    std::string odd = "LINE\rCR ONLY\nLF ONLY\r\n\0NUL\x1A AFTER THE END"s;
    return std::map<std::string, std::string>{
        {"KEEP~1.CIR", deck},  // cannot be named by a key
        {"OLD.CIR", deck},     // can be saved over
        {"ODD.CIR", odd},
        {"EMPTY.CIR", ""},
        {"LONG.CIR", std::string(20000, 'W')},  // one line, no line end
        {"bin\xff\x80.cir", "\xff\xfe\x01\x02\r\n"},
        {"NOACCESS.CIR", deck},     // mode 000
        {".OLD.CIR.backup", deck},  // a user's, beside a deck
    };
  }();
  return files;
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void MakeSocket(const char* name) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", name);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) std::abort();
  close(fd);
}

void PutBackDirectory() {
  for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
  for (const auto& [name, bytes] : SeededFiles()) {
    std::ofstream(name, std::ios::binary) << bytes;
  }
  fs::permissions("NOACCESS.CIR", fs::perms::none);
  fs::create_directory("D.CIR");
  fs::create_symlink("LOOP.CIR", "LOOP.CIR");
  fs::create_symlink("PONG.CIR", "PING.CIR");
  fs::create_symlink("PING.CIR", "PONG.CIR");
  fs::create_symlink("NOWHERE/GONE.CIR", "DANGLE.CIR");
  fs::create_symlink("OLD.CIR", "ALIAS.CIR");
  MakeSocket("SOCKET.CIR");
  if (mkfifo("X.CIR", 0600) != 0) std::abort();  // no writer, no reader
}

bool IsCompleteDeck(const std::string& bytes) {
  return bytes.empty() || (bytes.size() >= kCompleteDeckEnd.size() &&
                           bytes.compare(bytes.size() - kCompleteDeckEnd.size(),
                                         kCompleteDeckEnd.size(), kCompleteDeckEnd) == 0);
}

void CheckDirectory() {
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string name = entry.path().filename().string();
    // A save's temporary file is "." and the deck's name, ".zandrift-tmp."
    // and six letters or digits; a deck's own name always ends in ".CIR",
    // even the ".CIR" of an empty name typed at the handler's file-name
    // prompt, and the user's dot file was put there before the input.
    if (name.front() == '.' && !name.ends_with(kDeckExtension) && !SeededFiles().contains(name)) {
      std::fprintf(stderr, "temporary file left behind: %s\n", name.c_str());
      std::abort();
    }
    // Links are not followed: the loops among them are meant to fail.
    if (!fs::is_regular_file(entry.symlink_status())) continue;
    if (name == "NOACCESS.CIR" &&
        (fs::status(name).permissions() & fs::perms::all) == fs::perms::none)
      continue;  // not written: its content is what was seeded
    const std::string bytes = ReadWhole(entry.path());
    const auto seeded = SeededFiles().find(name);
    if (seeded != SeededFiles().end() && bytes == seeded->second) continue;
    if (name == "KEEP~1.CIR" || !IsCompleteDeck(bytes)) {
      std::fprintf(stderr, "deck damaged: %s\n", name.c_str());
      std::abort();
    }
  }
  // No save may remove a file it did not make, such as a backup beside a deck.
  for (const auto& [name, bytes] : SeededFiles()) {
    if (name.front() == '.' && (!fs::exists(name) || ReadWhole(name) != bytes)) {
      std::fprintf(stderr, "a user's file removed or changed: %s\n", name.c_str());
      std::abort();
    }
  }
}

void RunSession(std::string_view keys) {
  zd::Console console;
  FuzzedKeyboard keyboard(keys);
  zd::testing::RecordingTones tones;
  zd::PosixFileSystem files;
  zd::ProgramState state;
  zd::Session session(console, keyboard, tones, files, state);
  try {
    zd::RunProgram(session);
  } catch (const zd::ProgramExit&) {
  } catch (const KeysExhausted&) {
  } catch (const zd::RuntimeError&) {
    // A scripted keyboard failure at the last wait of an untrapped-error
    // report; main ends such a run as an internal error.
  }
}

// The fuzzer's own working directory, where it reads and writes its corpus,
// and the private one the program runs in during an input.
int fuzzer_directory = -1;
int private_directory = -1;

void Enter(int directory) {
  if (fchdir(directory) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* temporary = std::getenv("TMPDIR");
  std::string pattern =
      std::string(temporary != nullptr ? temporary : "/tmp") + "/zandrift-session-fuzz-XXXXXX";
  char* directory = pattern.data();
  fuzzer_directory = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fuzzer_directory < 0 || mkdtemp(directory) == nullptr) std::abort();
  private_directory = open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (private_directory < 0) std::abort();
  // The directory goes when the fuzzer ends, however it ends but a kill.
  static const std::string path = directory;
  std::atexit([] { fs::remove_all(path); });
  Enter(private_directory);
  PutBackDirectory();
  Enter(fuzzer_directory);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const bool disk_full = (input[0] & 1) != 0;
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  Enter(private_directory);
  if (disk_full) {
    const rlimit small{kSmallFileLimit, saved.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
  }
  RunSession(input.substr(1));
  if (disk_full) setrlimit(RLIMIT_FSIZE, &saved);
  CheckDirectory();
  PutBackDirectory();
  Enter(fuzzer_directory);
  return 0;
}
