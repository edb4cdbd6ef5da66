/*
 * Keeps a list's texts, sorted or in the order added, and turns keys and mouse events into a
 * selection and a scroll position. Sorting is lazy: new items of a sorted list wait in pending_
 * until Settle sorts and merges them, so code that reads items by index or uses selected_ settles
 * first. The texts come from the list's own vector, from a vector shared between lists until one
 * of them changes it, or from an outside source. Keys, item presses and SetSelectedIndex all end
 * in Select, which scrolls the item into view and fires Click on a change. Drawing, hit testing
 * and the cursor take their geometry from Layout, so they agree on where a row lies.
 */
#include "platform/ui/listbox.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>

#include "platform/lang/error.h"
#include "platform/lang/text.h"
#include "platform/term/typed_char.h"
#include "platform/ui/form.h"
#include "platform/ui/runtime.h"
#include "platform/ui/scrollbar.h"

namespace qx::ui {

namespace {

constexpr int kWheelRows = 3;
// Characters typed at most this far apart add up.
constexpr std::uint64_t kTypeAheadMs = 1000;
constexpr unsigned char kFocusMark = screen::glyph::kRightTriangle;

// Strict orders, as std::upper_bound and std::merge need: of two equal items neither comes before
// the other. Both have the same signature so that Merge can pick one by encoding.
bool CollatesBefore(const std::string& a, const std::string& b) { return lang::Collate(a, b) < 0; }
bool CollatesBeforeUtf8(const std::string& a, const std::string& b) { return lang::CollateUtf8(a, b) < 0; }

// The first 8 bytes of a key from byte from on, as a number that orders as they do.
std::uint64_t KeyHead(std::string_view key, std::size_t from) {
  // The first byte ends up highest, so "AB" from 0 gives 0x4142000000000000. A key that ends early
  // is filled with zeros; a tie this causes with real zero bytes is settled by the comparison of
  // whole keys.
  std::uint64_t head = 0;
  for (std::size_t i = from; i < from + 8; ++i)
    head = head << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  return head;
}

// Sorts as AddItem one by one would: by collation, equal items the latest first. Each
// item's collation key is made once, end to end in one text. Most comparisons are of the
// keys' first 16 bytes held as numbers, only equal heads compare whole keys: without
// that the bench row "10. First Index open" (100,000 topics) misses its goal.
void SortAsAdded(std::vector<std::string>& items, lang::Encoding encoding) {
  // One item's sort record: key points into the joined key text, so that text must neither change
  // nor go away during the sort, and at is the item's place in the vector given.
  struct Entry {
    std::uint64_t head, next;
    const char* key;
    std::uint32_t size, at;
  };
  const bool utf8 = encoding == lang::Encoding::Utf8;
  std::size_t size = 0;
  for (const std::string& item : items) size += item.size();
  std::string text;
  // The reserved size is only an estimate. The text may still move as keys are appended, which is
  // why starts holds offsets and the pointers are taken only after the loop.
  text.reserve(utf8 ? size * 4 : size);
  std::vector<std::size_t> starts;
  starts.reserve(items.size() + 1);
  for (const std::string& item : items) {
    starts.push_back(text.size());
    if (utf8) {
      lang::AppendCollationKeyUtf8(item, text);
    } else {
      lang::AppendCollationKey(item, text);
    }
  }
  // The closing offset gives the last key its end, so starts[i + 1] exists for every item.
  starts.push_back(text.size());
  // The text has all its keys now, so they stay where they are.
  std::vector<Entry> order;
  order.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string_view key = std::string_view(text).substr(starts[i], starts[i + 1] - starts[i]);
    order.push_back({KeyHead(key, 0), KeyHead(key, 8), key.data(), static_cast<std::uint32_t>(key.size()),
                     static_cast<std::uint32_t>(i)});
  }
  // Since at differs in every entry, no two entries compare equal and the instability of std::sort
  // does no harm. Of equal items added at 0 and 2, the one at 2 comes first.
  std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
    if (a.head != b.head) return a.head < b.head;
    if (a.next != b.next) return a.next < b.next;
    if (const int c = std::string_view(a.key, a.size).compare(std::string_view(b.key, b.size)); c != 0) return c < 0;
    return a.at > b.at;
  });
  std::vector<std::string> sorted;
  sorted.reserve(items.size());
  // Each index occurs once in order, so no text is moved from twice.
  for (const Entry& e : order) sorted.push_back(std::move(items[e.at]));
  items.swap(sorted);
}

}  // namespace

