/*
 * Loads the type's terminfo entry just long enough to look for a cursor address, turning each
 * failure into a TerminalUnavailable message.
 */
#include "platform/term/ncurses/terminal_type.h"

#include <curses.h>
#include <term.h>

#include <string>

#include "platform/term/ncurses/capability.h"
#include "platform/term/ncurses/terminal.h"

namespace qx::term::ncurses {
namespace {

// The type as it may be shown in a message: printable ASCII only.
std::string Shown(const char* type) {
  std::string out;
  for (const char* p = type; *p != '\0' && out.size() < 64; ++p) {
    // Bytes from 0x80 up become '?' whether char is signed or not.
    out += (*p >= 0x20 && *p < 0x7F) ? *p : '?';
  }
  return out;
}

}  // namespace

void CheckTerminalType(const char* type, int fd) {
  if (type == nullptr || *type == '\0') throw TerminalUnavailable("TERM is not set");
  int status = 0;
  // With a status pointer setupterm returns ERR; given null it would print a message and exit.
  if (setupterm(type, fd, &status) != OK) {
    throw TerminalUnavailable("unknown terminal type \"" + Shown(type) + "\"");
  }
  const bool addressable = !Capability("cup").empty();
  // Freed before the throw below, so that neither outcome keeps the entry.
  del_curterm(cur_term);
  if (!addressable) {
    throw TerminalUnavailable("terminal type \"" + Shown(type) + "\" cannot place the cursor");
  }
}

}  // namespace qx::term::ncurses
