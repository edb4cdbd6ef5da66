#pragma once
// Whether some work keeps within a bound of memory, run in a child process of its own
// that the bound is set on: the child's address space may grow by no more than the bound
// (RLIMIT_AS), so that what would take more fails.
// AddressSanitizer's allocator reserves terabytes up front and keeps what is freed for a
// while, so under it the heap's own count is followed instead: the most bytes allocated
// at any one time, looked at after every allocation.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator interface; GCC installs no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
#endif

namespace qx::support {

// Runs work, which gives whether it did right, in a child process; true when it did
// right and ended by itself.
template <class Work>
bool InChild(Work&& work) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    bool right = false;
    try {
      right = work();
    } catch (...) {
    }
    // No exit handlers: they belong to the test program, which goes on in the parent.
    ::_exit(right ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

#if defined(__SANITIZE_ADDRESS__)
inline std::size_t mostAllocated = 0;
inline void NoteAllocation(const volatile void*, std::size_t) {
  mostAllocated = std::max(mostAllocated, __sanitizer_get_current_allocated_bytes());
}
inline void NoteFree(const volatile void*) {}
#endif

// Whether work did right with its memory grown by at most bytes.
template <class Work>
bool WithinMemory(std::size_t bytes, Work&& work) {
  return InChild([&] {
#if defined(__SANITIZE_ADDRESS__)
    const std::size_t before = __sanitizer_get_current_allocated_bytes();
    mostAllocated = before;
    __sanitizer_install_malloc_and_free_hooks(NoteAllocation, NoteFree);
    return work() && mostAllocated - before <= bytes;
#else
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + bytes;
    return ::setrlimit(RLIMIT_AS, &limit) == 0 && work();
#endif
  });
}

}  // namespace qx::support
