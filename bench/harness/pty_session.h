#pragma once
// One program run in its own pseudo-terminal: start it, read what it writes into a screen
// model with the arrival time of every read, send keys, read its peak resident memory
// while it is still alive, and end it.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vt_screen.h"

namespace qx::bench {

// Monotonic clock, nanoseconds.
std::int64_t NowNs();

// A screen is complete once its test holds and nothing more has arrived for this long.
inline constexpr std::int64_t kQuietNs = 60'000'000;
inline constexpr std::int64_t kFirstScreenTimeoutNs = 120'000'000'000;
inline constexpr std::int64_t kStepTimeoutNs = 60'000'000'000;
inline constexpr std::int64_t kQuitTimeoutNs = 10'000'000'000;

struct Launch {
  std::vector<std::string> argv;  // argv[0] is looked up in PATH
  std::string directory;          // the program's current directory
  int rows = 25, columns = 80;
};

class PtySession {
 public:
  // Starts the program; StartNs() is taken just before the fork.
  explicit PtySession(const Launch& launch);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Reads until done(screen) holds and then nothing has arrived for quietNs. False when
  // timeoutNs passes first or the program closes its terminal.
  bool WaitUntil(const std::function<bool(const VtScreen&)>& done, std::int64_t quietNs,
                 std::int64_t timeoutNs);
  void Send(const std::string& bytes);

  std::int64_t StartNs() const { return start_; }
  // Arrival time of the last byte read so far.
  std::int64_t LastByteNs() const { return lastByte_; }
  std::uint64_t BytesRead() const { return bytes_; }
  const VtScreen& Screen() const { return screen_; }
  // VmHWM of the running program, in KiB; -1 when it cannot be read.
  long PeakResidentKb() const;
  // Processor time the program has used so far, in nanoseconds; -1 when it cannot be read.
  std::int64_t CpuNs() const;

  // Sends quit, reads until the program has gone and returns its wait status; a program
  // still there after timeoutNs is killed.
  int Finish(const std::string& quit, std::int64_t timeoutNs);

 private:
  // One poll and read; false when the terminal has closed.
  bool ReadOnce(int timeoutMs);

  pid_t pid_ = -1;
  int master_ = -1;
  std::int64_t start_ = 0, lastByte_ = 0;
  std::uint64_t bytes_ = 0;
  VtScreen screen_;
  bool reaped_ = false;
  int status_ = 0;
};

}  // namespace qx::bench
