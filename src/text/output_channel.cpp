// Channel 1.
//
// Writing a file goes through a buffer that is written out when it holds 512
// bytes or more at the end of a line, and at Close. Only whole lines go out,
// so a failed write can be undone at the channel: the buffer drops the line
// being ended and keeps the earlier lines, the file keeps what it had (the
// file system undoes a partial write), and writing that line again stores it
// once. A line longer than the buffer simply makes the buffer longer. A
// device cannot take back what it received before it failed; written again,
// those bytes arrive twice.
//
// Reading keeps what it has read until a whole line is complete, so a read
// that fails leaves the channel where the line began. The stream is the
// file's bytes without its NUL bytes, up to an end-of-file byte 1A.
#include "text/output_channel.h"

#include <algorithm>
#include <iterator>

#include "text/letter_case.h"
#include "platform/console.h"
#include "platform/runtime_error.h"

namespace zd {

namespace {

constexpr std::size_t kBufferSize = 512;
constexpr std::size_t kReadChunk = 4096;
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kNul = '\0';
constexpr char kEndOfFile = '\x1A';

bool IsScreenDevice(std::string_view name) { return EqualIgnoringCase(name, kScreenDevice); }

}  // namespace

OutputChannel::OutputChannel(Console& console, FileSystem& files)
    : console_(console), files_(files) {}

// The members' own destructors discard an uncommitted file.
OutputChannel::~OutputChannel() = default;

void OutputChannel::RequireClosed() const {
  if (mode_ != Mode::kClosed) throw RuntimeError(ErrorNumber::kFileAlreadyOpen);
}

void OutputChannel::RequireOutput() const {
  if (mode_ == Mode::kClosed) throw RuntimeError(ErrorNumber::kBadFileNameOrNumber);
  if (mode_ == Mode::kFileInput) throw RuntimeError(ErrorNumber::kBadFileMode);
}

void OutputChannel::RequireInput() const {
  if (mode_ == Mode::kClosed) throw RuntimeError(ErrorNumber::kBadFileNameOrNumber);
  if (mode_ != Mode::kFileInput) throw RuntimeError(ErrorNumber::kBadFileMode);
}

void OutputChannel::OpenForOutput(const std::string& name) {
  RequireClosed();
  if (IsScreenDevice(name)) {
    mode_ = Mode::kScreen;
    return;
  }
  output_ = files_.Create(name);
  pending_.clear();
  line_start_ = 0;
  mode_ = Mode::kFileOutput;
}

void OutputChannel::OpenForInput(const std::string& name) {
  RequireClosed();
  if (IsScreenDevice(name)) throw RuntimeError(ErrorNumber::kBadFileMode);
  input_ = files_.Open(name);
  unread_.clear();
  read_position_ = 0;
  input_exhausted_ = false;
  piece_after_line_feed_ = false;
  mode_ = Mode::kFileInput;
}

// A failure leaves the channel open with its buffer, so Close can run again.
void OutputChannel::Close() {
  if (mode_ == Mode::kFileOutput) {
    Flush();
    output_->Commit();
    output_.reset();
  }
  input_.reset();
  // What was read goes back to the system, not only out of use.
  std::string().swap(unread_);
  mode_ = Mode::kClosed;
}

void OutputChannel::Discard() {
  // The file's destructor removes its temporary.
  output_.reset();
  std::string().swap(pending_);
  line_start_ = 0;
  input_.reset();
  std::string().swap(unread_);
  mode_ = Mode::kClosed;
}

bool OutputChannel::IsOpen() const { return mode_ != Mode::kClosed; }

void OutputChannel::Flush() {
  if (pending_.empty()) return;
  output_->Write(pending_);
  pending_.clear();
  line_start_ = 0;
}

void OutputChannel::Put(std::string_view bytes) {
  RequireOutput();
  if (mode_ == Mode::kScreen) {
    console_.Write(bytes);
  } else {
    pending_.append(bytes);
  }
}

void OutputChannel::EndLine() {
  RequireOutput();
  if (mode_ == Mode::kScreen) {
    console_.NewLine();
    return;
  }
  const std::size_t line_start = line_start_;
  pending_.append(kFileLineEnd);
  line_start_ = pending_.size();
  if (pending_.size() < kBufferSize) return;
  try {
    Flush();
  } catch (...) {
    pending_.resize(line_start);
    line_start_ = line_start;
    throw;
  }
}

int OutputChannel::LineWidth() const { return mode_ == Mode::kScreen ? kScreenColumns : 0; }

int OutputChannel::Column() const { return mode_ == Mode::kScreen ? console_.Column() : 1; }

// The next byte of the stream at or after cursor; false at the end. Reads
// more of the file as needed without consuming anything. NUL bytes are
// dropped as they are read, so a long run of them costs no memory.
bool OutputChannel::PeekByte(std::size_t& cursor, char& byte) {
  for (;;) {
    if (cursor < unread_.size()) {
      if (unread_[cursor] == kEndOfFile) {
        input_exhausted_ = true;
        unread_.resize(cursor);
        return false;
      }
      byte = unread_[cursor];
      return true;
    }
    if (input_exhausted_) return false;
    char chunk[kReadChunk];
    const std::size_t got = input_->Read(chunk, sizeof chunk);
    if (got == 0) {
      input_exhausted_ = true;
      return false;
    }
    std::copy_if(chunk, chunk + got, std::back_inserter(unread_), [](char c) { return c != kNul; });
  }
}

bool OutputChannel::AtEnd() {
  RequireInput();
  std::size_t cursor = read_position_;
  char byte;
  const bool more = PeekByte(cursor, byte);
  read_position_ = cursor;
  return !more;
}

// A CR ends the line and takes a LF right after it along. A LF anywhere else
// belongs to the line, and so does a CR right after such a LF.
std::string OutputChannel::ReadLine() { return ReadLinePiece(std::string::npos).text; }

// What was read is kept until the piece is complete, so a failed read leaves
// the channel where the piece began; the buffer never holds much more than
// one piece and one chunk of the file.
LinePiece OutputChannel::ReadLinePiece(std::size_t most) {
  if (AtEnd()) throw RuntimeError(ErrorNumber::kInputPastEndOfFile);
  unread_.erase(0, read_position_);
  read_position_ = 0;

  LinePiece piece;
  std::size_t cursor = 0;
  bool after_kept_line_feed = piece_after_line_feed_;
  char byte;
  for (;;) {
    if (piece.text.size() >= most) {
      piece.ends_line = false;
      break;
    }
    if (!PeekByte(cursor, byte)) break;  // the end of the file ends the line
    ++cursor;
    if (byte == kCarriageReturn && !after_kept_line_feed) {
      if (PeekByte(cursor, byte) && byte == kLineFeed) ++cursor;
      break;
    }
    piece.text.push_back(byte);
    after_kept_line_feed = byte == kLineFeed;
  }
  read_position_ = cursor;
  piece_after_line_feed_ = !piece.ends_line && after_kept_line_feed;
  return piece;
}

}  // namespace zd
