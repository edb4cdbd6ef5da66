// Links in the help window: Tab and Shift+Tab select, Enter and a click follow.
#include <cmath>

#include "help/help_module.h"
#include "help/links.h"

namespace qx::help::HELP {

void HelpSelectLink(bool backward) {
  const auto mark = backward ? FindPreviousLink(strHelpLine, intLinkLine, intLinkColumn)
                             : FindNextLink(strHelpLine, intLinkLine, intLinkColumn);
  if (!mark) return;
  ui::PictureBox& text = pctBackground();
  const View view{.topLine = intTopLine, .leftColumn = intLeftColumn,
                  .height = text.ClientHeight(), .width = text.ClientWidth(),
                  .windowWidth = frmHelpMain->ClientWidth(), .encoding = HelpEncoding()};
  const auto selection = SelectLink(strHelpLine, *mark, view);
  if (!selection) {
    HelpMessage("No topic end marker found.");
    return;
  }
  strLinkTopic = selection->topic;
  intLinkLine = selection->linkLine;
  intLinkColumn = selection->linkColumn;
  HelpDrawPage(selection->topLine, selection->leftColumn);
}

void HelpFollowLink() {
  if (strLinkTopic.empty()) return;
  std::string topic = strLinkTopic;
  HelpShowTopic(topic);
}

void HelpClickLink(float x, float y) {
  const int lastLine = static_cast<int>(strHelpLine.size()) - 1;
  if (static_cast<float>(intTopLine) + y > static_cast<float>(lastLine)) return;
  const int line = intTopLine + static_cast<int>(std::lround(y));
  const std::string& text = strHelpLine[static_cast<std::size_t>(line)];
  int column = intLeftColumn + static_cast<int>(std::lround(x));
  // The character shown in that column, by its byte position.
  if (HelpEncoding() == lang::Encoding::Utf8) column = static_cast<int>(lang::utf8::ByteOfColumn(text, column)) + 1;
  const auto target = LinkAt(text, column);
  if (!target) {
    strLinkTopic.clear();
    return;
  }
  strLinkTopic = *target;
  std::string topic = strLinkTopic;
  HelpShowTopic(topic);
}

}  // namespace qx::help::HELP
