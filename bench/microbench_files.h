#pragma once
// Help files the registration benchmarks scan: a series generated here at growing sizes
// (to show the cost growing with the size) and any files the harness hands over in
// QX_BENCH_HELP_FILES as "label=path:label=path".
#include <string>
#include <vector>

namespace qx::bench {

struct NamedFile {
  std::string label, path;
};

// Generates the series under directory and adds the handed-over files.
std::vector<NamedFile> ScanFiles(const std::string& directory);

void RegisterScanBenchmarks(const std::vector<NamedFile>& files);

}  // namespace qx::bench
