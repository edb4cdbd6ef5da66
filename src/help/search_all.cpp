// Searching all topics: the text asked for, the file searched while the list of the
// topics found grows, and the topic chosen shown at its first match. A short search
// shows the list at once; a longer one shows it with its progress, and Esc or Cancel
// stops it, since the input is read between slices of the search. A row's text is made
// when the list shows it, so that finding a topic costs the same however many match.
#include <algorithm>
#include <new>

#include "help/found_rows.h"
#include "help/help_module.h"
#include "helpfile/all_topics_search.h"
#include "platform/lang/files.h"
#include "platform/lang/number.h"
#include "platform/lang/text.h"

namespace qx::help::HELP {
namespace {

std::string Counted(std::int64_t topics) {
  return lang::Trim(lang::NumberToText(static_cast<double>(topics))) + (topics == 1 ? " topic" : " topics");
}

// The rows of the topics found so far, as the list asks for them; a topic's row waits
// until the search has passed its end, so that its count is whole.
class FoundRows : public ui::ListItems {
 public:
  FoundRows(const helpfile::AllTopicsSearch& search, const ui::ListBox& list, lang::Encoding encoding)
      : search_(search), list_(list), encoding_(encoding) {}
  int Count() const override {
    const std::size_t found = search_.Found().size();
    return static_cast<int>(finished_ || found == 0 ? found : found - 1);
  }
  std::string Item(int i) const override {
    return FoundRow(search_.Found()[static_cast<std::size_t>(i)], list_.ItemColumns(), encoding_);
  }
  std::string ItemStart(int i, std::size_t n) const override {
    return FoundRowStart(search_.Found()[static_cast<std::size_t>(i)], n, list_.ItemColumns(), encoding_);
  }
  void Finish() { finished_ = true; }

 private:
  const helpfile::AllTopicsSearch& search_;
  const ui::ListBox& list_;
  lang::Encoding encoding_;
  bool finished_ = false;
};

void SetProgress(const std::string& text) { frmHelpFound->Find("lblProgress").SetCaption(text); }

// The first row is selected as soon as there is one.
void SelectFirst(ui::ListBox& list) {
  if (list.SelectedIndex() < 0 && list.ListCount() > 0) list.SetSelectedIndex(0);
}

// Shows the list while the rest of the file is searched; the topic chosen, "" for none.
// *empty: the search ended without finding anything.
std::string ChooseWhileSearching(helpfile::AllTopicsSearch& search, FoundRows& rows, ui::ListBox& list, bool* empty) {
  int percent = -1;
  frmHelpFound->ShowWhile([&] {
    const bool more = HelpSearchSlice([&search] { return search.Step(); });
    if (!more) rows.Finish();
    SelectFirst(list);
    if (!more) {
      *empty = rows.Count() == 0;
      if (*empty) frmHelpFound->Hide();
      SetProgress(Counted(rows.Count()));
      return false;
    }
    const int now = static_cast<int>(search.Searched() * 100 / std::max<std::int64_t>(search.FileSize(), 1));
    if (now != percent) SetProgress(lang::Trim(lang::NumberToText(percent = now)) + " %");
    return true;
  });
  return frmHelpFound.Loaded() ? frmHelpFound->Tag() : std::string();
}

// The list of the topics found, the rest of the search run while it is up when more
// remains; the topic chosen, "" for none.
std::string ChooseFound(helpfile::AllTopicsSearch& search, bool more, bool* empty) {
  ui::ListBox& list = frmHelpFound->Get<ui::ListBox>("lstFound");
  FoundRows rows(search, list, HelpEncoding());
  // The list shows the rows only while they live.
  struct Shown {
    ~Shown() {
      frmHelpFound.Unload();
      udtFound = nullptr;
    }
  } shown;
  udtFound = &search.Found();
  list.SetSource(&rows);
  if (!more) rows.Finish();
  SelectFirst(list);
  if (more) return ChooseWhileSearching(search, rows, list, empty);
  SetProgress(Counted(rows.Count()));
  frmHelpFound->Show(true);
  return frmHelpFound.Loaded() ? frmHelpFound->Tag() : std::string();
}

}  // namespace

void HelpSearchAll() {
  if (!EnsureRegistered("Help Search can only be used after registering a valid Help file.")) return;
  std::string typed = HelpAskFindText("Search all topics");
  if (typed.empty()) return;
  strFindText = std::move(typed);
  std::string chosen;
  bool empty = false;
  try {
    helpfile::AllTopicsSearch search(lang::FileTable().Descriptor(intHelpFile), strFindText, HelpEncoding());
    const bool more = HelpSearchUnseen([&search] { return search.Step(); });
    if (!more && search.Found().empty()) {
      empty = true;
    } else {
      chosen = ChooseFound(search, more, &empty);
    }
  } catch (const std::bad_alloc&) {
    HelpMessage("Insufficient memory to display Help.");
    return;
  } catch (const lang::Error&) {
    HelpMessage("Insufficient memory to display Help.");
    return;
  }
  if (frmHelpMain.Loaded() && frmHelpMain->Visible()) pctBackground().SetFocus();
  if (empty) {
    HelpMessage("'" + strFindText + "' not found.");
    return;
  }
  // The topic opens at its first match, and n goes on from there.
  if (!chosen.empty() && HelpOpenTopic(chosen) && HelpFindMatches()) HelpGoToMatch(1, Wrapped::No);
}

}  // namespace qx::help::HELP
