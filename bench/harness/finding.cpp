/*
 * Times qxhelp at finding text, sets two of the three measures beside grep, and turns the samples
 * into goal rows and a report section. MeasureFinding first has Write lay out the help files and
 * work out from their contents what the program has to show, then alternates grep runs with three
 * scripted terminal sessions. Each session waits for a known screen, reads the clock, sends a key
 * and records the time up to the last byte of the answer. The samples gather in one
 * FindingResults, which FindingGoals and FindingSection reduce to medians. A missing screen, a
 * wrong count or a failed child process throws, so no partial results are returned.
 */
#include "finding.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <iostream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "help_content.h"
#include "measure.h"
#include "pty_session.h"

namespace qx::bench {
namespace {

// More than a second: the next character typed in a list starts afresh.
constexpr std::int64_t kTypeAheadPauseNs = 1'200'000'000;

// A word in 0.6 % of the topics of the generated files: the number of three topics,
// which the links to them carry. Digits have no case, which suits grep -i best.
constexpr const char* kAllWord = "4567";
constexpr const char* kTopicWord = "quartz";  // in no generated line
// Used in three places that have to agree: the topic's header in QX.HLP, the hand-off that makes
// FindInTopic's session open it, and the length cut off to make topic.txt.
constexpr const char* kLongTopic = "Long topic";
// FindingGoals spells this figure and the next out in its row labels, so a change here needs those
// labels changed too.
constexpr int kTopicLines = 1'000'000;
constexpr int kIndexTopics = 100'000;

double Ms(std::int64_t ns) { return static_cast<double>(ns) / 1e6; }

// Rounds for display only, so Fixed(12.345, 1) gives "12.3"; text longer than 63 characters would
// be cut to fit the buffer.
std::string Fixed(double v, int digits) {
  char s[64];
  std::snprintf(s, sizeof s, "%.*f", digits, v);
  return s;
}

// Seconds from the fork to the exit of grep -F -i -c word file. Its output goes to a
// file: writing to /dev/null, GNU grep stops at the first match.
double TimeGrep(const std::string& word, const std::string& file, const std::string& out) {
  // The clock starts before the fork, so creating the process and loading grep count towards its
  // time.
  const std::int64_t start = NowNs();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, STDOUT_FILENO);
    execlp("grep", "grep", "-F", "-i", "-c", word.c_str(), file.c_str(), static_cast<char*>(nullptr));
    // Reached only when grep could not be started. _exit leaves the stdio buffers copied from the
    // parent unflushed, and 127 fails the status test below, so the parent throws instead of
    // recording a time.
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // grep -c ends with 1 when nothing matched: it always matches here.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("grep failed");
  return static_cast<double>(NowNs() - start) / 1e9;
}

// One run of qxhelp on one topic, driven by keys and checked by the text on its screen. The waits
// throw on a timeout, so code after a wait can rely on the screen it asked for.
class Session {
 public:
  Session(const std::string& qxhelp, const std::string& dir, const std::string& topic) : what_(topic) {
    // The temporary stream is closed at the end of this statement, so the topic's name is fully on
    // disk before the program starts. Building session_ in the body, not in the initializer list,
    // keeps that order.
    std::ofstream(dir + "/QXHELP.TMP", std::ios::binary) << topic << "\r\n";
    session_ = std::make_unique<PtySession>(Launch{{qxhelp}, dir});
  }
  PtySession& operator*() { return *session_; }
  PtySession* operator->() { return session_.get(); }

