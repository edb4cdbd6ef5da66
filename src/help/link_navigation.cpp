// Links in the help window: Tab and Shift+Tab select, Enter and a click follow.
#include <cmath>

#include "help/help_module.h"
#include "help/links.h"

namespace qx::help::HELP {

void HelpSelectLink(bool backward) {
  ui::PictureBox& text = pctBackground();
  const View view{.topLine = intTopLine, .leftColumn = intLeftColumn,
                  .height = text.ClientHeight(), .width = text.ClientWidth(),
                  .windowWidth = frmHelpMain->ClientWidth(), .encoding = HelpEncoding()};
  std::optional<LinkMark> mark;
  std::optional<LinkSelection> selection;
  if (!UsingTopicText([&] {
        mark = backward ? FindPreviousLink(strHelpLine, intLinkLine, intLinkColumn)
                        : FindNextLink(strHelpLine, intLinkLine, intLinkColumn);
        if (mark) selection = SelectLink(strHelpLine, *mark, view);
      }))
    return;
  if (!mark) return;
  if (!selection) {
    HelpMessage("No topic end marker found.");
    return;
  }
  // Stored before drawing, because HelpDrawPage highlights the link only while strLinkTopic
  // matches the name at intLinkLine and intLinkColumn.
  strLinkTopic = selection->topic;
  intLinkLine = selection->linkLine;
  intLinkColumn = selection->linkColumn;
  HelpDrawPage(selection->topLine, selection->leftColumn);
}

void HelpFollowLink() {
  if (strLinkTopic.empty()) return;
  // HelpShowTopic takes a non-const reference, so it is given a copy and not the shared target.
  std::string topic = strLinkTopic;
  HelpShowTopic(topic);
}

void HelpClickLink(float x, float y) {
  const int lastLine = static_cast<int>(strHelpLine.Count());
  // Rows count from 0: with intTopLine 1 and 5 lines, y 4 is the last line and y 5 lies below the
  // text.
  if (static_cast<float>(intTopLine) + y > static_cast<float>(lastLine)) return;
  const int line = intTopLine + static_cast<int>(std::lround(y));
  int column = intLeftColumn + static_cast<int>(std::lround(x));
  std::optional<std::string> target;
  if (!UsingTopicText([&] {
        // The character shown in that column, by its place.
        column = static_cast<int>(strHelpLine.PlaceOf(line, column));
        target = LinkAt(strHelpLine, line, column);
      }))
    return;
  if (!target) {
    // A miss drops the target, so Enter then follows nothing, but the link position stays and Tab
    // goes on from it.
    strLinkTopic.clear();
    return;
  }
  // The selected position is not moved here; opening the topic resets it. An empty link gives "",
  // which HelpShowTopic answers with a message.
  strLinkTopic = *target;
  std::string topic = strLinkTopic;
  HelpShowTopic(topic);
}

}  // namespace qx::help::HELP
