/*
 * Runs one viewer through its first page and a series of PgDn presses, times a plain command, and
 * takes medians. RunViewer drives a PtySession and accepts a page only when the lines computed by
 * LinesAfter are on the screen, so each time belongs to a page known to be complete. Failures
 * throw, and those of a viewer carry its screen.
 */
#include "measure.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace qx::bench {
namespace {

// The times reported are those of the last byte before the quiet, so the quiet adds
// nothing to them.
constexpr std::int64_t kKeyTimeoutNs = 10'000'000'000;

[[noreturn]] void Fail(const Viewer& viewer, const std::string& what, const PtySession& session) {
  throw std::runtime_error(viewer.name + ": " + what + "; the screen showed:\n" + session.Screen().Text());
}

double Ms(std::int64_t ns) { return static_cast<double>(ns) / 1e6; }

}  // namespace

RunResult RunViewer(const Viewer& viewer, const std::string& directory, int pageDowns) {
  // Has to be on disk before the session below starts the program; the temporary stream is closed
  // at the end of this statement.
  if (viewer.handOff) std::ofstream(directory + "/QXHELP.TMP", std::ios::binary) << "Contents\r\n";
  RunResult result;
  PtySession session({viewer.argv, directory});
  const PageLines first = LinesAfter(viewer, 0);
  if (!session.WaitUntil([&](const VtScreen& s) { return PageShown(s, first); }, kQuietNs,
                         kFirstScreenTimeoutNs))
    Fail(viewer, "no first page", session);
  result.firstScreenMs = Ms(session.LastByteNs() - session.StartNs());
  result.firstScreenBytes = session.BytesRead();

  // A viewer whose step is 0 does not page, so it gets no keys and keyMs stays empty.
  for (int k = 1; viewer.step > 0 && k <= pageDowns; ++k) {
    const PageLines page = LinesAfter(viewer, k);
    // Taken before the key is sent, so that the difference below holds this page's bytes alone.
    const std::uint64_t before = session.BytesRead();
    const std::int64_t sent = NowNs();
    session.Send(kPageDown);
    if (!session.WaitUntil([&](const VtScreen& s) { return PageShown(s, page); }, kQuietNs, kKeyTimeoutNs))
      Fail(viewer, "no page after PgDn " + std::to_string(k), session);
    result.keyMs.push_back(Ms(session.LastByteNs() - sent));
    result.pageDownBytes += session.BytesRead() - before;
  }
  result.peakKb = session.PeakResidentKb();
  const int status = session.Finish(viewer.quit, kQuitTimeoutNs);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Fail(viewer, "did not end cleanly (wait status " + std::to_string(status) + ")", session);
  return result;
}

double TimeCommand(const std::vector<std::string>& argv) {
  const std::int64_t start = NowNs();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // Opened for reading and writing because it serves as both input and output: the command reads
    // end of file at once. Its error output still goes where the harness's own does.
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(argv[0] + " failed");
  return static_cast<double>(NowNs() - start) / 1e9;
}

// Takes a copy because sorting reorders it. {4, 1, 3} gives 3, and {4, 1, 3, 2} gives (2 + 3) / 2
// = 2.5.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace qx::bench
