// The side-by-side harness: generates the help files, times qxhelp, less, info and the
// read-and-scan reference on them in interleaved runs, runs the microbenchmarks on the
// largest file, and writes the report.
//
//   side_by_side --qxhelp PATH --qxhlp PATH --read-scan PATH --microbench PATH
//                --out FILE [--sizes 1,50,500] [--runs 11] [--only finding|operations|reading]
//
// --only measures some rows alone and writes only those to FILE: finding, on the largest
// size, with less on it for the memory they are held to; operations, the bursts, the
// long topic and the Index; reading, on the largest size, cat, wc -l and qxhlp check
// beside the registration scan's microbenchmark.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>

#include "help_content.h"
#include "measure.h"
#include "operations.h"
#include "report.h"

namespace qx::bench {
namespace {

constexpr int kPageDowns = 10;
constexpr int kTopicsPerMiB = 60;

struct Options {
  std::string qxhelp, qxhlp, readScan, microbench, out;
  std::vector<int> sizesMiB{1, 50, 500};
  int runs = 11;
  std::string only;  // "": every row
};

Options Parse(int argc, char** argv) {
  Options o;
  std::map<std::string, std::string*> paths{{"--qxhelp", &o.qxhelp}, {"--qxhlp", &o.qxhlp},
                                            {"--read-scan", &o.readScan},
                                            {"--microbench", &o.microbench}, {"--out", &o.out}};
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (auto it = paths.find(key); it != paths.end()) {
      *it->second = std::filesystem::absolute(value).string();
    } else if (key == "--runs") {
      o.runs = std::stoi(value);
    } else if (key == "--only" && (value == "finding" || value == "operations" || value == "reading")) {
      o.only = value;
    } else if (key == "--sizes") {
      o.sizesMiB.clear();
      for (std::size_t p = 0; p < value.size();) {
        std::size_t end = value.find(',', p);
        if (end == std::string::npos) end = value.size();
        o.sizesMiB.push_back(std::stoi(value.substr(p, end - p)));
        p = end + 1;
      }
    } else {
      throw std::runtime_error("unknown option " + key);
    }
  }
  if (argc % 2 == 0 || o.qxhelp.empty() || o.qxhlp.empty() || o.readScan.empty() || o.microbench.empty() ||
      o.out.empty() ||
      o.sizesMiB.empty() || o.runs < 1)
    throw std::runtime_error(
        "usage: side_by_side --qxhelp PATH --qxhlp PATH --read-scan PATH --microbench PATH "
        "--out FILE [--sizes 1,50,500] [--runs 11] [--only finding|operations|reading]");
  if (!o.only.empty()) o.sizesMiB = {o.sizesMiB.back()};
  return o;
}

// Reads the file once so that every run finds it in the page cache.
void Warm(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  std::vector<char> buffer(1 << 20);
  while (read(fd, buffer.data(), buffer.size()) > 0) {
  }
  close(fd);
}

std::string Label(int mib) { return std::to_string(mib) + " MB"; }

// filter: a --benchmark_filter expression, "" for every benchmark.
void RunMicrobench(const Options& o, const std::string& work, const std::string& largest,
                   const std::string& label, const std::string& filter, Measurements& m) {
  const std::string json = work + "/micro.json";
  const std::string command = "QX_BENCH_HELP_FILES='" + label + "=" + largest + "' '" + o.microbench +
                              "' --benchmark_out='" + json + "' --benchmark_out_format=json" +
                              (filter.empty() ? "" : " --benchmark_filter='" + filter + "'");
  std::cout << command << "\n" << std::flush;
  if (std::system(command.c_str()) != 0) throw std::runtime_error("the microbenchmarks failed");
  m.micro = ReadMicroResults(json);
}

std::string FileSet(const std::string& work, const std::string& name, const ContentShape& shape,
                    std::uint64_t* helpBytes) {
  const std::string dir = work + "/" + name;
  std::filesystem::create_directory(dir);
  std::cout << "writing " << dir << "\n" << std::flush;
  const WrittenFiles w = WriteHelpFiles(shape, dir + "/QX.HLP", dir + "/qx.info");
  if (helpBytes) *helpBytes = w.helpBytes;
  Warm(dir + "/QX.HLP");
  Warm(dir + "/qx.info");
  return dir;
}

// The operations beyond the first screen, each program's sessions and the floors (wc -l
// of the files) interleaved: run i starts with job i mod jobs.
void RunOperations(const Options& o, const std::string& work, Measurements& m) {
  OperationFiles files;
  files.qxhelp = o.qxhelp;
  files.readScan = o.readScan;
  files.burst = FileSet(work, "burst", {1u << 20, kTopicsPerMiB, kBurstContentsLines}, nullptr);
  files.longTopic = FileSet(work, "long", {0, 1, kLongTopicLines}, &m.longTopicBytes);
  files.index = FileSet(work, "index",
                        {.targetBytes = 500u << 20, .topics = kIndexFileTopics, .contentsLines = 600, .infoIndex = true},
                        &m.indexBytes);
  const std::vector<Session> sessions = OperationSessions(files);
  const std::size_t jobs = sessions.size() + 2;
  for (int run = 0; run < o.runs; ++run) {
    for (std::size_t k = 0; k < jobs; ++k) {
      const std::size_t j = (static_cast<std::size_t>(run) + k) % jobs;
      if (j == sessions.size()) {
        m.longTopicWcMs.push_back(TimeCommand({"wc", "-l", files.longTopic + "/QX.HLP"}) * 1e3);
        continue;
      }
      if (j == sessions.size() + 1) {
        m.indexWcMs.push_back(TimeCommand({"wc", "-l", files.index + "/QX.HLP"}) * 1e3);
        continue;
      }
      const Session& s = sessions[j];
      for (auto& [operation, result] : RunScript(s.script, s.directory)) {
        std::cout << "run " << run + 1 << " " << s.script.program << " " << operation << ": " << result.ms
                  << " ms, " << result.bytes << " bytes, " << result.cpuMs << " ms processor\n" << std::flush;
        m.operations[operation][s.script.program].push_back(result);
      }
    }
  }
}

void Write(const Options& o, const std::string& report) {
  std::ofstream(o.out) << report;
  std::cout << "wrote " << o.out << "\n";
}

void Run(const Options& o, const std::string& work) {
  const std::vector<Viewer> viewers = Viewers({o.qxhelp, o.readScan});
  Measurements m;
  m.runs = o.runs;
  m.pageDowns = kPageDowns;
  for (const auto& v : viewers) m.viewerNames.push_back(v.name);
  if (o.only == "operations") {
    RunOperations(o, work, m);
    return Write(o, OperationsReport(m));
  }

  // Each size is written three times (help file, UTF-8 help file and Info file), with
  // room to spare; the finding rows write a long topic twice and an Index of many topics,
  // and the operations their three files with their Info copies (about 1.2 GB).
  std::uintmax_t needed = (std::uintmax_t{256} << 20) + (std::uintmax_t{1200} << 20);
  for (const int mib : o.sizesMiB) needed += (static_cast<std::uintmax_t>(mib) << 20) * 3 + (std::uintmax_t{64} << 20);
  if (std::filesystem::space(work).available < needed)
    throw std::runtime_error("not enough free space under " + work + " for the help files");

  std::vector<std::string> directories;
  for (const int mib : o.sizesMiB) {
    const std::string dir = work + "/" + std::to_string(mib) + "MB";
    std::filesystem::create_directory(dir);
    std::cout << "writing " << dir << "\n" << std::flush;
    const WrittenFiles w = WriteHelpFiles(
        {static_cast<std::uint64_t>(mib) << 20, std::max(2, mib * kTopicsPerMiB), 600}, dir + "/QX.HLP",
        dir + "/qx.info");
    std::filesystem::create_directory(dir + "/utf8");
    WriteHelpFiles({static_cast<std::uint64_t>(mib) << 20, std::max(2, mib * kTopicsPerMiB), 600, true},
                   dir + "/utf8/QX.HLP", "");
    SizeResults size;
    size.label = Label(mib);
    size.helpBytes = w.helpBytes;
    size.infoBytes = w.infoBytes;
    size.topics = w.topics;
    size.runs.resize(viewers.size());
    m.sizes.push_back(std::move(size));
    directories.push_back(dir);
  }

  for (std::size_t s = 0; s < m.sizes.size(); ++s) {
    Warm(directories[s] + "/QX.HLP");
    Warm(directories[s] + "/qx.info");
    Warm(directories[s] + "/utf8/QX.HLP");
    // The UTF-8 file takes its turn among the others, as a viewer of its own.
    const std::size_t turns = viewers.size() + 1;
    for (int run = 0; run < o.runs; ++run) {
      for (std::size_t k = 0; k < turns; ++k) {
        const std::size_t v = (static_cast<std::size_t>(run) + k) % turns;
        const bool utf8 = v == viewers.size();
        const Viewer& viewer = utf8 ? viewers.front() : viewers[v];
        if (o.only == "reading" || (o.only == "finding" && (utf8 || viewer.name != "less"))) continue;
        RunResult r = RunViewer(viewer, directories[s] + (utf8 ? "/utf8" : ""), kPageDowns);
        std::cout << m.sizes[s].label << " run " << run + 1 << " " << viewer.name << (utf8 ? " (UTF-8)" : "")
                  << ": " << r.firstScreenMs << " ms, " << r.peakKb << " KiB\n" << std::flush;
        (utf8 ? m.sizes[s].utf8Runs : m.sizes[s].runs[v]).push_back(std::move(r));
      }
    }
  }

  if (o.only.empty() || o.only == "finding") m.finding = MeasureFinding(o.qxhelp, directories.back(), work, o.runs);
  if (o.only == "finding") return Write(o, FindingReport(m));
  if (o.only.empty()) RunOperations(o, work, m);

  const std::string largest = directories.back() + "/QX.HLP";
  for (int run = 0; run < o.runs; ++run) {
    m.catSeconds.push_back(TimeCommand({"cat", largest}));
    m.wcSeconds.push_back(TimeCommand({"wc", "-l", largest}));
    m.checkSeconds.push_back(TimeCommand({o.qxhlp, "check", largest}));
  }
  m.largestLabel = std::to_string(o.sizesMiB.back()) + "MB";
  if (o.only == "reading") {
    RunMicrobench(o, work, largest, m.largestLabel, "WholeFileScan", m);
    return Write(o, ReadingReport(m));
  }
  RunMicrobench(o, work, largest, m.largestLabel, "", m);
  Write(o, Report(m));
}

}  // namespace
}  // namespace qx::bench

int main(int argc, char** argv) {
  std::string work;
  try {
    const auto options = qx::bench::Parse(argc, argv);
    std::string pattern = (std::filesystem::temp_directory_path() / "qxside-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    work = pattern;
    qx::bench::Run(options, work);
    std::filesystem::remove_all(work);
    return 0;
  } catch (const std::exception& e) {
    if (!work.empty()) std::filesystem::remove_all(work);
    std::cerr << "side_by_side: " << e.what() << "\n";
    return 1;
  }
}