  // Waits until the screen shows what done says; throws, with the screen, when it does not.
  void WaitFor(const std::function<bool(const std::string&)>& done, const std::string& what,
               std::int64_t timeoutNs = kStepTimeoutNs) {
    // After done holds, the wait also asks for a quiet spell of kQuietNs. Callers therefore take
    // their end time from LastByteNs, not from the clock after the wait, which would add the quiet
    // to the result.
    if (!session_->WaitUntil([&](const VtScreen& s) { return done(s.Text()); }, kQuietNs, timeoutNs))
      throw std::runtime_error("qxhelp on " + what_ + ": no " + what + "; the screen showed:\n" +
                               session_->Screen().Text());
  }
  void WaitForText(const std::string& text) {
    WaitFor([&](const std::string& s) { return s.find(text) != std::string::npos; }, "'" + text + "'");
  }
  // Opens the box of a key, types the text and waits until the box shows it.
  void Ask(const std::string& key, const std::string& text) {
    // Enter is left to the caller, which reads the clock just before sending it. Waiting for the
    // typed text first keeps the typing and its echo out of the measured time.
    session_->Send(key);
    WaitForText("Find what:");
    session_->Send(text);
    WaitFor([&](const std::string& s) { return s.find("Find what:") != std::string::npos && s.find(text) != std::string::npos; },
            "'" + text + "' typed");
  }
  void Quit() {
    // Escape ends the program only from its main screen, so callers close an open list with an
    // Escape of their own first. The exit has to come within ten seconds and with status 0.
    const int status = session_->Finish("\x1b", 10'000'000'000);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("qxhelp did not end cleanly");
  }

 private:
  std::string what_;
  std::unique_ptr<PtySession> session_;
};

// What Write prepares once and all runs share unchanged. typeAheadKeys and typeAheadShows run in
// parallel: entry k of the second is the text expected on the screen after key k of the first.
struct Files {
  std::string allDir, allFile;
  std::string topicDir, topicText;
  std::string indexDir;
  std::vector<std::string> typeAheadKeys, typeAheadShows;
  int allTopicsFound = 0, allTopics = 0;
};

// Topics of the help file that hold the word, as the program counts them: text lines
// only, letter case aside.
int TopicsHolding(const std::string& path, const std::string& word, int* topics) {
  std::ifstream in(path, std::ios::binary);
  std::string line, upperWord = word;
  for (char& c : upperWord) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  int found = 0;
  // header marks that the next line is a topic's name; counted marks that the current topic needs
  // no more looking at. It starts true so that lines before the first .TOPIC: are passed over.
  bool header = false, counted = true;
  *topics = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == ".TOPIC:") {
      header = true;
      continue;
    }
    if (header) {
      // The name line itself is not searched. For ".TOPIC:", "Pump 4567", "see 4567", "4567 again"
      // the result is one topic and one found: the name is skipped, the first text line counts,
      // and the second is ignored because counted is set.
      header = false;
      counted = false;
      ++*topics;
      continue;
    }
    if (counted) continue;
    for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (line.find(upperWord) != std::string::npos) {
      ++found;
      counted = true;
    }
  }
  return found;
}

