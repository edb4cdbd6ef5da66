#pragma once
// What every conversion does once its book is built: write the help file to standard
// output or to a file (through a temporary file renamed into place, so that a reader
// never sees half of it), print each distinct warning once on standard error, and sum up.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "qxhlp/help_book.h"

namespace qx::qxhlp {

class ConvertOutput {
 public:
  // Prints "qxhlp: warning: KIND: DETAIL" the first time; counts every time.
  void Warn(const Warning& w);
  WarningSink Sink() {
    return [this](const Warning& w) { Warn(w); };
  }
  // Writes book to out (standard output when empty); false, after a message, when the
  // file cannot be written. Then prints the summary line.
  bool Write(const HelpBook& book, const std::string& out);

 private:
  std::set<std::pair<std::string, std::string>> seen_;
  std::map<std::string, int> counts_;
  int warnings_ = 0;
};

// Text from a converted document made safe for standard error: no control character.
std::string Printable(std::string_view utf8);

}  // namespace qx::qxhlp
