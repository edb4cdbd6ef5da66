// HelpShowTopic and HelpDrawPage: reading a topic's lines from the open help file into
// strHelpLine, and drawing the rows of the text area from them.
#include <algorithm>
#include <climits>
#include <new>

#include "help/help_module.h"
#include "help/links.h"
#include "help/page.h"
#include "helpfile/topic_text.h"
#include "platform/lang/error.h"
#include "platform/lang/files.h"

namespace qx::help::HELP {
namespace {

// Line numbers and columns are ints, as the scroll bars take them; a topic beyond that
// could not be held in memory anyway.
constexpr std::int64_t kMostLines = INT_MAX - 1;

// Reads the topic's lines into strHelpLine; false after a read or memory failure.
bool ReadTopic(const helpfile::TopicEntry& topic) {
  try {
    if (topic.lineCount > kMostLines) throw std::bad_alloc();
    const std::int64_t longest =
        helpfile::ReadTopicLines(lang::FileTable().Descriptor(intHelpFile), topic.textStart,
                       topic.lineCount, strHelpLine, HelpEncoding());
    if (longest > kMostLines) throw std::bad_alloc();
    intLongestLine = static_cast<int>(longest);
    return true;
  } catch (const std::bad_alloc&) {
  } catch (const lang::Error&) {
  }
  strHelpLine.clear();
  intLongestLine = 0;
  return false;
}

void AddToHistory(const std::string& name) {
  ++intHistoryCount;
  if (intHistoryCount > intHistoryMax) {
    std::move(strHistory.begin() + 2, strHistory.begin() + intHistoryMax + 1, strHistory.begin() + 1);
    intHistoryCount = intHistoryMax;
  }
  strHistory[static_cast<std::size_t>(intHistoryCount)] = name;
  frmHelpMain->Find("cmdBack").SetEnabled(intHistoryCount >= 2);
  frmHelpMain->Find("cmdHistory").SetEnabled(intHistoryCount >= 3);
}

int LastLine() { return static_cast<int>(strHelpLine.size()) - 1; }

// Every match on the rows drawn, in the text's colours the other way round: apart from
// the text and from the link colour, and reversed on a terminal without colours.
void DrawMatches(ui::PictureBox& text, int topLine, int bottom, int leftColumn, int width) {
  auto match = std::lower_bound(udtMatch.begin(), udtMatch.end(), topLine,
                                [](const helpfile::TopicMatch& m, int line) { return m.line < line; });
  if (match == udtMatch.end() || match->line > bottom) return;
  const int textFore = text.ForeColor(), textBack = text.BackColor();
  text.SetFontTransparent(false);
  text.SetForeColor(textBack);
  text.SetBackColor(textFore);
  for (; match != udtMatch.end() && match->line <= bottom; ++match) {
    const std::string& line = strHelpLine[static_cast<std::size_t>(match->line)];
    const auto part = VisibleMatch(MatchAsShown(line, *match, HelpEncoding()), leftColumn, width);
    if (!part) continue;
    text.SetPrintRow(match->line - topLine);
    text.SetPrintColumn(part->column);
    text.PrintLine(PageRow(line, part->from, part->width, HelpEncoding()));
  }
  text.SetForeColor(textFore);
  text.SetBackColor(textBack);
  text.SetFontTransparent(true);
}

}  // namespace

void HelpShowTopic(std::string& topic) { HelpOpenTopic(topic); }

bool HelpOpenTopic(std::string& topic) {
  if (topic.empty()) {
    HelpMessage("A Help topic must be supplied");
    return false;
  }
  if (!EnsureRegistered("You must call the HelpRegister procedure before calling HelpShowTopic.")) return false;
  std::int64_t entry = 0;
  helpfile::TopicEntry found;
  if (!UsingTopicTable([&] {
        entry = strTopicName.Lookup(topic);
        if (entry != 0) found = strTopicName[entry];
      }))
    return false;
  if (entry == 0) {
    HelpMessage("Help topic '" + topic + "' not found.");
    return false;
  }
  // A topic without lines cannot be shown; the current topic stays.
  if (found.lineCount == 0) {
    HelpMessage("Help topic '" + topic + "' has no text.");
    return false;
  }
  // Copied: the title and the history outlive whatever the caller's argument refers to.
  const std::string asked = topic;
  const std::string name = found.name;
  if (!ReadTopic(found)) {
    HelpMessage("Insufficient memory to display Help.");
    HelpClose();
    return false;
  }

  // The new topic opens at its start. The scroll bars' Change handlers redraw while the
  // ranges are set below; at the old topic's position, which may lie beyond the new
  // topic, they would set a bar to a value outside its new range.
  intTopLine = intLeftColumn = 1;
  ui::PictureBox& text = pctBackground();
  const int width = text.ClientWidth(), height = text.ClientHeight();
  ui::ScrollBar& columns = hscHelp();
  columns.SetValue(1);
  columns.SetMin(1);
  columns.SetMax(std::max(intLongestLine - width + 1, 1));
  ui::ScrollBar& lines = vscHelp();
  lines.SetMax(std::max(LastLine() - height + 1, 1));
  lines.SetValue(1);
  lines.SetMin(1);
  frmHelpMain->SetCaption("Help: " + asked);
  if (frmHelpMain->ClientHeight() > 3) lines.SetLargeChange(height);
  AddToHistory(name);
  frmHelpMain->Refresh();
  intLinkLine = intLinkColumn = 0;
  udtTopic = found;
  HelpForgetMatches();
  HelpDrawPage(1, 1);
  return true;
}

void HelpDrawPage(int topLine, int leftColumn) {
  const int last = LastLine();
  if (last < topLine) return;
  ui::PictureBox& text = pctBackground();
  const int width = text.ClientWidth(), height = text.ClientHeight();
  const int bottom = std::min(topLine + height - 1, last);

  text.SetPrintRow(0);
  text.SetPrintColumn(0);
  for (int i = topLine; i <= bottom; ++i)
    text.PrintLine(PageRow(strHelpLine[static_cast<std::size_t>(i)], leftColumn, width, HelpEncoding()));
  const std::string blank = PageRow(strBlankRow, 1, width, lang::Encoding::CodePage437);
  for (int row = bottom - topLine + 1; row < height; ++row) text.PrintLine(blank);
  intTopLine = topLine;
  intLeftColumn = leftColumn;

  // A click on a link that could not be shown makes it the target but leaves the
  // selection: the selection is drawn only while it names the target, so that no other
  // text is ever drawn over the line.
  // The cursor follows the selected link's first character, else rests at the text's
  // top left: screen readers read from there.
  text.SetCursor({0, 0});
  if (intLinkLine >= topLine && intLinkLine <= bottom &&
      NamesLinkAt(strHelpLine[static_cast<std::size_t>(intLinkLine)], intLinkColumn,
                  strLinkTopic)) {
    const std::string& line = strHelpLine[static_cast<std::size_t>(intLinkLine)];
    if (const auto link = HighlightLink(ShownColumn(line, intLinkColumn, HelpEncoding()), strLinkTopic,
                                        leftColumn, width, HelpEncoding())) {
      text.SetCursor({link->column, intLinkLine - topLine});
      text.SetPrintRow(intLinkLine - topLine);
      text.SetPrintColumn(link->column);
      const int textColor = text.ForeColor();
      // Underlined too: the link colour alone can vanish on a light background.
      text.SetForeColor(intLinkColor);
      text.SetFontUnderline(true);
      text.PrintLine(link->text);
      text.SetFontUnderline(false);
      text.SetForeColor(textColor);
    }
  }

  DrawMatches(text, topLine, bottom, leftColumn, width);

  vscHelp().SetValue(topLine);
  hscHelp().SetValue(leftColumn);
  if (!frmHelpMain->Visible()) frmHelpMain->Show(true);
}

}  // namespace qx::help::HELP