// Runs once, before any timing, so that writing the files costs the measurements nothing. The work
// directory has to exist already, since create_directory makes only the last level.
Files Write(const std::string& largestDir, const std::string& work) {
  Files f;
  f.allDir = largestDir;
  f.allFile = largestDir + "/QX.HLP";
  f.allTopicsFound = TopicsHolding(f.allFile, kAllWord, &f.allTopics);

  // A topic of a million generated lines, the word on its last line only.
  f.topicDir = work + "/topic";
  std::filesystem::create_directory(f.topicDir);
  std::cout << "writing " << f.topicDir << "\n" << std::flush;
  const std::string head = ".TOPIC:\r\nContents\r\nThe long topic follows.\r\n";
  // One line short of kTopicLines, because the line with the word is appended next and carries the
  // tag of the last line. FindInTopic recognises the page by that tag.
  std::string topic = TopicBytes(kLongTopic, kTopicLines - 1, 11);
  topic += LineTag(kTopicLines) + " the " + kTopicWord + " valve\r\n";
  std::ofstream(f.topicDir + "/QX.HLP", std::ios::binary) << head << topic;
  const std::string name = std::string(".TOPIC:\r\n") + kLongTopic + "\r\n";
  f.topicText = f.topicDir + "/topic.txt";
  // Drops the topic's marker and name, 9 + 12 = 21 bytes, so that grep reads the text lines and
  // nothing else.
  std::ofstream(f.topicText, std::ios::binary) << topic.substr(name.size());

  // An Index of 100,000 topics; typing S and then e goes to the first topic that starts
  // with each, in the plain order of the program's C.UTF-8 locale: letter case aside.
  f.indexDir = work + "/index";
  std::filesystem::create_directory(f.indexDir);
  std::cout << "writing " << f.indexDir << "\n" << std::flush;
  WriteHelpFiles({std::uint64_t{30} << 20, kIndexTopics, 600}, f.indexDir + "/QX.HLP", "");
  std::vector<std::string> names;
  for (int i = 0; i < kIndexTopics; ++i) names.push_back(TopicName(i));
  const auto upper = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  // The comparison upper-cases both names, since the Index order disregards case. The searches
  // below take the first name that fits, which is the right one only in this order.
  std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) { return upper(a) < upper(b); });
  for (const std::string& key : {std::string("S"), std::string("e")}) {
    f.typeAheadKeys.push_back(key);
    std::string prefix;
    // The prefix is what has been typed so far: "S" after the first key, "SE" after the second.
    for (const std::string& k : f.typeAheadKeys) prefix += upper(k);
    const auto at = std::find_if(names.begin(), names.end(),
                                 [&](const std::string& n) { return upper(n).rfind(prefix, 0) == 0; });
    // The added space keeps a longer name that begins with the same characters from passing for
    // this one.
    f.typeAheadShows.push_back(*at + " ");
  }
  return f;
}

// Searches all topics once, adding one time and one memory peak to the results.
void SearchAll(const std::string& qxhelp, const Files& files, FindingResults& r) {
  Session s(qxhelp, files.allDir, "Contents");
  s.WaitForText(LineTag(15));
  s.Ask("S", kAllWord);
  const std::int64_t sent = NowNs();
  s->Send("\r");
  // Waits for any count, not the expected one, so a wrong count is reported below as such instead
  // of running into the timeout.
  const std::regex done("[0-9]+ topics");
  s.WaitFor([&](const std::string& t) { return std::regex_search(t, done) && t.find("Select topic") != std::string::npos; },
            "list of the topics found");
  r.allMs.push_back(Ms(s->LastByteNs() - sent));
  // Read while the list is still open, before the Escape below, so the peak covers the search and
  // the list it built.
  r.allPeakKb.push_back(s->PeakResidentKb());
  const std::string want = std::to_string(files.allTopicsFound) + " topics";
  if (s->Screen().Text().find(want) == std::string::npos)
    throw std::runtime_error("qxhelp found another number of topics than " + want + ":\n" + s->Screen().Text());
  // This Escape closes the list. Waiting for it to vanish makes sure that the one sent by Quit
  // reaches the main screen.
  s->Send("\x1b");
  s.WaitFor([](const std::string& t) { return t.find("Select topic") == std::string::npos; }, "list closed");
  s.Quit();
}

void FindInTopic(const std::string& qxhelp, const Files& files, FindingResults& r) {
  Session s(qxhelp, files.topicDir, kLongTopic);
  // The first page gets the longer limit for first screens, as the topic has a million lines; its
  // opening is not part of the measured time.
  s.WaitFor([](const std::string& t) { return t.find(LineTag(15)) != std::string::npos; }, "first page",
            kFirstScreenTimeoutNs);
  s.Ask("/", kTopicWord);
  const std::int64_t sent = NowNs();
  s->Send("\r");
  // Both signs are needed: the tag shows that the last line is on the screen, and the counter
  // shows that the search has finished with exactly one match.
  s.WaitFor([](const std::string& t) { return t.find(LineTag(kTopicLines)) != std::string::npos && t.find(" 1 of 1 ") != std::string::npos; },
            "page with the match");
  r.topicMs.push_back(Ms(s->LastByteNs() - sent));
  s.Quit();
}

