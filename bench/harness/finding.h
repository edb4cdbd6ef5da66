#pragma once
// Finding things, timed in the pseudo-terminal as a reader does it, each beside grep on
// the same bytes: all topics of the largest help file searched for a word, a topic of a
// million lines searched to its last line, and type-ahead in an Index of 100,000 topics.
#include <string>
#include <vector>

namespace qx::bench {

struct FindingResults {
  std::string allWord;              // looked for in all topics
  int allTopicsFound = 0, allTopics = 0;
  std::vector<double> allMs;        // from Enter to the last byte of the list of topics found
  std::vector<long> allPeakKb;      // VmHWM with the list on the screen
  std::vector<double> grepAllSeconds;

  std::string topicWord;            // looked for in the long topic, on its last line only
  int topicLines = 0;
  std::vector<double> topicMs;      // from Enter to the last byte of the page with the match
  std::vector<double> grepTopicSeconds;

  int indexTopics = 0;
  std::vector<double> typeAheadMs;  // from a key to the last byte of the list scrolled to it
};

struct GoalRow {
  std::string goal, measure, ours, anchor;
  double ratio = 0;
  std::string limit;
  bool met = false;
};

// Writes the files it needs under work and measures every row runs times, interleaved
// with grep; largestDir holds the largest help file of the run.
FindingResults MeasureFinding(const std::string& qxhelp, const std::string& largestDir, const std::string& work,
                              int runs);

// The goal rows; lessPeakKb: less's peak resident memory on the largest file.
std::vector<GoalRow> FindingGoals(const FindingResults& f, double lessPeakKb, const std::string& largestLabel);

// The section of the report on these measures, and how they are taken.
std::string FindingSection(const FindingResults& f, const std::string& largestLabel);

}  // namespace qx::bench
