// Finding text in the current topic: the Find box, the matches of the topic, going from
// one to the next, and what the window shows of them (drawn by HelpDrawPage). A search
// that goes on past a twentieth of a second keeps the Find box up with its progress, reading
// the input between slices of it, so that Esc stops it and a hang-up is seen at once.
#include <algorithm>
#include <new>

#include "help/help_module.h"
#include "help/page.h"
#include "platform/lang/files.h"
#include "platform/lang/number.h"
#include "platform/lang/text.h"
#include "platform/ui/textbox.h"

namespace qx::help::HELP {

// The dialog's handlers leave the typed text in Tag and hide the form, which ends the modal Show;
// the result is picked up here.
std::string HelpAskFindText(const std::string& caption) {
  frmHelpFind->SetCaption(caption);
  auto& text = frmHelpFind->Get<ui::TextBox>("txtFind");
  text.SetText(strFindText);
  // With the whole text selected, typing replaces the old search text.
  text.SetSelectionLength(static_cast<int>(strFindText.size()));
  frmHelpFind->Show(true);
  std::string typed;
  // Tag has to be read before Unload. If the form is already gone, typed stays empty, which
  // callers take as cancelled.
  if (frmHelpFind.Loaded()) {
    typed = frmHelpFind->Tag();
    frmHelpFind.Unload();
  }
  // pctBackground() would load the window, so Loaded is tested first.
  if (frmHelpMain.Loaded() && frmHelpMain->Visible()) pctBackground().SetFocus();
  // Only what a reader can see counts: a text of nothing but link marks finds nothing.
  return helpfile::TextQuery(typed).Matchable() ? typed : std::string();
}

namespace {

// A search shows nothing for this long, and input typed meanwhile waits for it: keys
// typed ahead reach what the search brings up. Short enough that Esc, or a hang-up, is
// seen within a tenth of a second all the same.
constexpr std::uint64_t kUnseenMs = 50;
// How long a slice of a shown search runs at most before the input is read again.
constexpr std::uint64_t kSliceMs = 20;

// The rest of a search of the topic, with the Find box up: its text, how far the search
// has got, and Cancel (Esc), which stops it. Whether the search came to its end.
bool FindShowingProgress(helpfile::TopicSearch& search, std::int64_t lines) {
  frmHelpFind->SetCaption("Find");
  auto& text = frmHelpFind->Get<ui::TextBox>("txtFind");
  text.SetText(strFindText);
  text.SetEnabled(false);
  frmHelpFind->Find("cmdOK").SetEnabled(false);
  ui::Control& progress = frmHelpFind->Find("lblProgress");
  int percent = -1;
  const auto show = [&] {
    const int now = static_cast<int>(search.Lines() * 100 / std::max<std::int64_t>(lines, 1));
    if (now != percent) progress.SetCaption("Searching " + lang::Trim(lang::NumberToText(percent = now)) + " %");
  };
  show();
  bool ended = false;
  frmHelpFind->ShowWhile([&] {
    if (!HelpSearchSlice([&search] { return search.Step(); })) {
      ended = true;
      frmHelpFind->Hide();
      return false;
    }
    show();
    return true;
  });
  frmHelpFind.Unload();
  if (frmHelpMain.Loaded() && frmHelpMain->Visible()) pctBackground().SetFocus();
  return ended;
}

}  // namespace

bool HelpSearchUnseen(const std::function<bool()>& step) {
  const std::uint64_t start = ui::ClockMs();
  bool more;
  do {
    more = step();
  } while (more && ui::ClockMs() - start < kUnseenMs);
  return more;
}

bool HelpSearchSlice(const std::function<bool()>& step) {
  const std::uint64_t start = ui::ClockMs();
  bool more;
  do {
    more = step();
  } while (more && !ui::InputWaiting() && ui::ClockMs() - start < kSliceMs);
  return more;
}

bool HelpFindMatches() {
  udtMatch.clear();
  intMatchIndex = 0;
  strMatchText = strFindText;
  try {
    const std::int64_t lines = strHelpLine.Count();
    helpfile::TopicSearch search(lang::FileTable().Descriptor(intHelpFile), udtTopic.textStart, lines,
                                 helpfile::TextQuery(strFindText, HelpEncoding()));
    if (HelpSearchUnseen([&search] { return search.Step(); }) && !FindShowingProgress(search, lines)) return false;
    udtMatch = search.Matches();
  } catch (const std::bad_alloc&) {
    frmHelpFind.Unload();
    HelpMessage("Insufficient memory to display Help.");
    return false;
  } catch (const lang::Error&) {
    frmHelpFind.Unload();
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
  helpfile::TopicMatch shown;
  if (!UsingTopicText([&] { shown = MatchAsShown(strHelpLine, match, HelpEncoding()); })) return;
  const ViewPosition to = ShowMatch(view, shown);
  frmHelpMain->SetBottomCaption(MatchStatus(index, static_cast<int>(udtMatch.size()), wrapped));
  HelpDrawPage(to.topLine, to.leftColumn);
}

void HelpForgetMatches() {
  udtMatch.clear();
  intMatchIndex = 0;
  // The test keeps a mere reset from loading the window.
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
  // Cancelling keeps the former search text and its matches.
  if (typed.empty()) return;
  strFindText = std::move(typed);
  if (!HelpFindMatches()) {
    HelpForgetMatches();
    // Redrawn in place so that the former matches no longer show.
    HelpDrawPage(intTopLine, intLeftColumn);
    return;
  }
  const int first = FirstMatchFrom(intTopLine);
  HelpGoToMatch(first != 0 ? first : 1, first != 0 ? Wrapped::No : Wrapped::FromTheTop);
}

void HelpFindNext(bool backward) {
  if (strFindText.empty() || intHelpFile == 0) return;
  const int count = static_cast<int>(udtMatch.size());
  // A differing strMatchText means udtMatch belongs to an older search text.
  if (count == 0 || strMatchText != strFindText) {
    // Not yet searched: from the top of the view, as a first search goes.
    if (!HelpFindMatches()) return;
    const int first = FirstMatchFrom(intTopLine);
    if (!backward) {
      HelpGoToMatch(first != 0 ? first : 1, first != 0 ? Wrapped::No : Wrapped::FromTheTop);
    } else {
      // Takes the match before the first one at or below the top line. Of 5 matches, first 3 gives
      // 2; first 0 (none below) gives 6 - 1 = 5; first 1 gives 0, which wraps to the last.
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