// The vector is const from here on; copies of this object and the lists given it share it through
// the pointer, and a list that must change it makes its own copy first.
SortedItems::SortedItems(std::vector<std::string> items, lang::Encoding encoding)
    : items_(std::make_shared<const std::vector<std::string>>(std::move(items))), encoding_(encoding) {}

SortedItems SortForList(std::vector<std::string> items, lang::Encoding encoding) {
  SortAsAdded(items, encoding);
  return SortedItems(std::move(items), encoding);
}

screen::Attr SelectionAttr(const Control& control) {
  const Runtime& rt = control.Owner().Rt();
  const int back = rt.GetAppearance(Setting::MenuSelectedBackColor);
  const int fore = rt.GetAppearance(Setting::MenuSelectedForeColor);
  // The menu colours serve only if their background differs from the control's and from their own
  // text colour. Otherwise the control's colours change places: text 0 on 7 is shown as 7 on 0.
  if (back != control.BackColor() && back != fore) return screen::MakeAttr(fore, back);
  return screen::MakeAttr(control.BackColor(), control.ForeColor());
}

ListBox::ListBox(Form& form, const ControlLayout& layout) : Control(form, layout), sorted_(layout.sorted) {}

void ListBox::AddItem(std::string item) {
  // In a sorted list the item has no final index yet, and selected_ and top_ are shifted only when
  // Settle merges it.
  if (sorted_) {
    pending_.push_back(std::move(item));
  } else {
    OwnItems().push_back(std::move(item));
  }
}

void ListBox::AddSorted(const SortedItems& items) {
  if (items.Empty()) return;
  // Sorted for text of another kind, they are in no order of this list.
  if (sorted_ && items.encoding_ != Owner().Rt().TextEncoding()) lang::Raise(lang::ErrorCode::IllegalFunctionCall);
  // Items added earlier must be in place first: they then count as old items, which equal new ones
  // precede, and the test for an empty list below cannot overlook them.
  Settle();
  if (Items().empty()) {
    // Only the pointer is copied here, whatever the number of items.
    shared_ = items.items_;
    return;
  }
  if (!sorted_) {
    std::vector<std::string>& own = OwnItems();
    own.insert(own.end(), items.items_->begin(), items.items_->end());
    return;
  }
  // Merge takes its argument by value, so it moves texts out of a copy and the vector other lists
  // may share stays whole.
  Merge(*items.items_);
}

// Copy on write: every change to the items goes through here, so a shared vector is copied once,
// before the first change. It is const over mutable members because Settle has to work from const
// readers such as List and Text.
std::vector<std::string>& ListBox::OwnItems() const {
  if (shared_) {
    items_ = *shared_;
    shared_.reset();
  }
  return items_;
}

void ListBox::Settle() const {
  if (pending_.empty()) return;
  std::vector<std::string> added;
  // The swap empties pending_ before the merge. ListCount counts waiting items too, so the count
  // is the same before and after settling.
  added.swap(pending_);
  SortAsAdded(added, Owner().Rt().TextEncoding());
  Merge(std::move(added));
}

// Both vectors must already be in the order of the runtime's encoding. Merging {"b", "c"} into
// {"a", "c"} with the old "c" selected at 1 finds two new items not greater than it, so the
// selection moves to 3, where the old "c" ends up.
void ListBox::Merge(std::vector<std::string> sorted) const {
  std::vector<std::string>& items = OwnItems();
  const auto before = Owner().Rt().TextEncoding() == lang::Encoding::Utf8 ? CollatesBeforeUtf8 : CollatesBefore;
  // New items come before the old ones they equal, as inserting one by one puts them.
  const auto shift = [&](int index) {
    // No selection (-1) and an index past the own items have no text to look up and stay as they
    // are.
    if (index < 0 || index >= static_cast<int>(items.size())) return index;
    const auto at = std::upper_bound(sorted.begin(), sorted.end(), items[static_cast<std::size_t>(index)], before);
    return index + static_cast<int>(at - sorted.begin());
  };
  // Both shifts read the old items, so they must come before the merge moves the texts away.
  selected_ = shift(selected_);
  top_ = shift(top_);
  std::vector<std::string> merged;
  merged.reserve(items.size() + sorted.size());
  // On equal items std::merge takes from its first range, so the new items must be given first to
  // match the shift above.
  std::merge(std::make_move_iterator(sorted.begin()), std::make_move_iterator(sorted.end()),
             std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()),
             std::back_inserter(merged), before);
  items.swap(merged);
}

