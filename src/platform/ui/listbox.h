#pragma once
// List of texts with one selected item, a vertical scroll bar when the items do not fit,
// selection by keys and mouse, DoubleClick on an item. Sorted lists insert by collation.
// Typing selects the first item that starts with what has been typed: characters typed
// within a second of each other add up, Backspace takes the last one back, and after a
// pause the next character starts afresh. Letter case does not count (by case folding in
// a UTF-8 list, whose typed characters and Backspace go by characters).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lang/utf8.h"
#include "platform/ui/control.h"

namespace qx::ui {

// Colours of a selection (list item, selected text): the menu selection colours, or the
// control's own colours swapped where those would not set the selection apart.
screen::Attr SelectionAttr(const Control& control);

// Items in the order of a sorted list, sorted once and given to any number of lists.
class SortedItems {
 public:
  SortedItems() = default;
  bool Empty() const { return !items_ || items_->empty(); }

 private:
  friend SortedItems SortForList(std::vector<std::string> items, lang::Encoding encoding);
  friend class ListBox;
  SortedItems(std::vector<std::string> items, lang::Encoding encoding);
  std::shared_ptr<const std::vector<std::string>> items_;
  lang::Encoding encoding_ = lang::Encoding::CodePage437;
};

// The order AddItem of each item, in the order given, leaves in a sorted list of text of
// that encoding: by lang::Collate (lang::CollateUtf8), equal items the latest first.
// Collation keys are made once per item.
SortedItems SortForList(std::vector<std::string> items, lang::Encoding encoding);

// Items a list asks for when it shows or looks at them, for a list of more items than
// it could hold texts for, or whose texts cost more to make than to show. The source
// may grow while the list shows it; it must outlive its use by the list.
class ListItems {
 public:
  virtual ~ListItems() = default;
  virtual int Count() const = 0;
  virtual std::string Item(int i) const = 0;
  // What typing the first characters of an item compares with: a start of item i of at
  // least n characters, or the whole item.
  virtual std::string ItemStart(int i, std::size_t n) const = 0;
};

class ListBox : public Control {
 public:
  ListBox(Form& form, const ControlLayout& layout);
  // Appends; a sorted list puts the item before the first item that is not smaller
  // under lang::Collate. The selected item stays selected.
  void AddItem(std::string item);
  // All at once, as AddItem of each in the order they were sorted from (an unsorted list
  // appends them in their sorted order). A list that holds nothing shares them until it
  // changes. IllegalFunctionCall for a sorted list when they were sorted for text of
  // another encoding than the runtime's.
  void AddSorted(const SortedItems& items);
  // The items come from source from now on, in place of the list's own, and the
  // selection is kept; null gives the list its own items back. IllegalFunctionCall for
  // a sorted list.
  void SetSource(const ListItems* source);
  int ListCount() const {
    return source_ ? source_->Count() : static_cast<int>(Items().size() + pending_.size());
  }
  std::string List(int i) const;  // SubscriptOutOfRange outside 0..count-1
  // -1 when nothing is selected; InvalidPropertyValue outside -1..count-1. A change of
  // the selection fires Click.
  int SelectedIndex() const;
  void SetSelectedIndex(int i);
  // The selected item, "" when none.
  std::string Text() const override;
  bool Sorted() const { return sorted_; }

  void Draw(screen::Canvas& canvas) override;
  bool HandleKey(const term::KeyEvent& key) override;
  void HandleMouse(const term::MouseEvent& event, screen::Point local) override;
  bool TakesWheel() const override { return true; }
  void CancelMouse() override;
  // On the selected item's text, else on the first item in view.
  screen::Point CursorPosition() const override;
  // The columns in which an item's text is drawn.
  int ItemColumns() const { return std::max(0, Layout().items.width - 2); }

 private:
  enum class DragMode { None, Items, Bar };
  // Where the items and the scroll bar lie inside the control.
  struct Frame {
    screen::Rect items;  // one row per visible item
    bool bar;            // the items do not all fit
    screen::Point barAt;
  };
  Frame Layout() const;
  int Rows() const { return Layout().items.height; }
  int MaxTop() const;
  void Select(int i);
  void ScrollTo(int top);
  // The first item in view, kept within range however the list or its size has changed
  // since it was set.
  int Top() const { return std::clamp(top_, 0, MaxTop()); }
  // Places the items added to a sorted list since the last look at the list.
  void Settle() const;
  // The first item that starts with prefix, letter case aside; -1 when none does.
  int FirstStartingWith(std::string_view prefix) const;
  int FirstSortedStartingWith(std::string_view prefix) const;
  // A typed character or Backspace: true when the key was taken.
  bool TypeAhead(const term::KeyEvent& key);
  // Merges sorted items into the sorted list: each before the old items equal to it.
  void Merge(std::vector<std::string> sorted) const;
  const std::vector<std::string>& Items() const { return shared_ ? *shared_ : items_; }
  std::string ItemText(int i) const { return source_ ? source_->Item(i) : Items()[static_cast<std::size_t>(i)]; }
  // The items, the list's own from now on.
  std::vector<std::string>& OwnItems() const;
  void BarPress(const Frame& frame, int cell);
  void ItemPress(const term::MouseEvent& event, int item);

  bool sorted_;
  // A sorted list collects new items in pending_ and merges them in one pass when the
  // list is next looked at, so that filling it costs n log n rather than n squared.
  mutable std::vector<std::string> items_;
  mutable std::shared_ptr<const std::vector<std::string>> shared_;  // items given whole
  mutable std::vector<std::string> pending_;
  const ListItems* source_ = nullptr;
  mutable int selected_ = -1;
  mutable int top_ = 0;  // first visible item, as last set
  DragMode drag_ = DragMode::None;
  // The item of the last press, and whether the press now held is the second one of a
  // double click on that same item (DoubleClick fires on its release).
  int lastPressItem_ = -1;
  bool secondPress_ = false;
  std::string typed_;          // what has been typed, while it adds up
  std::uint64_t typedAt_ = 0;  // when the last of it was typed
};

}  // namespace qx::ui
