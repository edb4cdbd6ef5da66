// HelpShowTopic and HelpDrawPage: indexing a topic's lines in the open help file into
// strHelpLine, and drawing the rows of the text area from them. Lines are read only as
// they are drawn, so a topic of any length scrolls at the cost of a page; and it opens
// at that cost too: the first page is shown once it is indexed, and the rest of the
// topic is indexed right after that page is on the screen, before any input is taken.
// Until then the scroll ranges hold what is known; the page does not show them (the
// vertical thumb is at its top for any range, the horizontal bar is hidden). A line too
// long for one read of the index does not hold the first page back either: the page
// shows its first columns and the lines before it, and is drawn again once the rest of
// the topic is indexed. A help file cut short while it is open is told once, and the
// topic then holds what the file still has.
#include <algorithm>
#include <climits>
#include <new>
#include <string>
#include <vector>

#include "help/help_module.h"
#include "help/links.h"
#include "help/page.h"
#include "helpfile/topic_text.h"
#include "platform/lang/error.h"
#include "platform/lang/files.h"

namespace qx::help::HELP {
namespace {

// Line numbers, columns and places are ints, as the scroll bars and the link and match
// positions take them: a topic beyond that is refused as one that memory cannot hold.
constexpr std::int64_t kMostLines = INT_MAX - 1;

constexpr const char* kFileChanged = "The Help file changed while it was being read.";

// Whether the last page drawn had rows below the lines then known, which the rest of the
// topic, once indexed, fills.
bool pageShort = false;

// Line numbers and places, and so columns, must fit.
void CheckFits(const helpfile::TopicText& text) {
  if (text.CountSoFar() > kMostLines || text.LongestSoFar() > kMostLines) throw std::bad_alloc();
}

// Indexes the topic's first lines, a screenful at least. False after a failure, which
// has been reported: a file that ends before the topic's text leaves the current topic
// as it was, any other failure closes the window.
bool ReadTopic(const helpfile::TopicHeading& topic, helpfile::TopicText& text) {
  try {
    text = helpfile::TopicText(lang::FileTable().Descriptor(intHelpFile), topic.textStart, ui::ScreenHeight(),
                               HelpEncoding());
    // A long first line that may yet be a header: whether the topic has a line at all.
    if (text.CountSoFar() == 0) text.IndexThrough(1);
    CheckFits(text);
    return true;
  } catch (const std::bad_alloc&) {
  } catch (const lang::Error& e) {
    if (e.code() == lang::ErrorCode::InputPastEndOfFile) {
      HelpMessage(kFileChanged);
      return false;
    }
  }
  AbandonTopic();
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

int LinesSoFar() { return static_cast<int>(strHelpLine.CountSoFar()); }

void SetScrollMaxima() {
  const ui::PictureBox& text = pctBackground();
  intLongestLine = static_cast<int>(strHelpLine.WidestSoFar());
  hscHelp().SetMax(std::max(intLongestLine - text.ClientWidth() + 1, 1));
  vscHelp().SetMax(std::max(LinesSoFar() - text.ClientHeight() + 1, 1));
}

// The rest of the topic shown, once its first page is on the screen.
void IndexTheRest() {
  if (strHelpLine.Indexed()) return;
  if (!UsingTopicText([] {
        strHelpLine.IndexAll();
        CheckFits(strHelpLine);
      }))
    return;
  if (!frmHelpMain.Loaded()) return;
  SetScrollMaxima();
  if (pageShort) HelpDrawPage(intTopLine, intLeftColumn);
}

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
    const auto part = VisibleMatch(MatchAsShown(strHelpLine, *match, HelpEncoding()), leftColumn, width);
    if (!part) continue;
    const auto shown = strHelpLine.Columns(match->line, part->from, part->width);
    text.SetPrintRow(match->line - topLine);
    text.SetPrintColumn(part->column);
    text.PrintLine(PageRow(shown.text, static_cast<int>(part->from - shown.column + 1), part->width, HelpEncoding()));
  }
  text.SetForeColor(textFore);
  text.SetBackColor(textBack);
  text.SetFontTransparent(true);
}

}  // namespace

void AbandonTopic() {
  strHelpLine = helpfile::TopicText();
  intLongestLine = 0;
  HelpMessage("Insufficient memory to display Help.");
  HelpClose();
}

void HelpTopicChanged() {
  HelpMessage(kFileChanged);
  helpfile::TopicText reread;
  try {
    reread = helpfile::TopicText(lang::FileTable().Descriptor(intHelpFile), udtTopic.textStart, 0, HelpEncoding());
    reread.IndexAll();
    CheckFits(reread);
  } catch (const std::bad_alloc&) {
    AbandonTopic();
    return;
  } catch (const lang::Error& e) {
    if (e.code() != lang::ErrorCode::InputPastEndOfFile) {
      AbandonTopic();
      return;
    }
    // The file no longer reaches the topic's text.
    reread = helpfile::TopicText();
  }
  strHelpLine = std::move(reread);
  // Nothing left: the topic is one blank line, as the window's text before any topic.
  if (strHelpLine.Count() == 0) strHelpLine.Resize(1);
  // The selection and the matches may lie past what is left.
  intLinkLine = intLinkColumn = 0;
  HelpForgetMatches();
  if (!frmHelpMain.Loaded()) return;
  // Each range pulls its bar's value in, and the Change handler draws there.
  SetScrollMaxima();
  HelpDrawPage(std::min(intTopLine, vscHelp().Max()), std::min(intLeftColumn, hscHelp().Max()));
}

