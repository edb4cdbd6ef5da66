/*
 * Holds one mapping from construction to destruction; Release drops resident pages but keeps the
 * address range.
 */
#include "helpfile/file_map.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace qx::helpfile {

FileMap::FileMap(int fd, std::uint64_t size) : size_(static_cast<std::size_t>(size)) {
  if (size == 0) return;  // nothing to map, and mmap refuses an empty mapping
  void* p = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
  if (p == MAP_FAILED) throw std::runtime_error(std::strerror(errno));
  data_ = static_cast<const char*>(p);
}

void FileMap::Release(std::uint64_t from, std::uint64_t to) const {
  const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  // Rounds inward, so a page shared with a neighbouring range stays: with 4096-byte pages, [100,
  // 9000) releases [4096, 8192).
  const std::uint64_t first = (from + page - 1) / page * page, last = to / page * page;
  if (data_ && first < last) ::madvise(const_cast<char*>(data_) + first, last - first, MADV_DONTNEED);
}

FileMap::~FileMap() {
  // data_ stays null for size 0.
  if (data_) ::munmap(const_cast<char*>(data_), size_);
}

}  // namespace qx::helpfile
