#pragma once
// The files a conversion reads: only regular files, so that neither a FIFO nor a device
// can hold the tool up. A file is opened without waiting (opening a FIFO waits for a
// writer), looked at, and only then read.
#include <sys/stat.h>

#include <string>

namespace qx::qxhlp {

// A descriptor of path open for reading, in blocking mode; st is filled in. Raises
// std::runtime_error "PATH: cannot open" or "PATH: not a regular file".
int OpenInput(const std::string& path, struct stat& st);

// The whole file. Raises std::runtime_error as OpenInput does, or "PATH: cannot read".
std::string ReadInput(const std::string& path);

}  // namespace qx::qxhlp
