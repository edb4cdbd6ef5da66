/*
 * Puts the given bytes into a uniquely named temporary file and keeps its descriptor open until
 * the destructor closes it and deletes the file.
 */
#include "scratch_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace qx::bench {

ScratchFile::ScratchFile(std::string_view bytes) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qxbench-XXXXXX").string();
  fd_ = mkstemp(pattern.data());
  if (fd_ < 0) throw std::runtime_error("cannot create a scratch file");
  path_ = pattern;
  // write may take fewer bytes than asked, so each pass resumes at done.
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
    if (n <= 0) throw std::runtime_error("cannot write the scratch file");
    done += static_cast<std::size_t>(n);
  }
}

ScratchFile::~ScratchFile() {
  close(fd_);
  unlink(path_.c_str());
}

}  // namespace qx::bench
