/*
 * Turns the measurements of one harness run into Markdown text. Each report function writes its
 * goals first and then the tables behind them, and returns the whole as a string for the caller to
 * store. Raw samples are reduced to medians by StatsOf and OperationOf; the goal functions compare
 * these with an anchor or a limit and append rows to a GoalTable, while the table functions print
 * the medians themselves. Nothing is cached, so medians are worked out again wherever they are
 * needed. Code that takes m.sizes.front() or back() as the small and large file needs at least one
 * size, listed in ascending order.
 */
#include "report.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

namespace qx::bench {
namespace {

// Positions in SizeResults::runs, which is filled in Viewers() order. The numbers have to follow
// that order: if a viewer is inserted or moved there and not here, the goals silently compare the
// wrong programs.
enum ViewerIndex { kQx = 0, kLess = 1, kInfo = 2, kReadScan = 3 };

// Formats with a set number of decimals: Fixed(2.346, 2) gives "2.35". A ratio that came out as
// NaN or infinity is printed as such a word, not as a number. snprintf cuts the text at 63
// characters, far more than the values here take.
std::string Fixed(double v, int digits) {
  char s[64];
  std::snprintf(s, sizeof s, "%.*f", digits, v);
  return s;
}

// Runs the command through the shell, as popen does, and reads only its standard output. The
// result is "unknown" when the pipe cannot be opened and also when the first line is empty, so a
// program that is not installed does not stop the report.
std::string FirstLineOf(const std::string& command) {
  std::string line;
  if (std::FILE* p = popen(command.c_str(), "r")) {
    char buffer[256];
    // A single fgets takes the first line, or its first 255 characters if it is longer; the rest
    // of the output is dropped. pclose then waits for the command to end, so no child process is
    // left behind.
    if (std::fgets(buffer, sizeof buffer, p)) line = buffer;
    pclose(p);
  }
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line.empty() ? "unknown" : line;
}

// Finds the first line that starts with key and returns what follows its colon without the leading
// blanks: "MemTotal:       16316412 kB" gives "16316412 kB". /proc/cpuinfo repeats its keys for
// every processor, so the model name is that of the first one listed. A file that cannot be opened
// yields no lines and so "unknown".
std::string ProcValue(const char* file, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) {
      // The colon is searched for because the keys in /proc/cpuinfo are padded with tabs before
      // it; skipping key.size() characters would leave that padding in the value.
      const std::size_t colon = line.find(':');
      std::string v = line.substr(colon + 1);
      v.erase(0, v.find_first_not_of(" \t"));
      return v;
    }
  return "unknown";
}

std::string Machine() {
  // Zeroed first, so that the system name and release print as empty strings if uname fails.
  utsname u{};
  uname(&u);
  const std::time_t now = std::time(nullptr);
  char date[64];
  // The format spells out UTC as plain text, which is true only because the time is broken down
  // with gmtime; localtime here would make the label wrong.
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M UTC", std::gmtime(&now));
  std::ostringstream s;
  s << "- Machine: " << ProcValue("/proc/cpuinfo", "model name") << ", "
    << sysconf(_SC_NPROCESSORS_ONLN) << " CPUs online, memory " << ProcValue("/proc/meminfo", "MemTotal")
    << ", " << u.sysname << " " << u.release << "\n"
    << "- Date: " << date << "\n"
    << "- less: " << FirstLineOf("less --version") << "; info: " << FirstLineOf("info --version") << "\n";
  return s.str();
}

// Medians of one viewer on one file. Byte and KiB counts are doubles too, so that ratios divide
// without truncation and one function type can pick out any field for ViewerTable.
struct Stats {
  double firstMs, firstBytes, peakKb, pageBytes, keyMs;
};

// Takes one value per run for the first screen, the memory and the page bytes, but pools the key
// latencies of all runs: 11 runs with 10 latencies each give a median over 110 values, not a
// median of 11 medians. A single slow key therefore hardly moves it.
Stats StatsOf(const std::vector<RunResult>& runs) {
  std::vector<double> first, firstBytes, peak, pageBytes, keys;
  for (const auto& r : runs) {
    first.push_back(r.firstScreenMs);
    firstBytes.push_back(static_cast<double>(r.firstScreenBytes));
    peak.push_back(static_cast<double>(r.peakKb));
    pageBytes.push_back(static_cast<double>(r.pageDownBytes));
    keys.insert(keys.end(), r.keyMs.begin(), r.keyMs.end());
  }
  // The values are matched to the fields of Stats by position, and all are doubles, so the
  // compiler would not notice two that are swapped. A viewer without key latencies gets 0, which
  // ViewerTable shows as "-".
  return {Median(first), Median(firstBytes), Median(peak), Median(pageBytes),
          keys.empty() ? 0.0 : Median(keys)};
}

// Exact match on the full benchmark name, arguments included. The pointer leads into m.micro and
// holds only while that vector is unchanged; null means the benchmark was not in the results, and
// callers test for it before use.
const MicroResult* Micro(const Measurements& m, const std::string& name) {
  for (const auto& r : m.micro)
    if (r.name == name) return &r;
  return nullptr;
}

// Collects the results whose names begin with prefix, in the order of m.micro. Growth depends on
// that order being by ascending size. The prefixes passed in end with "/", so a benchmark whose
// name merely starts with the same word is not taken in.
std::vector<const MicroResult*> MicroFamily(const Measurements& m, const std::string& prefix) {
  std::vector<const MicroResult*> out;
  for (const auto& r : m.micro)
    if (r.name.rfind(prefix, 0) == 0) out.push_back(&r);
  return out;
}

// The cost per unit at the largest size over that at the smallest (the values come by
// size): above 1 the cost grows faster than the size. A fixed cost (threads to start, a
// file to open) makes the smallest size dearer per unit, which is no growth.
double Growth(const std::vector<double>& perUnit) {
  // With no results the ratio is NaN, and since a comparison with NaN is false, the goal reads
  // "not met" instead of passing for lack of data. A single size gives exactly 1, as first and
  // last are then the same value.
  if (perUnit.empty()) return std::numeric_limits<double>::quiet_NaN();
  return perUnit.back() / perUnit.front();
}

// Collects goal rows as Markdown in the order of the calls; Text() puts the header in front and
// can be called at any time. The goal functions share one table by reference, so a report chooses
// its rows by which of them it calls.
class GoalTable {
 public:
  // The limit is only text and met only a flag: nothing ties them together, so a changed limit has
  // to be changed in both the string and the comparison at the call. The cells are written as they
  // come, and a "|" in one would split it into two columns.
  void Row(const std::string& goal, const std::string& measure, const std::string& ours,
           const std::string& anchor, double ratio, const std::string& limit, bool met) {
    // The ratio is rounded for display while the verdict was made from the full value: 1.004
    // against a limit of 1.00 shows as 1.00 and is still not met.
    s_ << "| " << goal << " | " << measure << " | " << ours << " | " << anchor << " | "
       << Fixed(ratio, 2) << " | " << limit << " | " << (met ? "met" : "**not met**") << " |\n";
  }
  std::string Text() const {
    return "| Goal | Measure | qxhelp | Anchor | Ratio | Limit | Verdict |\n"
           "|---|---|---|---|---|---|---|\n" + s_.str();
  }

