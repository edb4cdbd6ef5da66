/*
 * Tells a help file's encoding from its first bytes, then builds the topic table and converts text
 * by it.
 */
#include "helpfile/help_file.h"

#include <unistd.h>

#include "platform/lang/cp437.h"

namespace qx::helpfile {

HelpFile::HelpFile() = default;

// topics_ takes encoding_, so encoding_ must stay declared first in the class.
HelpFile::HelpFile(int fd) : encoding_(EncodingOf(fd)), topics_(fd, encoding_) {}

lang::Encoding EncodingOf(int fd) {
  char start[lang::kByteOrderMark.size()] = {};
  // A failed read (-1) or a file shorter than the mark fails the length test, giving code page
  // 437.
  return ::pread(fd, start, sizeof start, 0) == static_cast<ssize_t>(sizeof start) &&
                 lang::StartsWithByteOrderMark(std::string_view(start, sizeof start))
             ? lang::Encoding::Utf8
             : lang::Encoding::CodePage437;
}

std::string Printable(std::string_view text, lang::Encoding encoding) {
  return encoding == lang::Encoding::Utf8 ? lang::utf8::Printable(text) : lang::Cp437ToUtf8(text);
}

}  // namespace qx::helpfile