void ListBox::SetSource(const ListItems* source) {
  // The search in a sorted list halves its own items and never asks a source, so the two cannot be
  // combined.
  if (sorted_) lang::Raise(lang::ErrorCode::IllegalFunctionCall);
  source_ = source;
}

std::string ListBox::List(int i) const {
  Settle();
  if (i < 0 || i >= ListCount()) lang::Raise(lang::ErrorCode::SubscriptOutOfRange);
  return ItemText(i);
}

int ListBox::SelectedIndex() const {
  Settle();
  return selected_;
}

void ListBox::SetSelectedIndex(int i) {
  Settle();
  if (i < -1 || i >= ListCount()) lang::Raise(lang::ErrorCode::InvalidPropertyValue);
  // Setting the index already selected fires no Click but still scrolls the item into view; -1
  // clears the selection without scrolling.
  Select(i);
}

std::string ListBox::Text() const {
  Settle();
  // The upper bound matters as well: a change of source keeps selected_, which may then lie past
  // the new end.
  return selected_ >= 0 && selected_ < ListCount() ? ItemText(selected_) : std::string();
}

// From 3 by 3 cells up the list has a frame, and the bar lies on its right side at no cost in
// width: 20 by 10 cells with 30 items give 18 by 8 cells for items and the bar at column 19. A
// list 20 by 2 has no frame, so the bar takes the last column and leaves 19.
ListBox::Frame ListBox::Layout() const {
  const bool framed = Width() >= 3 && Height() >= 3;
  const int inset = framed ? 1 : 0;
  Frame f{};
  f.items = {inset, inset, Width() - 2 * inset, Height() - 2 * inset};
  f.bar = ListCount() > f.items.height && f.items.height > 0;
  if (f.bar) {
    f.barAt = {Width() - 1, inset};
    if (!framed) f.items.width -= 1;
  }
  return f;
}

// The last item can rise no higher than the bottom row: 30 items in 8 rows give 22, and a list
// that fits gives 0.
int ListBox::MaxTop() const { return std::max(0, ListCount() - Rows()); }

void ListBox::ScrollTo(int top) {
  top = std::clamp(top, 0, MaxTop());
  top_ = top;
}

// With 8 rows and top 0, selecting item 10 scrolls to 3, so that it shows in the last row.
// Scrolling comes before the test for a change, so an item already selected but out of view is
// brought back.
void ListBox::Select(int i) {
  if (i >= 0) {
    const int rows = std::max(1, Rows());
    if (i < Top()) ScrollTo(i);
    if (i >= Top() + rows) ScrollTo(i - rows + 1);
  }
  if (i == selected_) return;
  // Set before the event, so that a Click handler reads the new selection.
  selected_ = i;
  FireClick();
}

