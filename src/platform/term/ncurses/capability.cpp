/*
 * Looks up terminfo strings and strips their padding; setupterm or initscr must have run before
 * Capability is called.
 */
#include "platform/term/ncurses/capability.h"

#include <curses.h>
#include <term.h>

#include <cctype>

namespace qx::term::ncurses {

std::string Unpadded(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Padding as tputs reads it: "$<", a number, then anything up to ">".
    if (s.substr(i, 2) == "$<" && i + 2 < s.size() &&
        (std::isdigit(static_cast<unsigned char>(s[i + 2])) || s[i + 2] == '.')) {
      // The loop's ++i then steps past the ">", so "a$<5>b" gives "ab"; an unclosed "$<5" stays as
      // text.
      if (const size_t end = s.find('>', i + 2); end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

std::string Capability(const char* name) {
  const char* s = tigetstr(name);
  // -1 means the name is no string capability, null that the entry lacks it.
  return s != nullptr && s != reinterpret_cast<char*>(-1) ? Unpadded(s) : std::string();
}

}  // namespace qx::term::ncurses