 private:
  std::ostringstream s_;
};

// Copies the rows that FindingGoals works out into the table. The peak memory of less on the
// largest file is their memory anchor, which is why a run of the finding rows alone still runs
// less on that file.
void AddFindingGoals(const Measurements& m, GoalTable& g) {
  const SizeResults& large = m.sizes.back();
  for (const GoalRow& r : FindingGoals(m.finding, StatsOf(large.runs[kLess]).peakKb, large.label))
    g.Row(r.goal, r.measure, r.ours, r.anchor, r.ratio, r.limit, r.met);
}

// Medians of one operation in one program. present tells a pair that was never run from one that
// measured zero; OperationTable uses it to leave such rows out.
struct OperationStats {
  double ms = 0, bytes = 0, cpuMs = 0, peakKb = 0;
  bool present = false;
};

// Looks up by operation and then by program with find, since m is const and a missing pair is
// ordinary: not every program runs every operation. In that case the zeroed result comes back with
// present still false.
OperationStats OperationOf(const Measurements& m, const std::string& operation, const std::string& program) {
  OperationStats out;
  const auto byOperation = m.operations.find(operation);
  if (byOperation == m.operations.end()) return out;
  const auto runs = byOperation->second.find(program);
  if (runs == byOperation->second.end() || runs->second.empty()) return out;
  std::vector<double> ms, bytes, cpu, peak;
  for (const OperationRun& r : runs->second) {
    ms.push_back(r.ms);
    bytes.push_back(static_cast<double>(r.bytes));
    cpu.push_back(r.cpuMs);
    peak.push_back(static_cast<double>(r.peakKb));
  }
  return {Median(ms), Median(bytes), Median(cpu), Median(peak), true};
}

// Divides by 1,048,576, so 524,288,000 bytes print as "500 MB", the same binary megabytes as in
// the size labels.
std::string Mib(std::uint64_t bytes) { return Fixed(static_cast<double>(bytes) / (1 << 20), 0) + " MB"; }

// Adds the rows for goals 8 to 10. r is reused from row to row, so each assignment has to stay
// directly before the Row call that prints and judges it. The single-key Down operation has no
// goal and appears only in OperationTable.
void OperationGoals(const Measurements& m, GoalTable& g) {
  const OperationStats qxBurst = OperationOf(m, op::kBurst, "qxhelp"), lessBurst = OperationOf(m, op::kBurst, "less");
  const std::string burst = std::to_string(kBurstKeys) + " Down keys in one burst, 1 MB";
  double r = qxBurst.ms / lessBurst.ms;
  g.Row("8. " + burst, "median ms", Fixed(qxBurst.ms, 2), "less " + Fixed(lessBurst.ms, 2), r, "<= 1.00", r <= 1.0);
  r = qxBurst.bytes / lessBurst.bytes;
  g.Row("8. " + burst, "bytes", Fixed(qxBurst.bytes, 0), "less " + Fixed(lessBurst.bytes, 0), r, "<= 1.00", r <= 1.0);

  // Shared by two rows: the first screen is held to the time wc -l takes on the same file, the
  // peak memory to that of less on the same topic.
  const std::string topic = "topic of 1,000,000 lines (" + Mib(m.longTopicBytes) + ")";
  const OperationStats qxLong = OperationOf(m, op::kLongFirst, "qxhelp"), lessLong = OperationOf(m, op::kLongFirst, "less");
  // The wc floors of the operations are stored in milliseconds already, unlike wcSeconds, so they
  // are divided into ms values without a factor.
  const double wcLong = Median(m.longTopicWcMs);
  r = qxLong.ms / wcLong;
  g.Row("9. First screen, " + topic, "median ms", Fixed(qxLong.ms, 2), "wc -l " + Fixed(wcLong, 2), r, "<= 1.00",
        r <= 1.0);
  r = qxLong.peakKb / lessLong.peakKb;
  g.Row("9. Peak resident memory, " + topic, "VmHWM KiB", Fixed(qxLong.peakKb, 0), "less " + Fixed(lessLong.peakKb, 0),
        r, "<= 4.00", r <= 4.0);
  const OperationStats qxLast = OperationOf(m, op::kLongLast, "qxhelp"), lessLast = OperationOf(m, op::kLongLast, "less");
  r = qxLast.ms / lessLast.ms;
  g.Row("9. Last page of that topic (Ctrl+End; less G)", "median ms", Fixed(qxLast.ms, 3),
        "less " + Fixed(lessLast.ms, 3), r, "<= 1.00", r <= 1.0);

  const std::string file = Mib(m.indexBytes) + ", " + std::to_string(kIndexFileTopics) + " topics";
  // The floor for two rows, the first opening of the Index and the link to the last topic, which
  // are both measured on this file.
  const double wcIndex = Median(m.indexWcMs);
  const OperationStats first = OperationOf(m, op::kIndexFirst, "qxhelp");
  r = first.ms / wcIndex;
  g.Row("10. First Index open, " + file, "median ms", Fixed(first.ms, 2), "wc -l " + Fixed(wcIndex, 2), r, "<= 1.20",
        r <= 1.2);
  const OperationStats again = OperationOf(m, op::kIndexAgain, "qxhelp");
  // The anchor here is a fixed 5 ms and not another program. Dividing by it keeps the row in the
  // same form as the others: 2 ms gives 0.40 against a limit of 1.00.
  r = again.ms / 5.0;
  g.Row("10. Index opened again, " + file, "median ms", Fixed(again.ms, 3), "5 ms", r, "<= 1.00", r <= 1.0);
  const OperationStats link = OperationOf(m, op::kLink, "qxhelp");
  r = link.ms / wcIndex;
  g.Row("10. Following a link to the last topic, " + file, "median ms", Fixed(link.ms, 2), "wc -l " + Fixed(wcIndex, 2),
        r, "<= 1.00", r <= 1.0);
}

// One line for each operation and program that was measured, then the two wc -l floors, for which
// only a time exists and the other cells stay empty.
std::string OperationTable(const Measurements& m) {
  std::ostringstream s;
  s << "| Operation | Program | Median ms | Bytes | Processor ms | VmHWM KiB |\n|---|---|---|---|---|---|\n";
  // The array fixes the order of the rows; walking the map m.operations would give them sorted by
  // key. The titles are for display only, the op:: constants are what is looked up.
  const std::pair<std::string, std::string> rows[] = {
      {op::kBurst, std::to_string(kBurstKeys) + " Down keys in one burst, 1 MB"},
      {op::kDown, "Down, one key at a time (median per key)"},
      {op::kLongFirst, "First screen, topic of 1,000,000 lines"},
      {op::kLongLast, "Last page of that topic"},
      {op::kIndexFirst, "First Index open (info: i)"},
      {op::kIndexAgain, "Index opened again"},
      {op::kLink, "Link to the last topic (Tab, Enter)"}};
  for (const auto& [operation, title] : rows) {
    // These strings have to equal the program names under which the runs were stored, character
    // for character. A name that differs finds nothing, and its rows disappear without an error.
    for (const char* program : {"qxhelp", "less", "info", "read+scan"}) {
      const OperationStats o = OperationOf(m, operation, program);
      if (!o.present) continue;
      s << "| " << title << " | " << program << " | " << Fixed(o.ms, 3) << " | " << Fixed(o.bytes, 0) << " | "
        << Fixed(o.cpuMs, 2) << " | " << Fixed(o.peakKb, 0) << " |\n";
    }
  }
  s << "| First screen, topic of 1,000,000 lines | wc -l | " << Fixed(Median(m.longTopicWcMs), 3) << " | | | |\n"
    << "| Index file | wc -l | " << Fixed(Median(m.indexWcMs), 3) << " | | | |\n";
  return s.str();
}

// The only goal where more is better, hence the ">=" limit and the ratio of ours over wc. Of the
// size it needs just the byte count and the label, so it also works in a run of the reading rows,
// where no viewer was started.
void ThroughputGoal(const Measurements& m, GoalTable& g) {
  const SizeResults& large = m.sizes.back();
  // Bytes over median seconds, scaled to GB/s: 524,288,000 bytes in 0.05 s are about 10.49. These
  // are decimal gigabytes, as on the microbenchmark side below, so the ratio is free of any unit.
  const double wc = static_cast<double>(large.helpBytes) / Median(m.wcSeconds) / 1e9;
  // largestLabel is the form without a space ("500MB") that was handed to the microbenchmark; the
  // label of the size ("500 MB") would not match any name.
  if (const MicroResult* scan = Micro(m, "WholeFileScan/" + m.largestLabel + "/real_time")) {
    const double ours = scan->Number("bytes_per_second") / 1e9;
    const double r = ours / wc;
    g.Row("2. Registration throughput, " + large.label, "GB/s", Fixed(ours, 2), "wc -l " + Fixed(wc, 2),
          r, ">= 0.80", r >= 0.80);
  } else {
    // A missing benchmark still gets its row, marked as not met, so a renamed or filtered-out scan
    // shows up in the report and does not quietly drop the goal.
    g.Row("2. Registration throughput", "GB/s", "missing", "wc -l " + Fixed(wc, 2), 0, ">= 0.80", false);
  }
}

// Growth: the cost per unit at the largest size, at least 10x the smallest, is within
// 1.5x of that at the smallest.
void ScanGrowthGoals(const Measurements& m, GoalTable& g) {
  std::vector<double> perByte, perTopic;
  for (const auto* s : MicroFamily(m, "WholeFileScan/")) {
    // Turns a rate into a cost, as Growth expects: 10e9 bytes per second become 0.1 ns per byte.
    // The counter in the next line is per topic already and is taken as it is.
    perByte.push_back(1e9 / s->Number("bytes_per_second"));
    perTopic.push_back(s->Number("table_bytes_per_topic"));
  }
  double r = Growth(perByte);
  g.Row("5. Registration linear in file size", "ns/byte, largest size / smallest", "", "", r, "<= 1.50", r <= 1.5);
  r = Growth(perTopic);
  g.Row("5. Table memory linear in topics", "bytes/topic, largest size / smallest", "", "", r, "<= 1.50", r <= 1.5);
}

// Both times are whole processes from fork to exit, kept in seconds and shown in milliseconds.
// They come from the same loop of interleaved runs on the largest file, so the two medians were
// taken under like conditions.
void CheckGoal(const Measurements& m, GoalTable& g) {
  const double check = Median(m.checkSeconds) * 1e3, wcMs = Median(m.wcSeconds) * 1e3;
  const double r = check / wcMs;
  g.Row("6. qxhlp check of the help file, " + m.sizes.back().label, "median ms", Fixed(check, 1),
        "wc -l " + Fixed(wcMs, 1), r, "<= 1.50", r <= 1.5);
}

// Builds the full goal table. It reads nearly every part of m, so it is meant for a complete run;
// the partial reports call only the goal functions whose data they have. The order of the
// statements is the order of the rows.
std::string Goals(const Measurements& m) {
  GoalTable g;
  const SizeResults& small = m.sizes.front();
  const SizeResults& large = m.sizes.back();
  const Stats qxSmall = StatsOf(small.runs[kQx]), lessSmall = StatsOf(small.runs[kLess]);
  const Stats qxLarge = StatsOf(large.runs[kQx]), lessLarge = StatsOf(large.runs[kLess]);
  const Stats scanLarge = StatsOf(large.runs[kReadScan]);

  double r = qxSmall.firstMs / lessSmall.firstMs;
  g.Row("1. First screen, " + small.label, "median ms", Fixed(qxSmall.firstMs, 2),
        "less " + Fixed(lessSmall.firstMs, 2), r, "<= 1.10", r <= 1.10);
  // On the large file the anchor is the reference that reads everything, not less: 0.50 asks that
  // the first screen be there in at most half the time one full read takes.
  r = qxLarge.firstMs / scanLarge.firstMs;
  g.Row("1. First screen, " + large.label, "median ms", Fixed(qxLarge.firstMs, 2),
        "read+scan " + Fixed(scanLarge.firstMs, 2), r, "<= 0.50", r <= 0.50);

  for (const SizeResults* size : {&small, &large}) {
    if (size->utf8Runs.empty() || (size == &large && &small == &large)) continue;
    // Both times are qxhelp's own on the same content, so this ratio shows what the UTF-8 encoding
    // adds and nothing about other programs.
    const double cp437 = StatsOf(size->runs[kQx]).firstMs, utf8 = StatsOf(size->utf8Runs).firstMs;
    r = utf8 / cp437;
    g.Row("1. First screen of a UTF-8 file, " + size->label, "median ms", Fixed(utf8, 2),
          "code page 437 " + Fixed(cp437, 2), r, "<= 1.20", r <= 1.20);
  }

  ThroughputGoal(m, g);

  r = qxLarge.peakKb / lessLarge.peakKb;
  g.Row("3. Peak resident memory, " + large.label, "VmHWM KiB", Fixed(qxLarge.peakKb, 0),
        "less " + Fixed(lessLarge.peakKb, 0), r, "<= 2.00", r <= 2.0);

  // Bytes and latency are judged for every size, not just the smallest and largest, so this adds
  // two rows per file.
  for (const auto& size : m.sizes) {
    const Stats qx = StatsOf(size.runs[kQx]), less = StatsOf(size.runs[kLess]);
    r = qx.pageBytes / less.pageBytes;
    g.Row("4. " + std::to_string(m.pageDowns) + " PgDn bytes, " + size.label, "bytes", Fixed(qx.pageBytes, 0),
          "less " + Fixed(less.pageBytes, 0), r, "<= 1.00", r <= 1.0);
    r = qx.keyMs / less.keyMs;
    g.Row("4. PgDn latency per key, " + size.label, "median ms", Fixed(qx.keyMs, 3),
          "less " + Fixed(less.keyMs, 3), r, "<= 1.00", r <= 1.0);
  }

  ScanGrowthGoals(m, g);
  // Rates are inverted into nanoseconds per line and per digit, for the same reason as in
  // ScanGrowthGoals: a rate that falls with size would give a ratio below 1 and look like a pass.
  std::vector<double> perLine, perDigit;
  for (const auto* s : MicroFamily(m, "ShowTopic/")) perLine.push_back(1e9 / s->Number("items_per_second"));
  for (const auto* s : MicroFamily(m, "PasteDigits/")) perDigit.push_back(1e9 / s->Number("items_per_second"));
  r = Growth(perLine);
  g.Row("5. Showing a topic linear in its lines", "ns/line, largest size / smallest", "", "", r, "<= 1.50", r <= 1.5);
  r = Growth(perDigit);
  g.Row("5. Calculator entry linear in its digits", "ns/digit, largest size / smallest", "", "", r, "<= 1.50",
        r <= 1.5);
  // The names carry the benchmark arguments and have to follow the way the benchmarks are
  // registered. Here which:2 is the lookup that misses, as the row says.
  const MicroResult* few = Micro(m, "Lookup/topics:1000/which:2");
  const MicroResult* many = Micro(m, "Lookup/topics:40000/which:2");
  // One lookup is the unit, so the times are divided directly; this needs both results to be in
  // the same time unit. If either is missing, r is 0, which would satisfy the limit, and the
  // verdict below therefore tests both pointers as well.
  r = few && many ? many->Number("real_time") / few->Number("real_time") : 0;
  g.Row("5. Lookup independent of topics", "miss at 40,000 / at 1,000 topics", "", "", r, "<= 1.50",
        few && many && r <= 1.5);
  const MicroResult* shortPage = Micro(m, "DrawPage/1000");
  const MicroResult* longPage = Micro(m, "DrawPage/1000000");
  // Same pattern as the lookup: time per iteration in a topic a thousand times longer, with 0 and
  // a failed goal when a result is missing.
  r = shortPage && longPage ? longPage->Number("real_time") / shortPage->Number("real_time") : 0;
  g.Row("5. A page anywhere in a topic independent of its length", "1,000,000 / 1,000 lines", "", "", r,
        "<= 1.50", shortPage && longPage && r <= 1.5);

  CheckGoal(m, g);
  AddFindingGoals(m, g);
  OperationGoals(m, g);
  return g.Text();
}

// Prints one statistic for all viewers and sizes; value picks the field and digits sets its
// decimals. The heading takes its columns from viewerNames and the rows take theirs from
// size.runs, so both need one entry per viewer in the same order.
std::string ViewerTable(const Measurements& m, const std::string& title,
                        const std::function<double(const Stats&)>& value, int digits) {
  std::ostringstream s;
  s << "| " << title << " |";
  for (const auto& name : m.viewerNames) s << " " << name << " |";
  s << " qxhelp/less |\n|---|";
  // The title's separator is written already, and "<=" adds one more than there are viewers, for
  // the ratio column: four viewers give six columns in all.
  for (std::size_t i = 0; i <= m.viewerNames.size(); ++i) s << "---|";
  s << "\n";
  for (const auto& size : m.sizes) {
    s << "| " << size.label << " |";
    std::vector<double> v;
    for (const auto& runs : size.runs) {
      v.push_back(value(StatsOf(runs)));
      // A median of 0 stands for something that was not measured, such as key latency for a viewer
      // that recorded no keys, and is shown as a dash.
      s << " " << (v.back() == 0 ? std::string("-") : Fixed(v.back(), digits)) << " |";
    }
    // Has to come after the loop above, which fills v in viewer order and so lets the ViewerIndex
    // values pick from it.
    s << " " << Fixed(v[kQx] / v[kLess], 2) << " |\n";
  }
  return s.str();
}

// Lists all microbenchmarks in the order of m.micro, with the time in whatever unit each result
// carries.
std::string MicroTable(const Measurements& m) {
  std::ostringstream s;
  s << "| Benchmark | Time per iteration | Throughput | Counters |\n|---|---|---|---|\n";
  for (const auto& r : m.micro) {
    std::string throughput, counters;
    if (const double b = r.Number("bytes_per_second"); b > 0) throughput = Fixed(b / 1e9, 2) + " GB/s";
    // Comes second on purpose of order: when a benchmark reports both rates, items per second
    // replaces bytes per second in the single throughput cell.
    if (const double i = r.Number("items_per_second"); i > 0) throughput = Fixed(i / 1e6, 2) + " M items/s";
    // Only counters a benchmark really has are printed. Each one ends with a space, so the closing
    // "|" of the row is written without one.
    for (const char* key : {"topics", "lines", "table_bytes_per_topic"})
      if (r.numbers.count(key)) counters += std::string(key) + " " + Fixed(r.Number(key), 0) + " ";
    s << "| " << r.name << " | " << Fixed(r.Number("real_time"), 3) << " " << r.timeUnit << " | "
      << throughput << " | " << counters << "|\n";
  }
  return s.str();
}

// Fixed text that goes into the report unchanged. The figures in it (60 ms of quiet, 1,000 Down
// keys, page sizes, file sizes) are typed by hand and not taken from the constants, so a change to
// the harness has to be repeated here. As a raw string it needs no escapes, but a closing
// parenthesis directly followed by a double quote would end it.
constexpr const char* kMethod = R"(## Method

- Content: `bench/help_content.cpp` writes the same deterministic topics as `QX.HLP`
  (CR LF lines, links between the marks 17 and 16) and as an Info file with a tag table
  (one node per topic, links as `*note` references). About 17 KB and 60 topics per MiB;
  the first topic (`Contents`, in Info `Top`) has 600 lines. Every text line starts with
  a tag `[nnnnnn]` holding its line number within its topic. Warm page cache: every file
  is read once before the runs.
- Runs: each program is started in its own 80x25 pseudo-terminal (forkpty, TERM
  xterm-256color, LANG C.UTF-8, LESSOPEN/LESS/TMUX unset) in the files' directory:
  `qxhelp` (with `QXHELP.TMP` holding `Contents`, written before the clock starts),
  `less -f QX.HLP` (-f only silences the binary-file question the link marks cause),
  `info -f ./qx.info`, and `read_scan QX.HLP`, the reference that reads the whole file
  with a page-aligned 1 MiB buffer, counts its lines with memchr and prints the first 20.
  Runs are interleaved (run i starts with program i mod 4, then the others in order).
- First full screen: the harness feeds every byte it reads into a model of the terminal
  screen (`bench/harness/vt_screen.cpp`: cursor addressing, erasing, scrolling, inserting,
  repeating, alternate screen). The first page is complete when every tag of the topic's
  lines the program shows on its first screen is on the modelled screen and the tags just
  outside that range are not (qxhelp lines 1-15, less 1-22 after the header and name
  lines, info 1-22 under the node header, read+scan 1-18). After that the harness waits
  until nothing has arrived for 60 ms; the time reported is from just before the fork to
  the arrival of the last byte before that quiet, so the quiet wait is not counted.
  Bytes: everything read from the terminal up to then.
- Peak resident memory: VmHWM from /proc/PID/status, read while the program is still
  running, after its last page and before it is told to quit.
- PgDn: the key (ESC [ 6 ~) is sent once the previous page is complete; the latency is
  from the write of the key to the last byte of the new page (same screen test, same
  quiet rule), and the bytes are all that arrived in between. Each program moves by its
  own page: qxhelp 15 lines, less 24, info 21.
- Throughput: `cat FILE >/dev/null` and `wc -l FILE >/dev/null` on the largest help file,
  timed from fork to exit, interleaved; the registration scan is the microbenchmark
  `WholeFileScan` on the same file. `qxhlp check FILE`, interleaved with them, is timed
  the same way (it reads the file in pieces with one thread per processor).
- Medians of every run; the latency median is over every key press of every run.
- Bursts, long topics, the Index (`bench/harness/operations.cpp`): three more files, each
  with its Info copy: 1 MB whose `Contents` has 1,200 lines; one topic of 1,000,000 lines;
  500 MB of 100,000 topics whose Info copy ends with an index node of every topic. The
  first line of every `Contents` links to the last topic. Each program runs a script of
  steps in its own pseudo-terminal: the keys of a step are written at once and the step
  ends when its screen is complete (as above) and 60 ms have passed without output; the
  time is from the write to the last byte, the bytes all that arrived in between, the
  processor time the program's own (`/proc/PID/schedstat`) over the same span. Steps:
  1,000 Down keys (ESC O B) in one write, from the first screen (qxhelp and less each
  move a line per key); the first screen of the long topic (from the fork, as above; its
  VmHWM read then) and its last page (qxhelp Ctrl+End, less G); on the Index file, I and
  the sorted list shown (info: i and its prompt "Index entry:"), Esc (info: C-g), I again;
  and, in a fresh start, Tab and Enter in one write, which follow the first link of
  `Contents` to the last topic, until its first page is shown under its title. The floor
  is `wc -l` of the file, timed from fork to exit. Every session and the floors run
  interleaved (run i starts with job i mod the number of jobs).
- Microbenchmarks (Google Benchmark, warm files): `WholeFileScan` reads the whole topic
  table of a file (what the Index needs) at 64 MB, 192 MB and the largest size, all well
  beyond the processor's caches; `table_bytes_per_topic` is the heap the finished table
  holds. `ShowTopic` indexes a topic of 1,000 to 1,000,000 lines and builds its first
  page; `DrawPage` builds the first and the last page of a topic of 1,000 and of
  1,000,000 lines in turn, each read from the file; `Lookup` finds the first, the last
  and a missing name among 1,000 and 40,000 topics. `PasteDigits` types 1,000 to 100,000
  digits into the calculator, each through the key trap, the readout and a frame of the
  screen on the virtual terminal, as a paste arrives. Growth goals compare the cost per
  unit (byte, line, page, lookup, digit) at the largest size with that at the smallest:
  above 1.5 the cost would grow faster than the size; a fixed cost (threads to start, a
  file to open) makes the smallest size dearer per unit and the ratio less than 1.

## How the numbers are reached

- The topic table is read from the file only as far as a request needs: registration
  stops at the first topic, a lookup at the first topic of its name and that topic's end,
  the Index reads to the end. Answers are those of the whole file. So the first screen
  costs the same on every file size, and only the table (about 55 bytes per topic) is
  held; nothing is mapped. Beyond its first 2 MB the file is read in pieces side by side,
  one per processor (each piece starts after a line that cannot be a header, and the
  pieces' topics are joined in file order); a lookup reads on 64 MB, then eight times as
  far each round.
- Reads are pread(2) into a 64-byte-aligned buffer, 16 KB at first and doubling up to
  128 KB. Lines that cannot be headers (none starts with ".") are counted 64 bytes at a
  time with AVX2 (SSE2 where AVX2 is missing); bit masks are built only at the edges and
  where a line starts with ".".
- The Index's sorted list is made once per registration (collation keys made once, most
  comparisons of their first 16 bytes as numbers) and kept.
- A topic's lines are indexed, not read: one vectorised pass notes where every 32nd line
  starts and how wide the widest is; a page reads and expands only its window of lines.
- qxhelp is linked statically, qxhlp with its C++ runtime: nothing to load and relocate
  at start.
- Frames are written by the terminal backend itself from the terminfo entry, only the
  cells that changed, in one write per frame; a band of rows that moved goes as a scroll
  (a scroll region with index or reverse index, else deleted and inserted lines) where
  the entry has them. Input already waiting is taken before a frame is composed, so a
  burst of keys costs one frame. Curses opens the terminal; keys are read and decoded by
  the program.
- What a key costs between its read and the frame's write is the composition and the
  diff: a frame is composed row by row (fills and images copied as whole rows, clipped
  once), the diff looks for moved rows only when a changed row's middle matches a row
  shown at some distance, and plain code page cells go out gathered between changes of
  colours or character set. The write itself, and waking the programs on each side of the
  pseudo-terminal, cost every program here the same.
- `qxhlp check` maps the file and checks it in 1 MB pieces on one thread per processor.
- What is left of the time to the first screen is common to every program here: the
  fork and exec in the pseudo-terminal, the locale and the terminfo entry, then the first
  frame (a window with a frame, buttons and a scroll bar, hence more bytes than a pager's
  plain lines).
)";

}  // namespace

