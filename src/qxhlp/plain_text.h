#pragma once
// Help files are code page 437. Converted text arrives in UTF-8 (or, from older
// manuals, Latin-1): a character the code page has is written as its byte, others in a
// plain spelling ("--" for a dash, straight quotes for curly ones). Control characters
// never pass: in a help file bytes below 32 are glyphs, and 16 and 17 are link marks.
#include <string>
#include <string_view>

#include "helpfile/large_array.h"

namespace qx::qxhlp {

// Appends text in code page 437. Bytes that are not UTF-8 are taken as Latin-1; a tab
// stays a tab (the caller expands it); other control characters become blanks.
void AppendCp437(std::string& out, std::string_view utf8);
void AppendCp437(helpfile::LargeArray<char>& out, std::string_view utf8);
std::string ToCp437(std::string_view utf8);

}  // namespace qx::qxhlp
