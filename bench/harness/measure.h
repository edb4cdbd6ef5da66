#pragma once
// One timed run of a viewer, one timed run of a plain command, and the median of runs.
#include <cstdint>
#include <string>
#include <vector>

#include "viewers.h"

namespace qx::bench {

struct RunResult {
  double firstScreenMs = 0;  // from just before the fork to the last byte of the first page
  std::uint64_t firstScreenBytes = 0;
  long peakKb = 0;  // VmHWM just before the program is told to quit
  std::uint64_t pageDownBytes = 0;  // all PgDn together
  std::vector<double> keyMs;  // from sending each PgDn to the last byte of its page
};

// Starts the viewer in directory, waits for the first page of the topic, presses PgDn
// `pageDowns` times (when the viewer pages) and quits. Throws std::runtime_error, with
// the screen as it stood, when a page does not appear or the program does not end.
RunResult RunViewer(const Viewer& viewer, const std::string& directory, int pageDowns);

// Seconds from the fork to the exit of argv, its output sent to /dev/null.
double TimeCommand(const std::vector<std::string>& argv);

// 0 for no values.
double Median(std::vector<double> values);

}  // namespace qx::bench
