// Fuzz target: the reader of the deck viewer, the output channel open for
// input, on any file content delivered in reads of fuzzer-chosen sizes with
// fuzzer-chosen read faults. A failed read is run again, as the viewer does.
// The lines read must give back the file, byte for byte: its NUL bytes
// dropped, up to its end-of-file byte, each line ended by CR or CR LF.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/runtime_error.h"
#include "text/output_channel.h"

namespace {

// A file that comes in pieces, as from a pipe or a slow device, and fails
// some reads with a device error that the next read recovers from.
class ChoppyInput final : public zd::InputFile {
 public:
  ChoppyInput(std::string bytes, std::vector<std::uint8_t> plan)
      : bytes_(std::move(bytes)), plan_(std::move(plan)) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::uint8_t step = plan_.empty() ? 0 : plan_[reads_++ % plan_.size()];
    if (step == kFaultStep && faults_ < kMaxFaults) {
      ++faults_;
      throw zd::RuntimeError(zd::ErrorNumber::kDeviceIoError);
    }
    const std::size_t piece = step == 0 ? size : std::min<std::size_t>(size, step);
    const std::size_t n = bytes_.copy(buffer, piece, position_);
    position_ += n;
    return n;
  }
  static constexpr std::uint8_t kFaultStep = 0xFF;
  // Each failed read costs a step run again from the start of its line, so
  // the faults of one file are bounded; the plan's reads go on after them.
  static constexpr int kMaxFaults = 64;

 private:
  std::string bytes_;
  std::vector<std::uint8_t> plan_;
  std::size_t reads_ = 0;
  std::size_t position_ = 0;
  int faults_ = 0;
};

class OneFileSystem final : public zd::FileSystem {
 public:
  OneFileSystem(std::string bytes, std::vector<std::uint8_t> plan)
      : bytes_(std::move(bytes)), plan_(std::move(plan)) {}
  std::unique_ptr<zd::OutputFile> Create(const std::string&) override { std::abort(); }
  std::unique_ptr<zd::InputFile> Open(const std::string&) override {
    return std::make_unique<ChoppyInput>(bytes_, plan_);
  }
  std::unique_ptr<zd::InputFile> OpenStream(const std::string& name) override { return Open(name); }
  std::string Identity(const std::string& name) override { return name; }
  std::string CurrentDirectory() override { return "/"; }
  std::vector<zd::DirectoryEntry> ListCurrentDirectory() override { return {}; }
  std::uint64_t FreeSpace() override { return 0; }

 private:
  std::string bytes_;
  std::vector<std::uint8_t> plan_;
};

// Runs a step again after each device error; past the bound on faults a
// step must succeed.
template <typename Step>
auto Retried(Step step) {
  for (int attempt = 0;; ++attempt) {
    try {
      return step();
    } catch (const zd::RuntimeError& error) {
      if (error.Number() != zd::ErrorNumber::kDeviceIoError || attempt > ChoppyInput::kMaxFaults) {
        std::fprintf(stderr, "error %d after %d attempts\n", zd::ToInt(error.Number()), attempt);
        std::abort();
      }
    }
  }
}

// What the lines must add up to: NULs dropped, cut at the end-of-file byte.
std::string ReadableText(const std::string& file) {
  std::string text;
  for (char c : file) {
    if (c == '\x1A') break;
    if (c != '\0') text.push_back(c);
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::vector<std::uint8_t> plan =
      input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(0, 8));
  const std::string file = input.ConsumeRemainingBytesAsString();

  zd::Console console;
  OneFileSystem files(file, plan);
  zd::OutputChannel channel(console, files);
  channel.OpenForInput("DECK.CIR");
  std::vector<std::string> lines;
  while (!Retried([&] { return channel.AtEnd(); })) {
    lines.push_back(Retried([&] { return channel.ReadLine(); }));
  }
  channel.Close();

  const std::string text = ReadableText(file);
  std::size_t position = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (text.compare(position, lines[i].size(), lines[i]) != 0) std::abort();
    position += lines[i].size();
    if (position == text.size()) {
      if (i + 1 != lines.size()) std::abort();
      break;
    }
    if (text[position] != '\r') std::abort();
    ++position;
    if (position < text.size() && text[position] == '\n') ++position;
  }
  if (position != text.size()) std::abort();
  return 0;
}
