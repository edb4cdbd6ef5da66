#pragma once
// Records the entries created in a directory while it is watched. It sees what a
// permission check cannot when the tests run as root: a file created and deleted again.
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace qx::test {

class DirectoryWatch {
 public:
  explicit DirectoryWatch(const std::filesystem::path& dir)
      : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) ok_ = inotify_add_watch(fd_, dir.c_str(), IN_CREATE | IN_MOVED_TO) >= 0;
  }
  ~DirectoryWatch() {
    if (fd_ >= 0) close(fd_);
  }
  DirectoryWatch(const DirectoryWatch&) = delete;
  DirectoryWatch& operator=(const DirectoryWatch&) = delete;

  bool Ok() const { return ok_; }

  // Names created since the watch began (the kernel queues them as they happen).
  std::vector<std::string> Created() {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t got = read(fd_, buffer, sizeof buffer);
      if (got <= 0) break;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0) created_.emplace_back(event->name);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return created_;
  }

 private:
  int fd_;
  bool ok_ = false;
  std::vector<std::string> created_;
};

}  // namespace qx::test
