// Searching all topics: the text asked for, the file searched while the list of the
// topics found grows, and the topic chosen shown at its first match. A short search
// shows the list at once; a longer one shows it with its progress, and Esc or Cancel
// stops it, since the input is read between slices of the search.
#include <algorithm>
#include <new>

#include "help/help_module.h"
#include "helpfile/all_topics_search.h"
#include "platform/lang/files.h"
#include "platform/lang/number.h"
#include "platform/lang/text.h"

namespace qx::help::HELP {
namespace {

// A search that takes longer than this shows its progress.
constexpr std::uint64_t kQuietMs = 100;
// How long a slice of the search runs before the input is read again.
constexpr std::uint64_t kSliceMs = 20;
// Columns of a row: the name, the number of matches, then the first matching line.
constexpr std::size_t kNameColumns = 20, kCountColumns = 6;

std::string Row(const helpfile::FoundTopic& topic) {
  std::string name = topic.name.substr(0, kNameColumns);
  name.resize(kNameColumns, ' ');
  std::string count = lang::NumberToText(static_cast<double>(topic.matches));
  if (count.size() < kCountColumns) count.insert(0, kCountColumns - count.size(), ' ');
  return name + count + "  " + lang::TrimLeft(topic.firstLine.text);
}

std::string Counted(std::int64_t topics) {
  return lang::Trim(lang::NumberToText(static_cast<double>(topics))) + (topics == 1 ? " topic" : " topics");
}

// The rows of the topics found so far; a topic's row waits until the search has passed
// its end, so that its count is whole.
class FoundRows {
 public:
  explicit FoundRows(const helpfile::AllTopicsSearch& search) : search_(search) { strFoundTopic.clear(); }
  void Add(bool finished) {
    const auto& found = search_.Found();
    const std::size_t whole = finished || found.empty() ? found.size() : found.size() - 1;
    ui::ListBox& list = frmHelpFound->Get<ui::ListBox>("lstFound");
    for (; rows_ < whole; ++rows_) {
      list.AddItem(Row(found[rows_]));
      strFoundTopic.push_back(found[rows_].name);
    }
    if (list.SelectedIndex() < 0 && list.ListCount() > 0) list.SetSelectedIndex(0);
  }
  std::size_t Count() const { return rows_; }

 private:
  const helpfile::AllTopicsSearch& search_;
  std::size_t rows_ = 0;
};

void SetProgress(const std::string& text) { frmHelpFound->Find("lblProgress").SetCaption(text); }

// Shows the list while the rest of the file is searched; the topic chosen, "" for none.
// *empty: the search ended without finding anything.
std::string ChooseWhileSearching(helpfile::AllTopicsSearch& search, FoundRows& rows, bool* empty) {
  int percent = -1;
  frmHelpFound->ShowWhile([&] {
    const std::uint64_t start = ui::ClockMs();
    bool more;
    do {
      more = search.Step();
    } while (more && ui::ClockMs() - start < kSliceMs);
    rows.Add(!more);
    if (!more) {
      *empty = rows.Count() == 0;
      if (*empty) frmHelpFound->Hide();
      SetProgress(Counted(static_cast<std::int64_t>(rows.Count())));
      return false;
    }
    const int now = static_cast<int>(search.Searched() * 100 / std::max<std::int64_t>(search.FileSize(), 1));
    if (now != percent) SetProgress(lang::Trim(lang::NumberToText(percent = now)) + " %");
    return true;
  });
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
    const std::uint64_t start = ui::ClockMs();
    bool more = true;
    while (more && ui::ClockMs() - start <= kQuietMs) more = search.Step();
    if (!more && search.Found().empty()) {
      empty = true;
    } else {
      FoundRows rows(search);
      rows.Add(!more);
      if (more) {
        chosen = ChooseWhileSearching(search, rows, &empty);
      } else {
        SetProgress(Counted(static_cast<std::int64_t>(rows.Count())));
        frmHelpFound->Show(true);
        if (frmHelpFound.Loaded()) chosen = frmHelpFound->Tag();
      }
    }
  } catch (const std::bad_alloc&) {
    frmHelpFound.Unload();
    HelpMessage("Insufficient memory to display Help.");
    return;
  } catch (const lang::Error&) {
    frmHelpFound.Unload();
    HelpMessage("Insufficient memory to display Help.");
    return;
  }
  frmHelpFound.Unload();
  strFoundTopic.clear();
  if (frmHelpMain.Loaded() && frmHelpMain->Visible()) pctBackground().SetFocus();
  if (empty) {
    HelpMessage("'" + strFindText + "' not found.");
    return;
  }
  // The topic opens at its first match, and n goes on from there.
  if (!chosen.empty() && HelpOpenTopic(chosen) && HelpFindMatches()) HelpGoToMatch(1, Wrapped::No);
}

}  // namespace qx::help::HELP
