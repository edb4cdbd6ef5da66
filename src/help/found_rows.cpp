/*
 * Builds the rows for found topics: the name in fixed columns, the match count right-aligned, then
 * the line of the first match. FoundRow joins these, and FoundRowLine drops the line's start when
 * the match would end past the width. Widths count columns in UTF-8 text and bytes in other
 * encodings.
 */
#include "help/found_rows.h"

#include <algorithm>

#include "platform/lang/number.h"

namespace qx::help {
namespace {

bool Utf8(lang::Encoding encoding) { return encoding == lang::Encoding::Utf8; }

int Columns(std::string_view text, lang::Encoding encoding) {
  return Utf8(encoding) ? lang::utf8::Columns(text) : static_cast<int>(text.size());
}

// The name in exactly its columns: cut, or padded with blanks.
std::string NamePart(std::string_view name, lang::Encoding encoding) {
  if (Utf8(encoding)) return lang::utf8::ColumnSlice(name, 1, kFoundNameColumns);
  std::string part(name.substr(0, kFoundNameColumns));
  part.resize(kFoundNameColumns, ' ');
  return part;
}

}  // namespace

std::string FoundRowLine(const helpfile::FoundLine& line, int width, lang::Encoding encoding) {
  std::string_view text = line.text;
  std::size_t begin = line.begin, end = line.end;
  if (!line.cut) {
    // In a line of nothing but blanks the search gives npos; the minimum turns that into the whole
    // length.
    const std::size_t blanks = std::min(text.find_first_not_of(' '), text.size());
    text.remove_prefix(blanks);
    begin -= std::min(begin, blanks);
    end -= std::min(end, blanks);
    // Only the text up to the match's end must fit; the rest of the line is returned even when it
    // runs past width.
    if (Columns(text.substr(0, end), encoding) <= width) return std::string(text);
  }
  const std::string mark = Utf8(encoding) ? "\u2026" : "...";
  const int matched = Columns(text.substr(begin, end - begin), encoding);
  // With width 40, a mark of 3 columns and a match of 10, 27 columns remain, capped at
  // kFoundLeadColumns; a match too wide for the row gets no lead.
  const int lead = std::clamp(width - Columns(mark, encoding) - matched, 0, kFoundLeadColumns);
  // Back from the match, a character at a time, as far as the lead goes.
  std::size_t from = begin;
  while (from > 0) {
    std::size_t before = from - 1;
    while (Utf8(encoding) && before > 0 && (static_cast<unsigned char>(text[before]) & 0xC0) == 0x80) --before;
    if (Columns(text.substr(before, begin - before), encoding) > lead) break;
    from = before;
  }
  return mark + std::string(text.substr(from));
}

std::string FoundRow(const helpfile::FoundTopic& topic, int columns, lang::Encoding encoding) {
  std::string count = lang::NumberToText(static_cast<double>(topic.matches));
  if (count.size() < kFoundCountColumns) count.insert(0, kFoundCountColumns - count.size(), ' ');
  const int width = std::max(0, columns - kFoundNameColumns - kFoundCountColumns - 2);
  return NamePart(topic.name, encoding) + count + "  " + FoundRowLine(topic.firstLine, width, encoding);
}

std::string FoundRowStart(const helpfile::FoundTopic& topic, std::size_t characters, int columns,
                          lang::Encoding encoding) {
  std::string name = NamePart(topic.name, encoding);
  std::size_t held = name.size();
  if (Utf8(encoding)) {
    held = 0;
    for (std::size_t pos = 0; pos < name.size(); ++held) lang::utf8::Next(name, pos);
  }
  // When the name alone supplies the characters asked for, the count and line are not built.
  return held >= characters ? name : FoundRow(topic, columns, encoding);
}

}  // namespace qx::help