// Adds three samples per run to typeAheadMs: S, then e, then s after the pause.
void TypeAhead(const std::string& qxhelp, const Files& files, FindingResults& r) {
  Session s(qxhelp, files.indexDir, "Contents");
  s.WaitForText(LineTag(15));
  s->Send("i");
  s.WaitForText("Select topic to display:");
  // The keys follow each other with little more than the quiet wait between them, so the second
  // extends the first to "Se" instead of starting a new search.
  for (std::size_t k = 0; k < files.typeAheadKeys.size(); ++k) {
    const std::int64_t sent = NowNs();
    s->Send(files.typeAheadKeys[k]);
    s.WaitForText(files.typeAheadShows[k]);
    r.typeAheadMs.push_back(Ms(s->LastByteNs() - sent));
  }
  // After a pause the next letter starts afresh; the list goes back to the first S.
  const std::int64_t until = NowNs() + kTypeAheadPauseNs;
  while (NowNs() < until) s->WaitUntil([](const VtScreen&) { return false; }, 0, until - NowNs());
  const std::int64_t sent = NowNs();
  s->Send("s");
  // The second name has to be gone as well as the first one shown, which proves that the list has
  // moved back from where "Se" had left it.
  s.WaitFor([&](const std::string& t) { return t.find(files.typeAheadShows.front()) != std::string::npos &&
                                               t.find(files.typeAheadShows.back()) == std::string::npos; },
            "the first S again");
  r.typeAheadMs.push_back(Ms(s->LastByteNs() - sent));
  s->Send("\x1b");
  s.WaitFor([](const std::string& t) { return t.find("Select topic") == std::string::npos; }, "Index closed");
  s.Quit();
}

}  // namespace

FindingResults MeasureFinding(const std::string& qxhelp, const std::string& largestDir, const std::string& work,
                              int runs) {
  const Files files = Write(largestDir, work);
  FindingResults r;
  r.allWord = kAllWord;
  r.allTopicsFound = files.allTopicsFound;
  r.allTopics = files.allTopics;
  r.topicWord = kTopicWord;
  r.topicLines = kTopicLines;
  r.indexTopics = kIndexTopics;
  const std::string grepOut = work + "/grep.out";
  for (int run = 0; run < runs; ++run) {
    // grep and qxhelp take turns at going first.
    for (int turn = 0; turn < 2; ++turn) {
      // Run 0 has grep first and run 1 has qxhelp first, so neither side always benefits from
      // files the other has just read. Both branches run once per run, which is why back() below
      // finds a sample in each list.
      if ((run + turn) % 2 == 0) {
        r.grepAllSeconds.push_back(TimeGrep(kAllWord, files.allFile, grepOut));
        r.grepTopicSeconds.push_back(TimeGrep(kTopicWord, files.topicText, grepOut));
      } else {
        SearchAll(qxhelp, files, r);
        FindInTopic(qxhelp, files, r);
        TypeAhead(qxhelp, files, r);
      }
    }
    std::cout << "finding run " << run + 1 << ": all topics " << r.allMs.back() << " ms (grep "
              << r.grepAllSeconds.back() * 1e3 << "), topic " << r.topicMs.back() << " ms (grep "
              << r.grepTopicSeconds.back() * 1e3 << "), type-ahead " << r.typeAheadMs.back() << " ms\n"
              << std::flush;
  }
  return r;
}

