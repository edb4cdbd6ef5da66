#pragma once
// The programs compared, and where each one shows the lines of the requested topic: the
// first screen holds text lines First..Last of the topic, and every PgDn moves Step lines
// (0: the program does not page). Lines are recognised on the screen by their tags.
#include <string>
#include <vector>

#include "pty_session.h"

namespace qx::bench {

struct Viewer {
  std::string name;
  std::vector<std::string> argv;  // run in the directory of the files
  int first = 1, last = 0, step = 0;
  std::string quit;  // keys that end it
  bool handOff = false;  // writes QXHELP.TMP first
};

struct Tools {
  std::string qxhelp, readScan;
};

// qxhelp, less, info and the read-and-scan reference, in that order.
std::vector<Viewer> Viewers(const Tools& tools);

// Text lines of the topic seen after `pages` PgDn.
struct PageLines {
  int first, last;
};
PageLines LinesAfter(const Viewer& viewer, int pages);

// The page is on the screen: every one of its tags is there and the tags just outside
// it are not.
bool PageShown(const VtScreen& screen, PageLines page);

constexpr const char* kPageDown = "\x1b[6~";

}  // namespace qx::bench
