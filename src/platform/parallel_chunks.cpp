// Splitting a loop over threads.
#include "platform/parallel_chunks.h"

#include <malloc.h>

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace zd {
namespace {

// A few threads are enough for the lengths the program meets (tens of
// thousands of points), and the machine is often shared with other work.
constexpr std::size_t kMaximumThreads = 4;
// The threads allocate from the one heap of the process. A heap of a
// thread's own reserves 64 MB of address space for it, which a limit of the
// address space (ulimit -v) counts in full: with a few of them a long
// response that needs 20 MB runs out of memory under a limit of 200 MB.
// The threads allocate little (their buffers are made once and reused).
constexpr int kHeaps = 1;

void ShareOneHeap() {
  static std::once_flag once;
  std::call_once(once, [] { mallopt(M_ARENA_MAX, kHeaps); });
}

}  // namespace

std::size_t ChunkCount(std::size_t count, std::size_t minimum_chunk) {
  const std::size_t by_size = count / std::max<std::size_t>(minimum_chunk, 1);
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::max<std::size_t>(1, std::min({by_size, cores, kMaximumThreads}));
}

void ForEachChunk(std::size_t count, std::size_t minimum_chunk,
                  const std::function<void(const ChunkRange& chunk)>& work) {
  const std::size_t threads = ChunkCount(count, minimum_chunk);
  if (threads == 1) {
    if (count > 0) work({0, 0, count});
    return;
  }
  ShareOneHeap();
  const auto begin_of = [&](std::size_t chunk) { return count * chunk / threads; };
  std::vector<std::exception_ptr> failures(threads);
  const auto run = [&](std::size_t chunk) {
    try {
      work({chunk, begin_of(chunk), begin_of(chunk + 1)});
    } catch (...) {
      failures[chunk] = std::current_exception();
    }
  };
  // Every chunk gets a thread of its own while this one waits: a new thread
  // starts on the processor of the one that made it, and would not run
  // before that one stopped to wait, so the last chunk, run here, would
  // hold up the first one by as long as it takes itself.
  std::vector<std::thread> helpers;
  helpers.reserve(threads);
  std::size_t started = 0;
  try {
    for (; started < threads; ++started) helpers.emplace_back(run, started);
  } catch (const std::system_error&) {
    // No more threads to be had: the chunks not started run here.
  }
  for (std::size_t chunk = started; chunk < threads; ++chunk) run(chunk);
  for (std::thread& t : helpers) t.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

void RunConcurrently(const std::function<void()>& first, const std::function<void()>& second) {
  ForEachChunk(2, 1, [&](const ChunkRange& chunk) {
    for (std::size_t task = chunk.begin; task < chunk.end; ++task) (task == 0 ? first : second)();
  });
}

}  // namespace zd
