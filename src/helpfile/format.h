#pragma once
// The bytes of the help-file format, named once for everything that reads or writes
// help files: the viewer, the check and the converters' writer.
#include <cstdint>
#include <string_view>

#include "platform/lang/utf8.h"

namespace qx::helpfile {

// A header line is this text followed by nothing but blanks (character 32); the test is
// case-sensitive. The line after it is the topic's name.
constexpr std::string_view kHeader = ".TOPIC:";

// A link is the start mark, the target topic's name and the end mark, within one line.
constexpr char kLinkStart = 17;
constexpr char kLinkEnd = 16;

bool IsHeaderLine(std::string_view line);

// The 0-based file offset of the first line: a UTF-8 file starts with the byte order mark,
// which is no part of the line.
constexpr std::int64_t FirstLineOffset(lang::Encoding encoding) {
  return encoding == lang::Encoding::Utf8 ? static_cast<std::int64_t>(lang::kByteOrderMark.size()) : 0;
}

}  // namespace qx::helpfile
