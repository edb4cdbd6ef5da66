#pragma once
// bench/RESULTS.md: the machine, the goals with their measured ratios, the tables behind
// them and how they were measured.
#include <string>

#include "results.h"

namespace qx::bench {

std::string Report(const Measurements& m);
// The rows of a run of some only: finding, operations, reading.
std::string FindingReport(const Measurements& m);
std::string OperationsReport(const Measurements& m);
std::string ReadingReport(const Measurements& m);

}  // namespace qx::bench
