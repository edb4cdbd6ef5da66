#pragma once
// Everything one harness run measured, as the report needs it.
#include <cstdint>
#include <string>
#include <vector>

#include "finding.h"
#include "measure.h"
#include "microbench_json.h"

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
  std::string largestLabel;  // the microbenchmark label of the largest file
  FindingResults finding;
};

double Median(std::vector<double> values);

}  // namespace qx::bench
