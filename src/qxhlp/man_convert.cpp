/*
 * Runs the man program to find and format manual pages, then builds help topics from the plain
 * text it prints. RenderManPage resolves a name or path, takes the page's name and section from
 * the file name through PageFromPath, and returns either text or a reason for having none.
 * ConvertManPages writes a contents topic and one topic per page. The string built by Title, such
 * as "ls(1)", is topic key, link target and lookup key at once, so these uses must keep the same
 * form.
 */
#include "qxhlp/man_convert.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>

#include "qxhlp/markdown_convert.h"

namespace qx::qxhlp {
namespace {

constexpr const char* kNotConverted = "reference to a page not converted";

std::string Title(const std::string& name, const std::string& section) { return name + "(" + section + ")"; }

// What man leaves of bold and underlining when its output is no terminal is plain text;
// a page that still has overstriking ("x BS x", "_ BS x") keeps only the last of each.
std::string WithoutOverstrike(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\b') {
      // A backspace with nothing before it is dropped, since pop_back on an empty string is
      // undefined.
      if (!out.empty()) out.pop_back();
      continue;
    }
    out += c;
  }
  return out;
}

// The first line of a program's messages, without the blanks around it.
std::string FirstLine(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\n");
  if (start == std::string_view::npos) return {};
  // Without a line end the count is huge, and substr cuts it to what is left.
  text = text.substr(start, text.find('\n', start) - start);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return std::string(text);
}

// Body text is indented in formatted pages, so a capital in the first column marks a heading.
bool IsSectionHeading(std::string_view line) {
  return !line.empty() && line[0] != ' ' && line[0] != '\t' &&
         std::isupper(static_cast<unsigned char>(line[0]));
}

}  // namespace

std::optional<ManPage> PageFromPath(const std::string& path) {
  std::string file = std::filesystem::path(path).filename().string();
  for (const char* suffix : {".gz", ".bz2", ".xz", ".zst"}) {
    if (file.ends_with(suffix)) file.resize(file.size() - std::strlen(suffix));
  }
  // The last dot divides name from section: "systemd.unit.5.gz" gives "systemd.unit" and "5",
  // while "notes.txt" is refused because "t" is no digit.
  const std::size_t dot = file.rfind('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == file.size() || !std::isdigit(static_cast<unsigned char>(file[dot + 1])))
    return std::nullopt;
  return ManPage{file.substr(0, dot), file.substr(dot + 1), {}};
}

// An unknown page returns with path unset, and a file that cannot be examined returns with just
// path set. Otherwise error reports a file of the wrong kind, failure a formatting run that went
// wrong, and page is set on success.
ManRendering RenderManPage(const std::string& page, const CommandLimits& limits) {
  ManRendering result;
  // Rendered at the text area's width, not hyphenated or justified, as UTF-8.
  const std::vector<std::string> env = {"MANWIDTH=" + std::to_string(kTextWidth), "LC_ALL=C.UTF-8",
                                        "MAN_KEEP_FORMATTING=", "MANPAGER=cat", "PAGER=cat"};
  std::vector<std::string> where = {"man", "-w"};
  // A slash means a path, used without a lookup; "ls(1)" becomes section "1" and name "ls", in the
  // order man expects.
  if (page.find('/') != std::string::npos) {
    where.clear();
  } else if (const std::size_t open = page.find('('); open != std::string::npos && page.back() == ')' && open > 0) {
    where.push_back(page.substr(open + 1, page.size() - open - 2));
    where.push_back(page.substr(0, open));
  } else {
    where.push_back(page);
  }
  std::string path = page;
  if (!where.empty()) {
    // "--" so that a page name is never taken for an option.
    where.insert(where.end() - (where.size() == 4 ? 2 : 1), "--");
    CommandResult found = RunCommand(where, env, limits);
    if (found.status != 0 || found.out.empty()) return result;
    // man may print several paths, one per line; the first is taken.
    path = found.out.substr(0, found.out.find('\n'));
  }
  std::optional<ManPage> named = PageFromPath(path);
  if (!named) return result;
  result.path = path;
  // A FIFO or a device could hold man up until the time runs out.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return result;
  if (!S_ISREG(st.st_mode)) {
    result.error = "not a regular file";
    return result;
  }
  CommandResult rendered = RunCommand({"man", "--nh", "--nj", "-l", "--", path}, env, limits);
  // The limits are tested before the status, so the message names the limit that was hit.
  if (rendered.stopped == CommandResult::Stop::kTime) {
    char seconds[32];
    // The count is in milliseconds: 2500 prints as "2.5".
    std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(limits.time.count()) / 1000);
    result.failure = std::string("formatting did not end within ") + seconds + " s";
  } else if (rendered.stopped == CommandResult::Stop::kOutput) {
    result.failure = "formatting wrote more than " + std::to_string(limits.output >> 20) + " MB";
  } else if (rendered.status != 0 || rendered.out.empty()) {
    result.failure = FirstLine(rendered.err);
    if (result.failure.empty()) result.failure = "formatting failed";
  } else {
    named->text = WithoutOverstrike(rendered.out);
    result.page = std::move(named);
  }
  return result;
}

void ConvertManPages(const std::vector<ManPage>& pages, HelpBook& book, const WarningSink& warn) {
  // Collected before any topic is written, so a page can link to one that comes later.
  std::set<std::string> converted;
  for (const ManPage& p : pages) converted.insert(Title(p.name, p.section));
  book.AddTopic("", "Contents");
  book.SetContents("");
  for (const ManPage& p : pages) book.AddLine().Link(Title(p.name, p.section), Title(p.name, p.section), "");
  static const std::regex reference(R"(([A-Za-z0-9_][A-Za-z0-9_.:+-]*)\(([0-9][A-Za-z0-9]*)\))");
  for (const ManPage& p : pages) {
    const std::string title = Title(p.name, p.section);
    book.AddTopic(title, title);
    std::string_view rest = p.text;
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == ' ')) rest.remove_suffix(1);
    // Holds from one heading to the next; indented lines leave it unchanged.
    bool seeAlso = false;
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      // A named copy, because the regex iterator and its matches point into this string.
      const std::string line(rest.substr(0, end));
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
      // The last line is the page's footer, which names the page itself.
      if (IsSectionHeading(line) || rest.empty()) seeAlso = line == "SEE ALSO";
      TopicLine& out = book.AddLine();
      if (!seeAlso) {
        out.Text(line);
        continue;
      }
      // Marks the end of the text already written. In "ls(1), cp(1)" the first match moves it to
      // 5, so ", " is written before the second match at 7.
      std::size_t at = 0;
      for (auto it = std::sregex_iterator(line.begin(), line.end(), reference); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        out.Text(std::string_view(line).substr(at, static_cast<std::size_t>(m.position(0)) - at));
        const std::string target = m.str(0);
        if (converted.count(target)) {
          out.Link(target, target, "");
        } else {
          out.Text(target);
          if (warn) warn({kNotConverted, target + " in " + title});
        }
        at = static_cast<std::size_t>(m.position(0) + m.length(0));
      }
      out.Text(std::string_view(line).substr(at));
    }
  }
}

}  // namespace qx::qxhlp
