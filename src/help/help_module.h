#pragma once
// HELP's module state and the procedures its modules share: the help window's handlers
// (HELPF) and the dialog's (HELPUTIL) work on this state. Arrays keep the language's
// bounds: element 0 of strHistory is not used, and strHelpLine's lines count from 1.
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "help/help.h"
#include "help/match_view.h"
#include "helpfile/all_topics_search.h"
#include "helpfile/help_file.h"
#include "helpfile/topic_search.h"
#include "helpfile/topic_table.h"
#include "helpfile/topic_text.h"
#include "platform/lang/error.h"
#include "platform/ui/form.h"
#include "platform/ui/listbox.h"
#include "platform/ui/picturebox.h"
#include "platform/ui/runtime.h"
#include "platform/ui/scrollbar.h"

namespace qx::help::HELP {

// The module state, with the values it has at program start; ResetModuleState puts
// them back.
struct ModuleState {
  // Registration: the help file's encoding and its topic table, strTopicName.
  helpfile::HelpFile udtHelpFile;
  int intHelpFile = 0;          // 0: no help file open
  std::string strHelpPath;      // last help file registered with success
  // The Index's list: every topic name, sorted once a registration, at its first use.
  ui::SortedItems strIndexNames;

  // The current topic and the view of it.
  helpfile::TopicText strHelpLine;  // lines 1 to the line count, read as they are shown
  int intLongestLine = 0;
  int intTopLine = 1;
  int intLeftColumn = 1;

  // Links.
  int intLinkLine = 0;          // 0: no link selected
  int intLinkColumn = 0;        // first character of the selected link's name
  std::string strLinkTopic;     // target of the last link selected or clicked
  int intLinkColor = 0;

  std::string strBlankRow;

  // History: names as the topic table holds them, oldest first.
  std::vector<std::string> strHistory;
  int intHistoryCount = 0;
  int intHistoryMax = 0;

  // Options.
  int intButtonRowHeight = 0;
  int intDialogBackColor = 0;
  int intDialogForeColor = 0;