void ListBox::Draw(screen::Canvas& canvas) {
  Settle();
  const Frame f = Layout();
  const int top = Top();
  const screen::Attr normal = NormalAttr();
  canvas.Fill({0, 0, Width(), Height()}, ' ', normal);
  if (f.items.x > 0) canvas.Box({0, 0, Width(), Height()}, normal);
  const screen::Attr selection = SelectionAttr(*this);
  // The mark shows the focus without colour: on the selected item, else on the first
  // item in view (or the first row of an empty list), where the keys start from.
  const int marked = HasFocus() ? (selected_ >= 0 ? selected_ : top) : -1;
  if (marked >= 0 && ListCount() == 0 && f.items.height > 0) {
    canvas.Put(f.items.x, f.items.y, kFocusMark, normal);
  }
  for (int row = 0; row < f.items.height; ++row) {
    const int item = top + row;
    if (item >= ListCount()) break;
    const screen::Attr attr = item == selected_ ? selection : normal;
    const int y = f.items.y + row;
    canvas.Fill({f.items.x, y, f.items.width, 1}, ' ', attr);
    if (item == marked) canvas.Put(f.items.x, y, kFocusMark, attr);
    // The text is two cells narrower than the row and starts one cell in, which keeps the first
    // cell free for the focus mark. ItemColumns counts the same way.
    screen::Canvas text = canvas.Sub({f.items.x + 1, y, std::max(0, f.items.width - 2), 1});
    text.Text(0, 0, ItemText(item), attr);
  }
  if (f.bar) {
    // The bar's values are first visible items, from 0 to MaxTop, not selected items. BarPress and
    // the drag in HandleMouse build the same geometry, so a press meets the part that was drawn.
    ScrollGeometry(f.items.height, 0, MaxTop(), top)
        .Draw(canvas, f.barAt, true, ScrollBarAttr(Owner().Rt(), EffectivelyEnabled()), false);
  }
}

screen::Point ListBox::CursorPosition() const {
  Settle();
  const Frame f = Layout();
  const screen::Rect r = ScreenRect();
  const int top = std::clamp(top_, 0, MaxTop());
  const int item = selected_ >= 0 ? selected_ : top;
  const int row = item - top;
  // An empty list, or a selected item scrolled out of view, puts the cursor in the first cell of
  // the item area; otherwise it stands one cell in, past the mark.
  if (row < 0 || row >= f.items.height || item >= ListCount()) return {r.x + f.items.x, r.y + f.items.y};
  return {r.x + f.items.x + 1, r.y + f.items.y + row};
}

int ListBox::FirstStartingWith(std::string_view prefix) const {
  // A UTF-8 list is sorted by characters, which the halving by code page bytes cannot follow.
  if (sorted_ && Owner().Rt().TextEncoding() != lang::Encoding::Utf8) return FirstSortedStartingWith(prefix);
  std::function<bool(std::string_view)> starts;
  // How much of each item a source must supply: bytes in code page text, characters in UTF-8,
  // where the folded prefix is counted instead.
  std::size_t characters = prefix.size();
  if (Owner().Rt().TextEncoding() == lang::Encoding::Utf8) {
    std::u32string folded;
    for (std::size_t pos = 0; pos < prefix.size();) folded += lang::utf8::Fold(lang::utf8::Next(prefix, pos));
    characters = folded.size();
    // The prefix is folded once, then each item is decoded and folded only until the first
    // character that differs or the end of the item.
    starts = [folded](std::string_view item) {
      std::size_t pos = 0;
      for (const char32_t c : folded)
        if (pos >= item.size() || lang::utf8::Fold(lang::utf8::Next(item, pos)) != c) return false;
      return true;
    };
  } else {
    starts = [prefix](std::string_view item) {
      return item.size() >= prefix.size() &&
             std::equal(prefix.begin(), prefix.end(), item.begin(), [](char a, char b) {
               return lang::UpperChar(static_cast<unsigned char>(a)) == lang::UpperChar(static_cast<unsigned char>(b));
             });
    };
  }
  if (source_) {
    for (int i = 0; i < source_->Count(); ++i) {
      if (starts(source_->ItemStart(i, characters))) return i;
    }
    return -1;
  }
  const std::vector<std::string>& items = Items();
  const auto at = std::find_if(items.begin(), items.end(), [&](const std::string& item) { return starts(item); });
  return at == items.end() ? -1 : static_cast<int>(at - items.begin());
}

