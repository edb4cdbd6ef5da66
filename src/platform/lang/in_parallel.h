#pragma once
// Work cut into pieces that run side by side: piece 0 on the calling thread, every other
// one on a thread of its own, or on the calling thread after its own once no more threads
// can be had. Large files are read this way on every processor.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace qx::lang {

// The processors online, at least 1.
inline unsigned Processors() { return std::max(1u, std::thread::hardware_concurrency()); }

// Calls each(i) for every i in [0, count) and returns once all are done; the failure of
// the first piece that failed is raised then.
template <class Each>
void InParallel(std::size_t count, Each&& each) {
  std::vector<std::exception_ptr> failures(count);
  const auto run = [&](std::size_t i) {
    try {
      each(i);
    } catch (...) {
      failures[i] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(count);
  std::size_t started = 1;
  try {
    for (; started < count; ++started) threads.emplace_back(run, started);
  } catch (const std::system_error&) {
    // No more threads to be had: the pieces left run here.
  }
  if (count > 0) run(0);
  for (std::size_t i = started; i < count; ++i) run(i);
  for (std::thread& t : threads) t.join();
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

// Calls each(i, worker) for every i in [0, count) on up to workers workers, numbered from
// 0, each taking the next i as it finishes one: pieces of unequal cost keep every worker
// busy. Returns and raises failures as InParallel.
template <class Each>
void ForEachInParallel(std::size_t count, unsigned workers, Each&& each) {
  std::atomic<std::size_t> next{0};
  InParallel(std::clamp<std::size_t>(workers, 1, std::max<std::size_t>(count, 1)), [&](std::size_t worker) {
    for (std::size_t i; (i = next++) < count;) each(i, static_cast<unsigned>(worker));
  });
}

}  // namespace qx::lang
