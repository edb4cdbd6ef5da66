#pragma once
// The operations timed beyond the first screen and single pages: a burst of keys, the
// first and the last page of a topic of a million lines, the Index opened for the first
// time and again, and a link followed to the last topic of a large file. Each program
// runs a script of steps: the keys of a step are written at once, and the step is over
// when its screen is complete and nothing has arrived for the quiet time; its time runs
// from the write to the last byte, as for PgDn.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "vt_screen.h"

namespace qx::bench {

struct OperationRun {
  double ms = 0;
  std::uint64_t bytes = 0;
  double cpuMs = 0;  // the program's own processor time during the step
  long peakKb = 0;   // VmHWM right after the step
};

using ScreenTest = std::function<bool(const VtScreen&)>;

struct Step {
  std::string measure;  // the operation it times; "" for a step that only leads on
  std::string keys;
  ScreenTest done;
};

struct Script {
  std::string program;  // as the report names it
  std::vector<std::string> argv;
  bool handOff = false;  // writes QXHELP.TMP (topic Contents) first
  ScreenTest firstScreen;
  std::string firstMeasure;  // times the first screen from the fork; "" not timed
  std::vector<Step> steps;
  std::string quit;
};

// Runs the script in directory; the measurements in the order taken, by operation (an
// operation may be measured more than once). Throws std::runtime_error, with the screen
// as it stood, when a step's screen does not appear.
std::vector<std::pair<std::string, OperationRun>> RunScript(const Script& script, const std::string& directory);

// The programs' scripts on the three files of these operations.
struct OperationFiles {
  std::string burst;  // directory of a 1 MB file whose Contents has 1,200 lines
  std::string longTopic;  // one topic of kLongTopicLines lines
  std::string index;  // 500 MB of kIndexFileTopics topics, with an Info index node
  std::string qxhelp, readScan;
};

constexpr int kBurstKeys = 1000;
constexpr int kSingleDowns = 10;
constexpr int kBurstContentsLines = 1200;
constexpr int kLongTopicLines = 1000000;
constexpr int kIndexFileTopics = 100000;

struct Session {
  std::string directory;
  Script script;
};
std::vector<Session> OperationSessions(const OperationFiles& files);

// The names of the operations, in the order of the report.
namespace op {
inline const std::string kBurst = "burst", kDown = "down", kLongFirst = "long first screen", kLongLast = "long last page",
                         kIndexFirst = "index first", kIndexAgain = "index again", kLink = "link to last";
}

}  // namespace qx::bench
