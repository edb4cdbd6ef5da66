#include "viewers.h"

#include <algorithm>

#include "help_content.h"

namespace qx::bench {

std::vector<Viewer> Viewers(const Tools& tools) {
  return {
      // The help window at 80x25: a 20-row window, a 3-row button row, so the text area
      // shows 15 lines and PgDn moves by 15.
      {"qxhelp", {tools.qxhelp}, 1, 15, 15, "\x1b", true},
      // 24 text rows; the file's first two lines are the header and the topic's name.
      // -f: no "may be a binary file" question for the link marks.
      {"less", {"less", "-f", "QX.HLP"}, -1, 22, 24, "q", false},
      // 23 rows of the node, the first one its header line; PgDn keeps 2 lines.
      {"info", {"info", "-f", "./qx.info"}, 0, 22, 21, "q", false},
      // Prints the file's first 20 lines: header, name, 18 text lines.
      {"read+scan", {tools.readScan, "QX.HLP"}, 1, 18, 0, "q\r", false},
  };
}

PageLines LinesAfter(const Viewer& viewer, int pages) {
  return {std::max(1, viewer.first + pages * viewer.step), viewer.last + pages * viewer.step};
}

bool PageShown(const VtScreen& screen, PageLines page) {
  const std::string text = screen.Text();
  const auto shows = [&](int line) { return text.find(LineTag(line)) != std::string::npos; };
  if (page.first > 1 && shows(page.first - 1)) return false;
  if (shows(page.last + 1)) return false;
  for (int line = page.last; line >= page.first; --line)
    if (!shows(line)) return false;
  return true;
}

}  // namespace qx::bench
