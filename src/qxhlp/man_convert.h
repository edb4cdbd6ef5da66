#pragma once
// Manual pages to one help book: a topic per page, named as "ls(1)", holding the page as
// man renders it at the text area's width, and a Contents topic that lists the pages.
// References in SEE ALSO to pages converted in the same run become links.
#include <optional>
#include <string>
#include <vector>

#include "qxhlp/help_book.h"
#include "qxhlp/run_command.h"

namespace qx::qxhlp {

struct ManPage {
  std::string name, section;  // "ls", "1"
  std::string text;           // as rendered, UTF-8
};

// "ls(1)" from a page file's path: ".../man1/ls.1.gz".
std::optional<ManPage> PageFromPath(const std::string& path);

struct ManRendering {
  std::optional<ManPage> page;  // none: no such page, or it could not be formatted
  std::string error;            // why the page's file cannot be read
  std::string failure;          // why its formatting failed
  std::string path;             // of the page's file, once found
};

// Finds and renders a page given as "ls", "ls(1)", "ls.1" or a file's path (with a
// "/"), formatting it within limits: formatting that does not end, or grows past them,
// fails.
ManRendering RenderManPage(const std::string& page, const CommandLimits& limits = {});

void ConvertManPages(const std::vector<ManPage>& pages, HelpBook& book, const WarningSink& warn);

}  // namespace qx::qxhlp
