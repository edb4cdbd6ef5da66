// The microbenchmarks: registration scan, topic display, lookup, number to text.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "microbench_files.h"

int main(int argc, char** argv) {
  std::string pattern = (std::filesystem::temp_directory_path() / "qxmicro-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern names the new directory from here on.
  if (!mkdtemp(pattern.data())) return 1;
  int status = 0;
  try {
    // The generated files must outlast the runs, which open them by path; the normal and the
    // exception path below both remove the directory.
    qx::bench::RegisterScanBenchmarks(qx::bench::ScanFiles(pattern));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) status = 1;
    else benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  } catch (...) {
    std::filesystem::remove_all(pattern);
    throw;
  }
  std::filesystem::remove_all(pattern);
  return status;
}
