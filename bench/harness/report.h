#pragma once
// bench/RESULTS.md: the machine, the goals with their measured ratios, the tables behind
// them and how they were measured.
#include <string>

#include "results.h"

namespace qx::bench {

std::string Report(const Measurements& m);
// The finding rows alone, for a run of those only.
std::string FindingReport(const Measurements& m);

}  // namespace qx::bench
