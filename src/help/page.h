#pragma once
// What one drawing of the text area shows: pure geometry of rows and of the selected
// link's highlight, so that clipping is decided in one place.
#include <optional>
#include <string>
#include <string_view>

#include "helpfile/topic_search.h"
#include "helpfile/topic_text.h"
#include "platform/lang/utf8.h"

namespace qx::help {

// The width columns of line from column left (from 1) on, padded with spaces to exactly
// width columns. In UTF-8 text a wide character cut by an edge leaves a blank.
std::string PageRow(std::string_view line, int left, int width, lang::Encoding encoding);
// The same row appended to page.
void AppendPageRow(std::string& page, std::string_view line, int left, int width, lang::Encoding encoding);

// A match of the search (which counts the bytes of a line) in the columns its line shows.
helpfile::TopicMatch MatchAsShown(helpfile::TopicText& lines, helpfile::TopicMatch match, lang::Encoding encoding);

struct LinkHighlight {
  int column = 0;    // in the text area, from 0
  std::string text;  // what to draw in the link colour; may pass the right edge
  friend bool operator==(const LinkHighlight&, const LinkHighlight&) = default;
};

// The selected link's name as seen from column left of a text area width columns wide:
// whole when its first character is in view, its visible tail when it starts to the left
// of the view, none otherwise. linkColumn is where the name is shown.
std::optional<LinkHighlight> HighlightLink(int linkColumn, std::string_view linkTopic, int left,
                                           int width, lang::Encoding encoding);

}  // namespace qx::help
