#pragma once
// What finding text shows: where the view goes to bring a match in, which part of a
// match a row shows, and what the window's bottom frame says. Pure geometry and text.
#include <optional>
#include <string>

#include "help/links.h"
#include "helpfile/topic_search.h"

namespace qx::help {

struct ViewPosition {
  int topLine = 1, leftColumn = 1;
  friend bool operator==(const ViewPosition&, const ViewPosition&) = default;
};

// The view that shows the whole match (as much as fits): its line comes in as a selected
// link's does (the top row when it lies above, the bottom row when below); the columns
// move only when the match is not wholly in view, to column 1 when it fits there, else
// so that its end is in the last column, or its start in the first when it is wider
// than the text area.
ViewPosition ShowMatch(const View& view, const helpfile::TopicMatch& match);

struct MatchPart {
  int column = 0;   // in the text area, from 0
  int from = 1;     // first column of the line shown, from 1
  int width = 0;    // columns shown
  friend bool operator==(const MatchPart&, const MatchPart&) = default;
};

// The part of the match that a text area width columns wide shows from column left on.
std::optional<MatchPart> VisibleMatch(const helpfile::TopicMatch& match, int left, int width);

enum class Wrapped { No, FromTheTop, FromTheBottom };

// " 3 of 17 ", or " 1 of 17, from the top " after going past the last match.
std::string MatchStatus(int index, int count, Wrapped wrapped);

}  // namespace qx::help
