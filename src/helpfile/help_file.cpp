#include "helpfile/help_file.h"

#include <unistd.h>

#include "platform/lang/cp437.h"

namespace qx::helpfile {

HelpFile::HelpFile() = default;

HelpFile::HelpFile(int fd) {
  char start[lang::kByteOrderMark.size()] = {};
  if (::pread(fd, start, sizeof start, 0) == static_cast<ssize_t>(sizeof start) &&
      lang::StartsWithByteOrderMark(std::string_view(start, sizeof start)))
    encoding_ = lang::Encoding::Utf8;
  topics_ = TopicTable(fd, encoding_);
}

std::string Printable(std::string_view text, lang::Encoding encoding) {
  return encoding == lang::Encoding::Utf8 ? lang::utf8::Printable(text) : lang::Cp437ToUtf8(text);
}

}  // namespace qx::helpfile
