// The Index, History and Copy dialogs: frmHelpUtils filled by the engine, shown modally,
// its choice read from Tag, then unloaded so that every use starts from the layout.
#include <string>
#include <vector>

#include "help/help_module.h"
#include "help/links.h"
#include "platform/ui/textbox.h"

namespace qx::help::HELP {
namespace {

// Shows the filled dialog and gives the chosen topic name, "" for none. A dialog closed
// through its control box has been unloaded without a choice: reading its Tag would
// load it afresh with the layout's "Help", so that counts as Cancel.
std::string ChooseInDialog() {
  frmHelpUtils->Show(true);
  if (!frmHelpUtils.Loaded()) return std::string();
  std::string chosen = frmHelpUtils->Tag();
  frmHelpUtils.Unload();
  return chosen;
}

ui::ListBox& List(std::string_view name) { return frmHelpUtils->Get<ui::ListBox>(name); }

// The current topic as it is shown, lines joined by CR LF, without the link marks.
std::string TopicText() {
  std::string text;
  const std::int64_t count = strHelpLine.Count();
  for (std::int64_t i = 1; i <= count; ++i) {
    if (i > 1) text += "\r\n";
    for (const char c : strHelpLine.Line(i))
      if (c != kLinkStart && c != kLinkEnd) text += c;
  }
  return text;
}

}  // namespace

void HelpSearch() {
  if (!EnsureRegistered("Help Search can only be used after registering a valid Help file.")) return;
  // The whole table is read, and its names sorted, before the dialog is touched, so that
  // a failure leaves no half-filled dialog behind. The sorted names are kept until the
  // next registration: the Index opens again at the cost of its first page.
  if (strIndexNames.Empty() && !UsingTopicTable([] {
        const std::int64_t topics = strTopicName.UpperBound();
        std::vector<std::string> names;
        names.reserve(static_cast<std::size_t>(topics));
        for (std::int64_t i = 1; i <= topics; ++i) names.push_back(strTopicName[i].name);
        strIndexNames = ui::SortForList(std::move(names), ui::Runtime::Current().TextEncoding());
      }))
    return;
  ui::ListBox& list = List("lstSearch");
  list.AddSorted(strIndexNames);
  list.SetSelectedIndex(0);

  std::string chosen = ChooseInDialog();
  if (frmHelpMain.Loaded() && frmHelpMain->Visible()) pctBackground().SetFocus();
  if (!chosen.empty()) HelpShowTopic(chosen);
}

void HelpCopy() {
  std::string text;
  if (!UsingTopicText([&] { text = TopicText(); })) return;
  auto& area = frmHelpUtils->Get<ui::TextBox>("txtCopyArea");
  area.SetText(std::move(text));
  frmHelpUtils->SetCaption("Copy");
  area.SetVisible(true);
  frmHelpUtils->Find("lblSelectText").SetVisible(true);
  List("lstSearch").SetVisible(false);
  frmHelpUtils->Find("lblSelectTopic").SetVisible(false);

  // OK has put the text on the clipboard; the Tag names no topic to show.
  frmHelpUtils->Show(true);
  frmHelpUtils.Unload();
  pctBackground().SetFocus();
}

void HelpHistory() {
  ui::ListBox& list = List("lstHistory");
  for (int k = intHistoryCount; k >= 1; --k) list.AddItem(strHistory[static_cast<std::size_t>(k)]);
  frmHelpUtils->SetCaption("History");
  list.SetSelectedIndex(1);
  list.SetVisible(true);
  List("lstSearch").SetVisible(false);

  std::string chosen = ChooseInDialog();
  pctBackground().SetFocus();
  if (!chosen.empty()) HelpShowTopic(chosen);
}

}  // namespace qx::help::HELP
