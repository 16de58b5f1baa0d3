// The temporary files of the saves in progress, kept where a signal handler
// can reach them, so that a signal ending the process removes them instead of
// leaving half-written decks beside their targets.
#pragma once

#include <string_view>

namespace zd {

// How many temporary files can be pending at once; one more is simply not
// remembered (and then only a signal can leave it behind).
constexpr int kPendingTemporarySlots = 8;

// Remembers the path of a temporary file; the slot to forget it by, or -1
// when no slot is free or the path is too long to keep. Block the ending
// signals between creating the file and remembering it (EndingSignalsBlocked)
// or a signal in between leaves it.
int RememberTemporaryFile(std::string_view path);
// After the file was renamed into place or removed; -1 is ignored.
void ForgetTemporaryFile(int slot);
// Async-signal-safe: unlinks every remembered file. For the signal handlers.
void RemovePendingTemporaryFiles();

}  // namespace zd
