// Fixed slots of paths. A handler may interrupt the program at any point, so a
// slot is written while marked as being written and only then marked ready;
// the handler reads ready slots only. Lock-free atomics are the one kind of
// shared state a handler may touch.
#include "platform/pending_temporary_files.h"

#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>

namespace zd {
namespace {

enum SlotState : int { kFree, kBeingWritten, kReady };

struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX];
};

static_assert(std::atomic<int>::is_always_lock_free);

std::array<Slot, kPendingTemporarySlots> g_slots;

}  // namespace

int RememberTemporaryFile(std::string_view path) {
  if (path.empty() || path.size() >= PATH_MAX) return -1;
  for (std::size_t i = 0; i < g_slots.size(); ++i) {
    int expected = kFree;
    if (!g_slots[i].state.compare_exchange_strong(expected, kBeingWritten)) continue;
    std::copy(path.begin(), path.end(), g_slots[i].path);
    g_slots[i].path[path.size()] = '\0';
    g_slots[i].state.store(kReady);
    return static_cast<int>(i);
  }
  return -1;
}

void ForgetTemporaryFile(int slot) {
  if (slot < 0 || slot >= kPendingTemporarySlots) return;
  g_slots[static_cast<std::size_t>(slot)].state.store(kFree);
}

void RemovePendingTemporaryFiles() {
  for (Slot& slot : g_slots) {
    if (slot.state.load() == kReady) unlink(slot.path);
  }
}

}  // namespace zd
