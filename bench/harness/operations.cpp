#include "operations.h"

#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "help_content.h"
#include "pty_session.h"
#include "viewers.h"

namespace qx::bench {
namespace {

// The keys as the terminal sends them in keypad mode (TERM xterm-256color), which every
// program here turns on.
constexpr const char* kDown = "\x1bOB";
constexpr const char* kCtrlEnd = "\x1b[1;5F";
constexpr const char* kEscape = "\x1b";
constexpr const char* kCtrlG = "\x07";

double Ms(std::int64_t ns) { return static_cast<double>(ns) / 1e6; }

[[noreturn]] void Fail(const Script& script, const std::string& what, const PtySession& session) {
  throw std::runtime_error(script.program + ": " + what + "; the screen showed:\n" + session.Screen().Text());
}

const Viewer& ViewerNamed(const std::vector<Viewer>& viewers, const std::string& name) {
  for (const auto& v : viewers)
    if (v.name == name) return v;
  throw std::logic_error("no viewer " + name);
}

// The text lines first..last of the topic, nothing just outside them.
ScreenTest Lines(int first, int last) {
  return [=](const VtScreen& s) { return PageShown(s, {first, last}); };
}

ScreenTest Shows(const std::string& text) {
  return [=](const VtScreen& s) { return s.Text().find(text) != std::string::npos; };
}

ScreenTest Not(ScreenTest test) {
  return [=](const VtScreen& s) { return !test(s); };
}

ScreenTest Both(ScreenTest a, ScreenTest b) {
  return [=](const VtScreen& s) { return a(s) && b(s); };
}

// The first names of the Index, as a sorted list shows them under a locale without a
// collating table of its own (the harness runs the programs under C.UTF-8): ordered by
// their upper-cased bytes.
std::vector<std::string> FirstIndexNames(int topics, int count) {
  const auto upper = [](std::string s) {
    for (char& c : s)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
  };
  std::vector<std::pair<std::string, std::string>> names;
  names.reserve(static_cast<std::size_t>(topics));
  for (int t = 0; t < topics; ++t) names.emplace_back(upper(TopicName(t)), TopicName(t));
  std::partial_sort(names.begin(), names.begin() + count, names.end());
  std::vector<std::string> first;
  for (int i = 0; i < count; ++i) first.push_back(names[static_cast<std::size_t>(i)].second);
  return first;
}

Script FromViewer(const Viewer& v, std::string firstMeasure) {
  Script s;
  s.program = v.name;
  s.argv = v.argv;
  s.handOff = v.handOff;
  s.firstScreen = Lines(LinesAfter(v, 0).first, LinesAfter(v, 0).last);
  s.firstMeasure = std::move(firstMeasure);
  s.quit = v.quit;
  return s;
}

std::string Repeated(const std::string& keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

}  // namespace

std::vector<std::pair<std::string, OperationRun>> RunScript(const Script& script, const std::string& directory) {
  if (script.handOff) std::ofstream(directory + "/QXHELP.TMP", std::ios::binary) << "Contents\r\n";
  std::vector<std::pair<std::string, OperationRun>> out;
  PtySession session({script.argv, directory});
  if (!session.WaitUntil(script.firstScreen, kQuietNs, kFirstScreenTimeoutNs))
    Fail(script, "no first page", session);
  if (!script.firstMeasure.empty())
    out.push_back({script.firstMeasure, {Ms(session.LastByteNs() - session.StartNs()), session.BytesRead(),
                                         Ms(session.CpuNs()), session.PeakResidentKb()}});
  for (const Step& step : script.steps) {
    const std::uint64_t before = session.BytesRead();
    const std::int64_t cpu = session.CpuNs();
    const std::int64_t sent = NowNs();
    session.Send(step.keys);
    if (!session.WaitUntil(step.done, kQuietNs, kStepTimeoutNs))
      Fail(script, "no screen after the step " + (step.measure.empty() ? std::string("leading on") : step.measure),
           session);
    if (!step.measure.empty())
      out.push_back({step.measure, {Ms(session.LastByteNs() - sent), session.BytesRead() - before,
                                    Ms(session.CpuNs() - cpu), session.PeakResidentKb()}});
  }
  const int status = session.Finish(script.quit, kQuitTimeoutNs);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    Fail(script, "did not end cleanly (wait status " + std::to_string(status) + ")", session);
  return out;
}

std::vector<Session> OperationSessions(const OperationFiles& files) {
  const std::vector<Viewer> viewers = Viewers({files.qxhelp, files.readScan});
  const Viewer& qx = ViewerNamed(viewers, "qxhelp");
  const Viewer& less = ViewerNamed(viewers, "less");
  const Viewer& info = ViewerNamed(viewers, "info");
  const Viewer& readScan = ViewerNamed(viewers, "read+scan");
  std::vector<Session> sessions;

  // A burst: the keys in one write, as a held-down key or a paste delivers them. Each
  // program moves one line per key.
  for (const Viewer* v : {&qx, &less}) {
    Script s = FromViewer(*v, "");
    s.steps.push_back({op::kBurst, Repeated(kDown, kBurstKeys),
                       Lines(std::max(1, v->first + kBurstKeys), v->last + kBurstKeys)});
    sessions.push_back({files.burst, std::move(s)});
  }
  // The same key one at a time, each once the line before it is on the screen.
  for (const Viewer* v : {&qx, &less}) {
    Script s = FromViewer(*v, "");
    for (int k = 1; k <= kSingleDowns; ++k)
      s.steps.push_back({op::kDown, kDown, Lines(std::max(1, v->first + k), v->last + k)});
    sessions.push_back({files.burst, std::move(s)});
  }

  // The topic of a million lines: its first screen, then its last page (less: the end of
  // the file, which is the end of the topic; info has no key for the end of a node here).
  const int n = kLongTopicLines;
  {
    Script s = FromViewer(qx, op::kLongFirst);
    s.steps.push_back({op::kLongLast, kCtrlEnd, Lines(n - 14, n)});
    sessions.push_back({files.longTopic, std::move(s)});
    s = FromViewer(less, op::kLongFirst);
    s.steps.push_back({op::kLongLast, "G", Lines(n - 23, n)});
    sessions.push_back({files.longTopic, std::move(s)});
    sessions.push_back({files.longTopic, FromViewer(info, op::kLongFirst)});
    sessions.push_back({files.longTopic, FromViewer(readScan, op::kLongFirst)});
  }

  // The Index: opened, closed, opened again. qxhelp shows the sorted list; info asks for
  // an index entry once it has read the file's indices.
  const std::vector<std::string> sorted = FirstIndexNames(kIndexFileTopics, 3);
  const ScreenTest listShown = Both(Shows(sorted[0]), Both(Shows(sorted[1]), Shows(sorted[2])));
  {
    Script s = FromViewer(qx, "");
    s.steps = {{op::kIndexFirst, "i", listShown},
               {"", kEscape, Not(Shows(sorted[0]))},
               {op::kIndexAgain, "i", listShown},
               {"", kEscape, Not(Shows(sorted[0]))}};
    sessions.push_back({files.index, std::move(s)});
    const ScreenTest prompt = Shows("Index entry:");
    s = FromViewer(info, "");
    s.steps = {{op::kIndexFirst, "i", prompt},
               {"", kCtrlG, Not(prompt)},
               {op::kIndexAgain, "i", prompt},
               {"", kCtrlG, Not(prompt)}};
    sessions.push_back({files.index, std::move(s)});
  }

  // The first line of Contents links to the last topic: Tab selects that link, Enter
  // follows it, with the topic table read only as far as the first topic before.
  const std::string last = TopicName(kIndexFileTopics - 1);
  {
    Script s = FromViewer(qx, "");
    s.steps = {{op::kLink, "\t\r", Both(Shows("Help: " + last), Lines(1, qx.last))}};
    sessions.push_back({files.index, std::move(s)});
    s = FromViewer(info, "");
    s.steps = {{op::kLink, "\t\r", Both(Shows("(qx)" + last + ","), Lines(1, info.last))}};
    sessions.push_back({files.index, std::move(s)});
  }
  return sessions;
}

}  // namespace qx::bench