  // Finding text.
  std::string strFindText;                      // the text last looked for
  helpfile::TopicHeading udtTopic;              // where the current topic's lines start
  std::vector<helpfile::TopicMatch> udtMatch;   // its matches of strMatchText; empty: none shown
  std::string strMatchText;                     // the text udtMatch holds the matches of
  int intMatchIndex = 0;                        // the current one, from 1
  // The topics of the rows of frmHelpFound, while it is up: the search's own list.
  const std::vector<helpfile::FoundTopic>* udtFound = nullptr;
};
extern ModuleState moduleState;

// The state under the names the procedures use.
inline helpfile::HelpFile& udtHelpFile = moduleState.udtHelpFile;
inline constinit helpfile::TopicTable& strTopicName = moduleState.udtHelpFile.Topics();
inline int& intHelpFile = moduleState.intHelpFile;
inline std::string& strHelpPath = moduleState.strHelpPath;
inline ui::SortedItems& strIndexNames = moduleState.strIndexNames;
inline helpfile::TopicText& strHelpLine = moduleState.strHelpLine;
inline int& intLongestLine = moduleState.intLongestLine;
inline int& intTopLine = moduleState.intTopLine;
inline int& intLeftColumn = moduleState.intLeftColumn;
inline int& intLinkLine = moduleState.intLinkLine;
inline int& intLinkColumn = moduleState.intLinkColumn;
inline std::string& strLinkTopic = moduleState.strLinkTopic;
inline int& intLinkColor = moduleState.intLinkColor;
inline std::string& strBlankRow = moduleState.strBlankRow;
inline std::vector<std::string>& strHistory = moduleState.strHistory;
inline int& intHistoryCount = moduleState.intHistoryCount;
inline int& intHistoryMax = moduleState.intHistoryMax;
inline int& intButtonRowHeight = moduleState.intButtonRowHeight;
inline int& intDialogBackColor = moduleState.intDialogBackColor;
inline int& intDialogForeColor = moduleState.intDialogForeColor;
inline std::string& strFindText = moduleState.strFindText;
inline helpfile::TopicHeading& udtTopic = moduleState.udtTopic;
inline std::vector<helpfile::TopicMatch>& udtMatch = moduleState.udtMatch;
inline std::string& strMatchText = moduleState.strMatchText;
inline int& intMatchIndex = moduleState.intMatchIndex;
inline const std::vector<helpfile::FoundTopic>*& udtFound = moduleState.udtFound;

// How the help file's text is read.
inline lang::Encoding HelpEncoding() { return udtHelpFile.Encoding(); }

constexpr ui::FormRef frmHelpUtils{"frmHelpUtils"};
constexpr ui::FormRef frmHelpFind{"frmHelpFind"};
constexpr ui::FormRef frmHelpFound{"frmHelpFound"};

// Controls of the help window; each use touches (and so loads) the window.
ui::PictureBox& pctBackground();
ui::ScrollBar& vscHelp();
ui::ScrollBar& hscHelp();

// The topic table reads the help file as far as each request needs, so a read or memory
// failure of the registration scan can come after HelpRegister has returned. It then
// ends the registration as it would have ended there: the file is closed, the table
// emptied, "Insufficient memory to display Help." shown and the help window closed.
void AbandonRegistration();
// The topic could not be read: no lines are left, the message is shown and the help
// window closed.
void AbandonTopic();
// The help file no longer holds what the current topic's index found there: it has been
// cut short while it was open. That is told, and the topic is indexed again as the file
// now holds it; the view stays where it was as far as the topic still reaches.
void HelpTopicChanged();
// Runs use, which asks the topic table; false, after AbandonRegistration, when it failed.
template <class Use>
bool UsingTopicTable(Use&& use) {
  try {
    use();
    return true;
  } catch (const std::bad_alloc&) {
  } catch (const lang::Error&) {
  }
  AbandonRegistration();
  return false;
}

// The current topic's lines are read from the help file as they are shown, so a read
// failure can come after HelpShowTopic has returned: it ends the topic as it would have
// ended there, with "Insufficient memory to display Help." and the help window closed.
// A file that ends before a line its index found goes to HelpTopicChanged instead.
// Runs use, which reads strHelpLine; false, after that, when it failed.
template <class Use>
bool UsingTopicText(Use&& use) {
  try {
    use();
    return true;
  } catch (const std::bad_alloc&) {
  } catch (const lang::Error& e) {
    if (e.code() == lang::ErrorCode::InputPastEndOfFile) {
      HelpTopicChanged();
      return false;
    }
  }
  AbandonTopic();
  return false;
}

// Whether the engine has its help file open: when it has been closed (the help window's
// Unload closes it, and so do failures), the file registered last with success is
// registered again. With none, or when that fails, shows refusal and gives false.
bool EnsureRegistered(const std::string& refusal);

// A message box titled "Help" with one OK button.
void HelpMessage(const std::string& message);

// Draws the text area from line topLine and column leftColumn and makes that the current
// position.
void HelpDrawPage(int topLine, int leftColumn);

// Tab and Shift+Tab: selects the next or previous link and brings it into view.
void HelpSelectLink(bool backward);
// Enter: shows the link target, if any.
void HelpFollowLink();
// A click at cell x, y of the text area: follows the link there, or forgets the target.
void HelpClickLink(float x, float y);

// The History dialog; shows the topic chosen there.
void HelpHistory();
// The Copy dialog with the current topic's text; OK puts it, or the part selected, on the
// clipboard.
void HelpCopy();

// HelpShowTopic, telling whether the topic is now the current one.
bool HelpOpenTopic(std::string& topic);

// Asks in frmHelpFind, under caption, what to find; offers the text looked for last,
// selected. "" when nothing is to be found.
std::string HelpAskFindText(const std::string& caption);
// "/": asks what to find in the topic and goes to the first match at or after the top
// line, wrapping to the first of the topic.
void HelpFind();
// n and F3, N and Shift+F3: the next or previous match, wrapping at the ends of the
// topic; a topic not yet searched for the text looked for last is searched first, from
// the top line.
void HelpFindNext(bool backward);
// Searches the current topic for strFindText; false, after a message, when it holds
// no match or the search failed, and without one when the reader stopped it.
bool HelpFindMatches();
// Runs steps of a search (step tells whether more remains) for as long as a search goes
// unseen: until it is done or a twentieth of a second has passed. Whether more remains:
// the search then goes on shown, in slices, with the input read between them (Esc stops
// it, a hang-up ends the program).
bool HelpSearchUnseen(const std::function<bool()>& step);
// One slice of a search that is shown: steps for 20 ms, or until input is waiting.
// Whether more remains.
bool HelpSearchSlice(const std::function<bool()>& step);
// Makes match index (from 1) the current one: brings it into view and tells where it is.
void HelpGoToMatch(int index, Wrapped wrapped);
// A new topic shows no matches.
void HelpForgetMatches();
// "S": asks what to find, lists the topics that hold it and shows the one chosen at its
// first match.
void HelpSearchAll();

}  // namespace qx::help::HELP