bool HelpShowTopic(std::string& topic) { return HelpOpenTopic(topic) && frmHelpMain.Loaded(); }

bool HelpOpenTopic(std::string& topic) {
  if (topic.empty()) {
    HelpMessage("A Help topic must be supplied");
    return false;
  }
  if (!EnsureRegistered("You must call the HelpRegister procedure before calling HelpShowTopic.")) return false;
  std::int64_t entry = 0;
  helpfile::TopicHeading found;
  // The table is read only up to the topic's header: the topic's own index counts its
  // lines in the same pass that finds them.
  if (!UsingTopicTable([&] {
        entry = strTopicName.Lookup(topic);
        if (entry != 0) found = strTopicName.Heading(entry);
      }))
    return false;
  if (entry == 0) {
    HelpMessage("Help topic '" + topic + "' not found.");
    return false;
  }
  helpfile::TopicText shown;
  if (!ReadTopic(found, shown)) return false;
  // A topic without lines cannot be shown; the current topic stays.
  if (shown.CountSoFar() == 0) {
    HelpMessage("Help topic '" + topic + "' has no text.");
    return false;
  }
  // Copied: the title and the history outlive whatever the caller's argument refers to.
  const std::string asked = topic;
  const std::string name = found.name;
  strHelpLine = std::move(shown);
  udtTopic = found;
  intLongestLine = static_cast<int>(strHelpLine.WidestSoFar());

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
  lines.SetMax(std::max(LinesSoFar() - height + 1, 1));
  lines.SetValue(1);
  lines.SetMin(1);
  frmHelpMain->SetCaption("Help: " + asked);
  if (frmHelpMain->ClientHeight() > 3) lines.SetLargeChange(height);
  AddToHistory(name);
  frmHelpMain->Refresh();
  intLinkLine = intLinkColumn = 0;
  HelpForgetMatches();
  if (!strHelpLine.Indexed()) ui::Runtime::Current().AfterPresent(IndexTheRest);
  HelpDrawPage(1, 1);
  return true;
}

void HelpDrawPage(int topLine, int leftColumn) {
  ui::PictureBox& text = pctBackground();
  const int width = text.ClientWidth(), height = text.ClientHeight();
  // Whether the page's lines exist is known once they are indexed, or once a long line
  // on it has begun.
  if (!UsingTopicText([&] { strHelpLine.IndexSome(static_cast<std::int64_t>(topLine) + height); })) return;
  const int last = LinesSoFar();
  if (last < topLine) return;
  const int bottom = std::min(topLine + height - 1, last);

  // The rows are made before any is printed: a line that cannot be read leaves the text
  // area as it was. So is the selected link looked for in its line. The rows lie end to
  // end in one string, kept from page to page with its room. Of each line only the
  // columns shown are read.
  static std::string page;
  static std::vector<std::size_t> rowEnds;
  page.clear();
  rowEnds.clear();
  bool linkShown = false;
  int linkColumn = 0;
  if (!UsingTopicText([&] {
        for (int i = topLine; i <= bottom; ++i) {
          const auto shown = strHelpLine.Columns(i, leftColumn, width);
          AppendPageRow(page, shown.text, static_cast<int>(leftColumn - shown.column + 1), width, HelpEncoding());
          rowEnds.push_back(page.size());
        }
        if (intLinkLine >= topLine && intLinkLine <= bottom) {
          linkShown = NamesLinkAt(strHelpLine, intLinkLine, intLinkColumn, strLinkTopic);
          linkColumn = static_cast<int>(strHelpLine.ColumnOf(intLinkLine, intLinkColumn));
        }
      }))
    return;
  pageShort = !strHelpLine.Indexed() && bottom < topLine + height - 1;
  text.SetPrintRow(0);
  text.SetPrintColumn(0);
  std::size_t rowStart = 0;
  for (const std::size_t end : rowEnds) {
    text.PrintLine(std::string_view(page).substr(rowStart, end - rowStart));
    rowStart = end;
  }
  if (bottom - topLine + 1 < height) {
    const std::string blank = PageRow(strBlankRow, 1, width, lang::Encoding::CodePage437);
    for (int row = bottom - topLine + 1; row < height; ++row) text.PrintLine(blank);
  }
  intTopLine = topLine;
  intLeftColumn = leftColumn;

  // A click on a link that could not be shown makes it the target but leaves the
  // selection: the selection is drawn only while it names the target, so that no other
  // text is ever drawn over the line.
  // The cursor follows the selected link's first character, else rests at the text's
  // top left: screen readers read from there.
  text.SetCursor({0, 0});
  if (linkShown) {
    if (const auto link = HighlightLink(linkColumn, strLinkTopic, leftColumn, width, HelpEncoding())) {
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

  if (!UsingTopicText([&] { DrawMatches(text, topLine, bottom, leftColumn, width); })) return;

  vscHelp().SetValue(topLine);
  hscHelp().SetValue(leftColumn);
}

}  // namespace qx::help::HELP
