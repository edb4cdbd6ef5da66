#pragma once
// Everything one harness run measured, as the report needs it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "finding.h"
#include "measure.h"
#include "microbench_json.h"
#include "operations.h"

namespace qx::bench {

struct SizeResults {
  std::string label;  // "1 MB"
  std::uint64_t helpBytes = 0, infoBytes = 0;
  int topics = 0;
  std::vector<std::vector<RunResult>> runs;  // per viewer, in Viewers() order
  std::vector<RunResult> utf8Runs;  // qxhelp on the same content as a UTF-8 help file
};

struct Measurements {
  std::vector<std::string> viewerNames;
  std::vector<SizeResults> sizes;
  int runs = 0, pageDowns = 0;
  // Plain reading of the largest help file, and qxhlp check of it, seconds per run.
  std::vector<double> catSeconds, wcSeconds, checkSeconds;
  std::vector<MicroResult> micro;
  // The operations beyond the first screen: per operation, per program, every run; the
  // floors are wc -l of the file of the million-line topic and of the Index file, in ms.
  std::map<std::string, std::map<std::string, std::vector<OperationRun>>> operations;
  std::vector<double> longTopicWcMs, indexWcMs;
  std::uint64_t longTopicBytes = 0, indexBytes = 0;
  std::string largestLabel;  // the microbenchmark label of the largest file
  FindingResults finding;
};

}  // namespace qx::bench
