#pragma once
// What every conversion does once its book is built: write the help file to standard
// output or to a file (through a temporary file of its own renamed into place, so that a
// reader never sees half of it), print each distinct warning once on standard error, and
// sum up.
#include <sys/stat.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "qxhlp/help_book.h"
#include "qxhlp/options.h"

namespace qx::qxhlp {

class ConvertOutput {
 public:
  // out: the file to write, empty for standard output.
  explicit ConvertOutput(std::string out);
  // Prints "qxhlp: warning: KIND: DETAIL" the first time; counts every time.
  void Warn(const Warning& w);
  WarningSink Sink() {
    return [this](const Warning& w) { Warn(w); };
  }
  // A file the conversion reads. Raises std::runtime_error when it is the output, which
  // would replace it.
  void Input(const std::string& path) const;
  // Writes the book; false, after a message, when the file cannot be written. Then
  // prints the summary line.
  bool Write(const HelpBook& book);

 private:
  bool WriteFile(const HelpBook& book, std::int64_t& links);

  std::string out_;
  bool outExists_ = false;
  struct stat outFile_ {};

  std::set<std::pair<std::string, std::string>> seen_;
  std::map<std::string, int> counts_;
  int warnings_ = 0;
};

// Runs a conversion: build fills the book from the inputs, naming in current the file it
// works on (for the message when memory runs out), then the book is written. Failures
// end it with a message "qxhlp: FILE: PROBLEM": a std::runtime_error says it whole, an
// InputOutOfMemory names its input, another std::bad_alloc current. The exit status.
int Convert(const ConversionArgs& args, const std::function<void(ConvertOutput&, HelpBook&, std::string& current)>& build);

// Text from a converted document made safe for standard error: no control character.
std::string Printable(std::string_view utf8);

}  // namespace qx::qxhlp
