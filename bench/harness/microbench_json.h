#pragma once
// The results of the microbenchmarks, read from Google Benchmark's JSON output.
#include <map>
#include <string>
#include <vector>

namespace qx::bench {

struct MicroResult {
  std::string name, timeUnit;
  std::map<std::string, double> numbers;  // real_time, bytes_per_second, counters, ...
  double Number(const std::string& key) const;  // 0 when absent
};

// The "benchmarks" array of the file; runs that report an error are left out.
std::vector<MicroResult> ReadMicroResults(const std::string& path);

}  // namespace qx::bench
