#include "help/help_module.h"

namespace qx::help {
namespace HELP {

helpfile::TopicTable strTopicName;
int intHelpFile = 0;
std::string strHelpPath;

std::vector<std::string> strHelpLine;
int intLongestLine = 0;
int intTopLine = 1;
int intLeftColumn = 1;

int intLinkLine = 0;
int intLinkColumn = 0;
std::string strLinkTopic;
int intLinkColor = 0;

std::string strBlankRow;

std::vector<std::string> strHistory;
int intHistoryCount = 0;
int intHistoryMax = 0;

int intButtonRowHeight = 0;
int intDialogBackColor = 0;
int intDialogForeColor = 0;

ui::PictureBox& pctBackground() { return frmHelpMain->Get<ui::PictureBox>("pctBackground"); }
ui::ScrollBar& vscHelp() { return frmHelpMain->Get<ui::ScrollBar>("vscHelp"); }
ui::ScrollBar& hscHelp() { return frmHelpMain->Get<ui::ScrollBar>("hscHelp"); }

void HelpMessage(const std::string& message) { ui::MessageBox(message, 0, "Help"); }

}  // namespace HELP

void ResetModuleState() {
  using namespace HELP;
  strTopicName = helpfile::TopicTable();
  intHelpFile = 0;
  strHelpPath.clear();
  strHelpLine.clear();
  intLongestLine = 0;
  intTopLine = intLeftColumn = 1;
  intLinkLine = intLinkColumn = 0;
  strLinkTopic.clear();
  intLinkColor = 0;
  strBlankRow.clear();
  strHistory.clear();
  intHistoryCount = intHistoryMax = 0;
  intButtonRowHeight = intDialogBackColor = intDialogForeColor = 0;
}

}  // namespace qx::help
