/*
 * Turns manual pages into topics of a help book in two separate steps. RenderManPage runs man to
 * find a page's file and to render it, and takes name and section from the file's name through
 * PageFromPath. ConvertManPages then writes the Contents topic and a topic per page. It gathers
 * the titles of the whole list first, so that a page can link to one that comes after it.
 */
#include "qxhlp/man_convert.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>

#include "qxhlp/markdown_convert.h"
#include "qxhlp/run_command.h"

namespace qx::qxhlp {
namespace {

constexpr const char* kNotConverted = "reference to a page not converted";

// Serves as topic key, as shown title and as the lookup key for references, so the three must keep
// the same spelling.
std::string Title(const std::string& name, const std::string& section) { return name + "(" + section + ")"; }

// What man leaves of bold and underlining when its output is no terminal is plain text;
// a page that still has overstriking ("x BS x", "_ BS x") keeps only the last of each.
std::string WithoutOverstrike(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\b') {
      if (!out.empty()) out.pop_back();
      continue;
    }
    out += c;
  }
  return out;
}

bool IsSectionHeading(std::string_view line) {
  return !line.empty() && line[0] != ' ' && line[0] != '\t' &&
         std::isupper(static_cast<unsigned char>(line[0]));
}

}  // namespace

// "ls.1.gz" loses ".gz" and splits at the last dot into "ls" and "1"; "git.conf.5" keeps its first
// dot in the name.
std::optional<ManPage> PageFromPath(const std::string& path) {
  std::string file = std::filesystem::path(path).filename().string();
  for (const char* suffix : {".gz", ".bz2", ".xz", ".zst"}) {
    if (file.ends_with(suffix)) file.resize(file.size() - std::strlen(suffix));
  }
  const std::size_t dot = file.rfind('.');
  // Only the section's first character must be a digit: "3pm" passes, while "notes.txt" and ".1"
  // give no page.
  if (dot == std::string::npos || dot == 0 || dot + 1 == file.size() || !std::isdigit(static_cast<unsigned char>(file[dot + 1])))
    return std::nullopt;
  return ManPage{file.substr(0, dot), file.substr(dot + 1), {}};
}

std::optional<ManPage> RenderManPage(const std::string& page) {
  // Rendered at the text area's width, not hyphenated or justified, as UTF-8.
  const std::vector<std::string> env = {"MANWIDTH=" + std::to_string(kTextWidth), "LC_ALL=C.UTF-8",
                                        "MAN_KEEP_FORMATTING=", "MANPAGER=cat", "PAGER=cat"};
  std::vector<std::string> where = {"man", "-w"};
  // A path needs no lookup, which the empty command tells the code below.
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
    CommandResult found = RunCommand(where, env);
    if (found.status != 0 || found.out.empty()) return std::nullopt;
    path = found.out.substr(0, found.out.find('\n'));
  }
  // Taken from the file that was found, so a request for plain "ls" still gets its section.
  std::optional<ManPage> result = PageFromPath(path);
  if (!result) return std::nullopt;
  CommandResult rendered = RunCommand({"man", "--nh", "--nj", "-l", "--", path}, env);
  if (rendered.status != 0 || rendered.out.empty()) return std::nullopt;
  result->text = WithoutOverstrike(rendered.out);
  return result;
}

void ConvertManPages(const std::vector<ManPage>& pages, HelpBook& book, const WarningSink& warn) {
  std::set<std::string> converted;
  for (const ManPage& p : pages) converted.insert(Title(p.name, p.section));
  book.AddTopic("", "Contents");
  book.SetContents("");
  for (const ManPage& p : pages) book.AddLine().Link(Title(p.name, p.section), Title(p.name, p.section), "");
  // The section must begin with a digit: "git-log(1)" matches, "f(x)" does not.
  static const std::regex reference(R"(([A-Za-z0-9_][A-Za-z0-9_.:+-]*)\(([0-9][A-Za-z0-9]*)\))");
  for (const ManPage& p : pages) {
    const std::string title = Title(p.name, p.section);
    book.AddTopic(title, title);
    std::string_view rest = p.text;
    while (!rest.empty() && (rest.back() == '\n' || rest.back() == ' ')) rest.remove_suffix(1);
    bool seeAlso = false;
    while (!rest.empty()) {
      const std::size_t end = rest.find('\n');
      // A copy that outlives the matches, which hold iterators into it.
      const std::string line(rest.substr(0, end));
      // On a last line without a line break end is npos, and npos + 1 would wrap to 0 and repeat
      // that line forever.
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
      // The last line is the page's footer, which names the page itself.
      if (IsSectionHeading(line) || rest.empty()) seeAlso = line == "SEE ALSO";
      TopicLine& out = book.AddLine();
      if (!seeAlso) {
        out.Text(line);
        continue;
      }
      // Offset of the first byte not yet written. In "cp(1), mv(1)" the first match moves it to 5,
      // so ", " is written before the second reference, which moves it to 12.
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