// The report of a complete run, which needs every part of m to be filled. Machine() starts less
// and info to ask for their versions, so calling this runs programs and is not mere formatting.
std::string Report(const Measurements& m) {
  std::ostringstream s;
  s << "# Benchmark results\n\nWritten by `make bench`. " << m.runs
    << " interleaved runs of each program per file size, medians.\n\n"
    << Machine() << "\n| File | Help file bytes | Info file bytes | Topics |\n|---|---|---|---|\n";
  for (const auto& size : m.sizes)
    s << "| " << size.label << " | " << size.helpBytes << " | " << size.infoBytes << " | " << size.topics << " |\n";
  s << "\n## Goals\n\n" << Goals(m)
    << "\n## Time to first full screen (ms)\n\n"
    << ViewerTable(m, "File", [](const Stats& x) { return x.firstMs; }, 2)
    << "\n## Bytes written up to the first full screen\n\n"
    << ViewerTable(m, "File", [](const Stats& x) { return x.firstBytes; }, 0)
    << "\n## Peak resident memory, VmHWM (KiB)\n\n"
    << ViewerTable(m, "File", [](const Stats& x) { return x.peakKb; }, 0) << "\n## "
    << m.pageDowns << " PgDn: bytes written\n\n"
    << ViewerTable(m, "File", [](const Stats& x) { return x.pageBytes; }, 0)
    << "\n## PgDn: latency per key (ms)\n\n"
    << ViewerTable(m, "File", [](const Stats& x) { return x.keyMs; }, 3)
    << "\n## Bursts, a topic of a million lines, the Index\n\n" << OperationTable(m);
  const SizeResults& large = m.sizes.back();
  // Converted to double once, so the two rates below are computed in floating point.
  const double bytes = static_cast<double>(large.helpBytes);
  s << "\n## Reading the " << large.label << " help file\n\n| cat >/dev/null | wc -l |\n|---|---|\n| "
    << Fixed(bytes / Median(m.catSeconds) / 1e9, 2) << " GB/s | " << Fixed(bytes / Median(m.wcSeconds) / 1e9, 2)
    << " GB/s |\n\n" << FindingSection(m.finding, large.label) << "\n## Microbenchmarks\n\n" << MicroTable(m)
    << "\n" << kMethod;
  return s.str();
}