std::vector<GoalRow> FindingGoals(const FindingResults& f, double lessPeakKb, const std::string& largestLabel) {
  std::vector<GoalRow> rows;
  // grep's times are kept in seconds, qxhelp's in milliseconds; the factor brings them to one
  // unit. With medians of 450 ms and 0.6 s the ratio is 450 / 600 = 0.75 and the goal is met.
  const double all = Median(f.allMs), grepAll = Median(f.grepAllSeconds) * 1e3;
  // The goal is judged on the unrounded medians, so 600.04 against 600.0 misses it although both
  // print as 600.0.
  rows.push_back({"7. Search all topics, " + largestLabel, "median ms", Fixed(all, 1), "grep -F -i -c " + Fixed(grepAll, 1),
                  all / grepAll, "<= 1.00", all <= grepAll});
  std::vector<double> peaks(f.allPeakKb.begin(), f.allPeakKb.end());
  const double peak = Median(peaks);
  rows.push_back({"7. Memory searching all topics, " + largestLabel, "VmHWM KiB", Fixed(peak, 0),
                  "less " + Fixed(lessPeakKb, 0), peak / lessPeakKb, "<= 2.00", peak <= 2 * lessPeakKb});
  const double topic = Median(f.topicMs), grepTopic = Median(f.grepTopicSeconds) * 1e3;
  rows.push_back({"7. Search a topic of 1,000,000 lines to its last match", "median ms", Fixed(topic, 1),
                  "grep -F -i -c " + Fixed(grepTopic, 1), topic / grepTopic, "<= 1.00", topic <= grepTopic});
  const double key = Median(f.typeAheadMs);
  // This limit is a fixed 2 ms with no program to compare with, so the anchor is empty and the
  // ratio is the share of the limit used: 1.5 ms gives 0.75.
  rows.push_back({"7. Type-ahead key, 100,000 topics", "median ms", Fixed(key, 3), "", key / 2.0, "<= 2 ms", key <= 2.0});
  return rows;
}

// Builds Markdown from the medians. The last column gives the number of samples, which for
// type-ahead means keys, three for each run.
std::string FindingSection(const FindingResults& f, const std::string& largestLabel) {
  std::ostringstream s;
  s << "## Finding text\n\n"
    << "| Measure | qxhelp | grep -F -i -c | Runs |\n|---|---|---|---|\n"
    << "| All topics of the " << largestLabel << " file for '" << f.allWord << "' (in " << f.allTopicsFound << " of "
    << f.allTopics << " topics), median ms | " << Fixed(Median(f.allMs), 1) << " | "
    << Fixed(Median(f.grepAllSeconds) * 1e3, 1) << " | " << f.allMs.size() << " |\n"
    << "| A topic of " << f.topicLines << " lines for '" << f.topicWord << "' (its last line), median ms | "
    << Fixed(Median(f.topicMs), 1) << " | " << Fixed(Median(f.grepTopicSeconds) * 1e3, 1) << " | "
    << f.topicMs.size() << " |\n"
    << "| A type-ahead key in an Index of " << f.indexTopics << " topics, median ms | "
    << Fixed(Median(f.typeAheadMs), 3) << " | - | " << f.typeAheadMs.size() << " keys |\n\n"
    << "- All topics: `S`, the word typed into the box, then Enter; timed from the write of Enter to\n"
    << "  the last byte of the list of the topics found (its count on the screen, quiet rule as\n"
    << "  for PgDn). Memory: VmHWM with the list on the screen. grep reads the same file, its\n"
    << "  count written to a file (to /dev/null GNU grep stops at the first match).\n"
    << "- A topic: the help file holds `Contents` and a topic of generated lines whose last line\n"
    << "  alone holds the word; qxhelp opens that topic, then `/`, the word, Enter; timed to the\n"
    << "  last byte of the page that shows the last line and \" 1 of 1 \". grep reads a file of\n"
    << "  the topic's text lines only.\n"
    << "- Type-ahead: the Index of a file of " << f.indexTopics << " small topics; S, then e,\n"
    << "  and after a pause of more than a second s again; each timed from the key to the last\n"
    << "  byte of the list scrolled to the first topic that starts with what was typed.\n";
  return s.str();
}

}  // namespace qx::bench
