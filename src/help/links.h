#pragma once
// Links inside a topic's lines: a start mark (character 17), the target's name and an end
// mark (character 16), all on one line. Searches over the lines as shown (tabs
// expanded), lines 1 to n of the topic's text, in the places of the topic text (its
// columns in code page 437 text); they count from 1. A line is read only as far as a
// search needs, so a line of any length costs no more memory than a short one. Reading
// a line may raise the topic text's read failures.
#include <optional>
#include <string>
#include <string_view>

#include "helpfile/topic_text.h"

#include "helpfile/text_query.h"
#include "platform/lang/utf8.h"

namespace qx::help {

using helpfile::kLinkEnd;
using helpfile::kLinkStart;

using Lines = helpfile::TopicText;

struct LinkMark {
  int line = 0;
  int column = 0;  // of the start mark
  friend bool operator==(const LinkMark&, const LinkMark&) = default;
};

// The start mark that Tab selects next, after the selected link (linkLine 0: none
// selected), wrapping from the last line to the first; none when the topic has no link.
std::optional<LinkMark> FindNextLink(Lines& lines, int linkLine, int linkColumn);
// The start mark that Shift+Tab selects, before the selected link, wrapping from the first
// line to the last; with none selected the last start mark of the topic.
std::optional<LinkMark> FindPreviousLink(Lines& lines, int linkLine, int linkColumn);

struct View {
  int topLine = 1, leftColumn = 1;
  int height = 0, width = 0;  // of the text area
  int windowWidth = 0;        // ClientWidth of the window itself
  // Columns of the view are those shown: in UTF-8 text, not the bytes of the lines.
  lang::Encoding encoding = lang::Encoding::CodePage437;
};

struct LinkSelection {
  std::string topic;
  int topLine = 1, leftColumn = 1;  // the view that brings the link in
  int linkLine = 0, linkColumn = 0;  // linkColumn: the name's first character
};

// Selecting the link whose start mark is at mark: its name, and the view scrolled so that
// its line and the start of its name are seen. None when no end mark follows on the line.
std::optional<LinkSelection> SelectLink(Lines& lines, LinkMark mark, const View& view);

// Whether name lies in line from column on and is closed by an end mark there: whether the
// link whose name starts at column names that target.
bool NamesLinkAt(Lines& lines, int line, int column, std::string_view name);

// The target of a click on column c of line: the link whose name, start mark or end mark
// is there. None when the click is between links or outside any; an empty link gives "".
std::optional<std::string> LinkAt(Lines& lines, int line, int column);

}  // namespace qx::help