// Must not touch m.sizes: in a run of the operations alone this is called before any size is
// added, and back() on the empty vector would be undefined. The helpers it calls read only the
// operations, the wc floors and the file sizes of that part.
std::string OperationsReport(const Measurements& m) {
  GoalTable g;
  OperationGoals(m, g);
  std::ostringstream s;
  s << "# Benchmark results: bursts, a topic of a million lines, the Index\n\nWritten by `side_by_side --only "
       "operations`: those rows alone, "
    << m.runs << " interleaved runs, medians.\n\n" << Machine() << "\n## Goals\n\n" << g.Text() << "\n"
    << OperationTable(m);
  return s.str();
}

// Built for a run in which no viewer was started. It therefore calls the three goal functions that
// get by with the cat, wc and check times and the WholeFileScan results, and leaves out the viewer
// tables.
std::string ReadingReport(const Measurements& m) {
  GoalTable g;
  ThroughputGoal(m, g);
  ScanGrowthGoals(m, g);
  CheckGoal(m, g);
  const SizeResults& large = m.sizes.back();
  const double bytes = static_cast<double>(large.helpBytes);
  std::ostringstream s;
  s << "# Benchmark results: reading the " << large.label << " help file\n\nWritten by `side_by_side --only "
       "reading`: those rows alone, "
    << m.runs << " interleaved runs, medians.\n\n" << Machine() << "\n## Goals\n\n" << g.Text()
    << "\n| cat >/dev/null | wc -l |\n|---|---|\n| " << Fixed(bytes / Median(m.catSeconds) / 1e9, 2) << " GB/s | "
    << Fixed(bytes / Median(m.wcSeconds) / 1e9, 2) << " GB/s |\n\n## Microbenchmarks\n\n" << MicroTable(m);
  return s.str();
}

// In a run of the finding rows alone only less has runs, and those only on the one size kept, so
// no viewer table is printed here. ViewerTable would take medians of the other viewers' empty
// lists.
std::string FindingReport(const Measurements& m) {
  GoalTable g;
  AddFindingGoals(m, g);
  std::ostringstream s;
  s << "# Benchmark results: finding text\n\nWritten by `side_by_side --only finding`: the finding rows alone, "
    << m.runs << " interleaved runs, medians; less on the " << m.sizes.back().label
    << " file for its memory.\n\n" << Machine() << "\n## Goals\n\n" << g.Text() << "\n"
    << FindingSection(m.finding, m.sizes.back().label);
  return s.str();
}

}  // namespace qx::bench
