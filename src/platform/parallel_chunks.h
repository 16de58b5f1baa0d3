// Independent iterations of a loop run on a few threads, each thread taking
// one contiguous chunk of the indices. Results written by index keep their
// order, so the outcome is the same as one thread's.
#pragma once

#include <cstddef>
#include <functional>

namespace zd {

// Indices [begin, end) of a loop, the index-th of the chunks in order.
struct ChunkRange {
  std::size_t index;
  std::size_t begin;
  std::size_t end;
};

// How many chunks ForEachChunk makes of `count` iterations: as many as
// allows each `minimum_chunk` iterations or more, up to a small limit of
// threads; one when count is below 2 * minimum_chunk.
std::size_t ChunkCount(std::size_t count, std::size_t minimum_chunk);

// Calls work on ChunkCount() chunks that together cover [0, count) once,
// each on its own thread when there is more than one, while the calling
// thread waits. An exception from any chunk is rethrown here once all
// chunks have finished.
void ForEachChunk(std::size_t count, std::size_t minimum_chunk,
                  const std::function<void(const ChunkRange& chunk)>& work);

// first() and second() at the same time; an exception from either is
// rethrown once both have finished.
void RunConcurrently(const std::function<void()>& first, const std::function<void()>& second);

}  // namespace zd