// The items that start with one spelling of the prefix lie together in the collating
// order, so each spelling is found by halving; the spellings are tried character by
// character in collating order, so the first found is the first of the list.
int ListBox::FirstSortedStartingWith(std::string_view prefix) const {
  const std::vector<std::string>& items = Items();
  std::string spelled;
  // Looks in [lo, hi), whose items all start with spelled under the collation, for the rest of the
  // prefix. It goes one character deeper per call, and the lambda gets itself as self because it
  // cannot name itself.
  const auto search = [&](auto&& self, std::size_t lo, std::size_t hi) -> int {
    const std::size_t k = spelled.size();
    // The range is not empty here after a recursive step, as only ranges with items are entered,
    // so lo is the first match.
    if (k == prefix.size()) return static_cast<int>(lo);
    const unsigned char wanted = lang::UpperChar(static_cast<unsigned char>(prefix[k]));
    std::string forms;
    // Gathers every byte with the same upper case as the wanted one, so both "a" and "A" are tried
    // for either.
    for (int c = 0; c < 256; ++c) {
      if (lang::UpperChar(static_cast<unsigned char>(c)) == wanted) forms += static_cast<char>(c);
    }
    std::sort(forms.begin(), forms.end(), [](char a, char b) {
      return lang::Collate(std::string_view(&a, 1), std::string_view(&b, 1)) < 0;
    });
    for (std::size_t f = 0; f < forms.size(); ++f) {
      // Forms that collate alike have found their items already.
      if (f > 0 && lang::Collate(std::string_view(&forms[f - 1], 1), std::string_view(&forms[f], 1)) == 0) continue;
      spelled.push_back(forms[f]);
      const auto head = [&spelled](const std::string& item) {
        return std::string_view(item).substr(0, spelled.size());
      };
      // Cutting each item to the length of spelled makes the range fall into heads before, equal
      // to and after it. The first halving finds where the equal run starts, the second where it
      // ends.
      const auto first = std::partition_point(items.begin() + static_cast<std::ptrdiff_t>(lo),
                                              items.begin() + static_cast<std::ptrdiff_t>(hi),
                                              [&](const std::string& item) { return lang::Collate(head(item), spelled) < 0; });
      const auto last = std::partition_point(first, items.begin() + static_cast<std::ptrdiff_t>(hi),
                                             [&](const std::string& item) { return lang::Collate(head(item), spelled) == 0; });
      if (first != last) {
        const int found = self(self, static_cast<std::size_t>(first - items.begin()),
                               static_cast<std::size_t>(last - items.begin()));
        if (found >= 0) return found;
      }
      // This spelling led nowhere, so its last character must go before the next form is tried at
      // the same place.
      spelled.pop_back();
    }
    return -1;
  };
  return search(search, 0, items.size());
}

// A blank is taken only while a word is being typed, so "new york" can be typed but a leading
// blank is left to the caller, as is Backspace with nothing typed.
bool ListBox::TypeAhead(const term::KeyEvent& key) {
  const bool plain = (key.shift & (term::shift::Ctrl | term::shift::Alt)) == 0;
  const bool going = !typed_.empty() && key.timeMs - typedAt_ <= kTypeAheadMs;
  if (!going) typed_.clear();
  // A UTF-8 list takes the character typed, and gives back a whole one.
  const bool utf8 = Owner().Rt().TextEncoding() == lang::Encoding::Utf8;
  const char32_t c = utf8 ? term::TypedCharacter(key) : static_cast<char32_t>(key.ch);
  if (key.ch == term::key::Backspace) {
    if (typed_.empty()) return false;
    // Steps back over UTF-8 continuation bytes to the character's first byte: with 61 C3 A9 typed,
    // end goes from 2 to 1 and only 61 remains.
    std::size_t end = typed_.size() - 1;
    while (utf8 && end > 0 && (static_cast<unsigned char>(typed_[end]) & 0xC0) == 0x80) --end;
    typed_.resize(end);
  } else if (plain && (c > ' ' || (c == ' ' && going))) {
    if (utf8) {
      lang::utf8::Append(typed_, c);
    } else {
      typed_ += static_cast<char>(c);
    }
  } else {
    return false;
  }
  typedAt_ = key.timeMs;
  if (!typed_.empty()) {
    // When nothing matches, the selection stays and so does the typed text, and the key still
    // counts as taken.
    if (const int found = FirstStartingWith(typed_); found >= 0) Select(found);
  }
  return true;
}

