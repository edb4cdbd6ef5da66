#pragma once
// Runs a program without a shell (its arguments are never parsed as a command line),
// collects its standard output and error, and holds it to limits: a program that runs
// on, or grows, is stopped, with every process it started.
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace qx::qxhlp {

struct CommandLimits {
  std::chrono::milliseconds time{10'000};  // until it is killed
  std::size_t memory = std::size_t{512} << 20;  // address space of each of its processes
  std::size_t output = std::size_t{16} << 20;   // standard output read before it is killed
};

struct CommandResult {
  enum class Stop { kNone, kTime, kOutput };
  int status = -1;  // the exit status; -1 when it could not run or was killed
  Stop stopped = Stop::kNone;  // a limit it was stopped at
  std::string out;
  std::string err;  // its first kErrorBytes
};

inline constexpr std::size_t kErrorBytes = 4096;

// argv[0] is looked up on PATH; env entries ("NAME=value") are added to the environment.
// The program runs in a process group of its own, with no standard input.
CommandResult RunCommand(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
                         const CommandLimits& limits = {});

}  // namespace qx::qxhlp
