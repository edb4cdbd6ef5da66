#pragma once
// A regular file's bytes, mapped read-only for as long as this lives. The check reads
// every byte of a file of hundreds of megabytes, from many threads at once: in the page
// cache's own pages, nothing is copied and no fresh memory is needed for buffers (fresh
// pages are what costs most under a hypervisor). A file that shrinks while mapped makes
// a read past its new end raise SIGBUS.
#include <cstdint>
#include <string_view>

namespace qx::helpfile {

class FileMap {
 public:
  // The first size bytes of the file open on fd. Raises std::runtime_error when they
  // cannot be mapped.
  FileMap(int fd, std::uint64_t size);
  ~FileMap();
  FileMap(const FileMap&) = delete;
  FileMap& operator=(const FileMap&) = delete;

  std::string_view bytes() const { return {data_, size_}; }
  // Lets go of the pages wholly inside [from, to), so that threads can share the work of
  // unmapping them, which the destructor alone would take milliseconds over on a large
  // file. Their bytes stay readable: a later read maps them again.
  void Release(std::uint64_t from, std::uint64_t to) const;

 private:
  const char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace qx::helpfile