bool ListBox::HandleKey(const term::KeyEvent& key) {
  Settle();
  const int count = ListCount();
  const int last = count - 1;
  // A page is one row less than the view, so with 8 rows it moves 7 items and one row of context
  // remains.
  const int page = std::max(1, Rows() - 1);
  // With nothing selected the keys start from the marked item, the first in view.
  const bool none = selected_ < 0;
  const int from = none ? Top() : selected_;
  int target;
  switch (key.code) {
    // With nothing selected, Up and Down both select the marked item itself rather than its
    // neighbour. Targets may leave the list here; the clamp below brings them back.
    case term::key::Up: target = none ? from : from - 1; break;
    case term::key::Down: target = none ? from : from + 1; break;
    case term::key::PageUp: target = from - page; break;
    case term::key::PageDown: target = from + page; break;
    case term::key::Home: target = 0; break;
    case term::key::End: target = last; break;
    default:
      return count > 0 && TypeAhead(key);
  }
  // Moving by keys ends the word being typed, so the next character starts a new search.
  typed_.clear();
  if (count > 0) Select(std::clamp(target, 0, last));
  return true;
}

// The cell counts from the top of the bar. Arrows move the view by one item and the track by a
// full view, with the selection left alone; a press on the thumb only starts a drag.
void ListBox::BarPress(const Frame& frame, int cell) {
  using Part = ScrollGeometry::Part;
  const ScrollGeometry bar(frame.items.height, 0, MaxTop(), Top());
  switch (bar.HitTest(cell)) {
    case Part::DecArrow: ScrollTo(Top() - 1); break;
    case Part::IncArrow: ScrollTo(Top() + 1); break;
    case Part::DecTrack: ScrollTo(Top() - frame.items.height); break;
    case Part::IncTrack: ScrollTo(Top() + frame.items.height); break;
    case Part::Thumb: drag_ = DragMode::Bar; break;
    case Part::None: break;
  }
}

void ListBox::ItemPress(const term::MouseEvent& event, int item) {
  // The runtime pairs the presses by time and place; both must also hit the same item.
  typed_.clear();
  // Compares with the item of the press before, so it must come before lastPressItem_ is
  // overwritten.
  secondPress_ = event.clicks >= 2 && item == lastPressItem_;
  lastPressItem_ = item;
  drag_ = DragMode::Items;
  Select(item);
}

// Ends a drag or a held second press without firing DoubleClick; selection and scroll position
// stay as they are.
void ListBox::CancelMouse() {
  drag_ = DragMode::None;
  secondPress_ = false;
}

void ListBox::HandleMouse(const term::MouseEvent& event, screen::Point local) {
  using Kind = term::MouseEvent::Kind;
  // Drag and Release need no such test, since they act on drag_, which only a left press sets.
  if (event.kind == Kind::Press && event.button != 1) return;  // the left button only
  Settle();
  const Frame f = Layout();
  const int row = local.y - f.items.y;
  // May lie outside the view while dragging: with top 5 and the pointer one row above the items it
  // is 4, and selecting that scrolls the list up by one.
  const int underPointer = std::clamp(Top() + row, 0, std::max(0, ListCount() - 1));
  switch (event.kind) {
    case Kind::WheelUp: ScrollTo(Top() - kWheelRows); break;
    case Kind::WheelDown: ScrollTo(Top() + kWheelRows); break;
    case Kind::Press:
      if (f.bar && local.x == f.barAt.x) {
        BarPress(f, local.y - f.barAt.y);
      } else if (f.items.Contains(local) && Top() + row < ListCount()) {
        ItemPress(event, Top() + row);
      }
      break;
    case Kind::Drag:
      if (drag_ == DragMode::Bar) {
        ScrollTo(ScrollGeometry(f.items.height, 0, MaxTop(), Top()).ValueAt(local.y - f.barAt.y));
      } else if (drag_ == DragMode::Items && ListCount() > 0) {
        Select(underPointer);
      }
      break;
    case Kind::Release: {
      // Worked out before the press state is cleared, and the state is cleared before the event,
      // so the handler runs with no drag in progress.
      const bool doubleClick = drag_ == DragMode::Items && secondPress_ &&
                               f.items.Contains(local) && Top() + row == selected_;
      drag_ = DragMode::None;
      secondPress_ = false;
      if (doubleClick) FireDoubleClick();
      break;
    }
  }
}

}  // namespace qx::ui
