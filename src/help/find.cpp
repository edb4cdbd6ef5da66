// Finding text in the current topic: the Find box, the matches of the topic, going from
// one to the next, and what the window shows of them (drawn by HelpDrawPage).
#include <algorithm>
#include <new>

#include "help/help_module.h"
#include "help/page.h"
#include "platform/lang/files.h"
#include "platform/ui/textbox.h"

namespace qx::help::HELP {

std::string HelpAskFindText(const std::string& caption) {
  frmHelpFind->SetCaption(caption);
  auto& text = frmHelpFind->Get<ui::TextBox>("txtFind");
  text.SetText(strFindText);
  text.SetSelectionLength(static_cast<int>(strFindText.size()));
  frmHelpFind->Show(true);
  std::string typed;
  if (frmHelpFind.Loaded()) {
    typed = frmHelpFind->Tag();
    frmHelpFind.Unload();
  }
  if (frmHelpMain.Loaded() && frmHelpMain->Visible()) pctBackground().SetFocus();
  // Only what a reader can see counts: a text of nothing but link marks finds nothing.
  return helpfile::TextQuery(typed).Matchable() ? typed : std::string();
}

bool HelpFindMatches() {
  udtMatch.clear();
  intMatchIndex = 0;
  strMatchText = strFindText;
  try {
    udtMatch = helpfile::FindInTopic(lang::FileTable().Descriptor(intHelpFile), udtTopic.textStart,
                                     strHelpLine.Count(), helpfile::TextQuery(strFindText, HelpEncoding()));
  } catch (const std::bad_alloc&) {
    HelpMessage("Insufficient memory to display Help.");
    return false;
  } catch (const lang::Error&) {
    HelpMessage("Insufficient memory to display Help.");
    return false;
  }
  if (udtMatch.empty()) {
    HelpMessage("'" + strFindText + "' not found.");
    return false;
  }
  return true;
}

void HelpGoToMatch(int index, Wrapped wrapped) {
  intMatchIndex = index;
  const helpfile::TopicMatch& match = udtMatch[static_cast<std::size_t>(index) - 1];
  ui::PictureBox& text = pctBackground();
  const View view{.topLine = intTopLine, .leftColumn = intLeftColumn,
                  .height = text.ClientHeight(), .width = text.ClientWidth(),
                  .windowWidth = frmHelpMain->ClientWidth()};
  std::string line;
  if (!UsingTopicText([&] { line = strHelpLine.Line(match.line); })) return;
  const ViewPosition to = ShowMatch(view, MatchAsShown(line, match, HelpEncoding()));
  frmHelpMain->SetBottomCaption(MatchStatus(index, static_cast<int>(udtMatch.size()), wrapped));
  HelpDrawPage(to.topLine, to.leftColumn);
}

void HelpForgetMatches() {
  udtMatch.clear();
  intMatchIndex = 0;
  if (frmHelpMain.Loaded()) frmHelpMain->SetBottomCaption("");
}

namespace {

// The first match on line or after it; 0 when there is none.
int FirstMatchFrom(int line) {
  const auto at = std::lower_bound(udtMatch.begin(), udtMatch.end(), line,
                                   [](const helpfile::TopicMatch& m, int l) { return m.line < l; });
  return at == udtMatch.end() ? 0 : static_cast<int>(at - udtMatch.begin()) + 1;
}

}  // namespace

void HelpFind() {
  if (intHelpFile == 0) return;
  std::string typed = HelpAskFindText("Find");
  if (typed.empty()) return;
  strFindText = std::move(typed);
  if (!HelpFindMatches()) {
    HelpForgetMatches();
    HelpDrawPage(intTopLine, intLeftColumn);
    return;
  }
  const int first = FirstMatchFrom(intTopLine);
  HelpGoToMatch(first != 0 ? first : 1, first != 0 ? Wrapped::No : Wrapped::FromTheTop);
}

void HelpFindNext(bool backward) {
  if (strFindText.empty() || intHelpFile == 0) return;
  const int count = static_cast<int>(udtMatch.size());
  if (count == 0 || strMatchText != strFindText) {
    // Not yet searched: from the top of the view, as a first search goes.
    if (!HelpFindMatches()) return;
    const int first = FirstMatchFrom(intTopLine);
    if (!backward) {
      HelpGoToMatch(first != 0 ? first : 1, first != 0 ? Wrapped::No : Wrapped::FromTheTop);
    } else {
      const int before = (first != 0 ? first : static_cast<int>(udtMatch.size()) + 1) - 1;
      HelpGoToMatch(before != 0 ? before : static_cast<int>(udtMatch.size()),
                    before != 0 ? Wrapped::No : Wrapped::FromTheBottom);
    }
    return;
  }
  if (!backward) {
    if (intMatchIndex < count) HelpGoToMatch(intMatchIndex + 1, Wrapped::No);
    else HelpGoToMatch(1, Wrapped::FromTheTop);
  } else {
    if (intMatchIndex > 1) HelpGoToMatch(intMatchIndex - 1, Wrapped::No);
    else HelpGoToMatch(count, Wrapped::FromTheBottom);
  }
}

}  // namespace qx::help::HELP
