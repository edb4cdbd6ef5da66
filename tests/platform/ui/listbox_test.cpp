#include "platform/ui/listbox.h"

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/lang/collation.h"
#include "platform/lang/error.h"
#include "platform/lang/text.h"
#include "platform/lang/utf8.h"
#include "support/compiled_locale.h"
#include "platform/ui/controls_fixture.h"

namespace qx::test {
namespace {

using term::key::Down;
using term::key::End;
using term::key::Home;
using term::key::PageDown;
using term::key::PageUp;
using term::key::Up;
using ui::ControlKind;
using ui::ListBox;

// 20 cells wide and 8 high: a frame around 6 item rows; the scroll bar, when the items
// do not fit, takes the right frame column.
const ui::ControlLayout kList{.kind = ControlKind::ListBox,
                            .name = "lstItems",
                            .left = 1,
                            .top = 1,
                            .width = 20,
                            .height = 8,
                            .tabIndex = 0,
                            .tabStop = true};
constexpr int kRows = 6;

std::vector<std::string> Items(const ListBox& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.ListCount(); ++i) items.push_back(list.List(i));
  return items;
}

// What adding one item at a time to a sorted list gives: each new item before the first
// item that is not smaller.
void InsertOneByOne(std::vector<std::string>& items, const std::string& item) {
  const auto at = std::find_if(items.begin(), items.end(), [&](const std::string& old) {
    return lang::Collate(old, item) >= 0;
  });
  items.insert(at, item);
}

std::string Numbered(int i) {
  std::string s = "item";
  if (i < 10) s += '0';
  return s + std::to_string(i);
}

class ListBoxTest : public ControlsTest {
 protected:
  ListBox& Fill(int count, bool sorted = false) {
    ui::ControlLayout layout = kList;
    layout.sorted = sorted;
    Add(layout);
    Record("lstItems");
    auto& list = Get<ListBox>("lstItems");
    for (int i = 0; i < count; ++i) list.AddItem(Numbered(i));
    return list;
  }
  // The text shown on an item row (from 0) of the list, after the frame and the margin.
  std::string RowText(int row, size_t length = 6) const {
    const screen::Point p = At(kList, 2, 1 + row);
    return vt.Row(p.y).substr(static_cast<size_t>(p.x), length);
  }
};

TEST_F(ListBoxTest, SortedListsInsertByCollation) {
  struct Case {
    std::vector<std::string> added, listed;
  };
  const std::vector<Case> cases = {
      {{"beta", "Alpha", "gamma"}, {"Alpha", "beta", "gamma"}},
      {{"b", "ab", "a"}, {"a", "ab", "b"}},            // a proper prefix is smaller
      {{"abc", "ABC", "Abc"}, {"Abc", "ABC", "abc"}},  // equals: the newest goes first
      {{"x", "", "x "}, {"", "x", "x "}},
  };
  const char* const names[] = {"lst0", "lst1", "lst2", "lst3"};
  ASSERT_EQ(std::size(names), cases.size());
  for (const char* name : names) {
    Add({.kind = ControlKind::ListBox, .name = name, .sorted = true});
  }
  ui::Form& form = Load();
  for (size_t i = 0; i < cases.size(); ++i) {
    auto& list = form.Get<ListBox>(names[i]);
    for (const auto& item : cases[i].added) list.AddItem(item);
    EXPECT_EQ(Items(list), cases[i].listed) << "case " << i;
  }
}

TEST_F(ListBoxTest, UnsortedListsKeepTheOrderOfAdding) {
  auto& list = Fill(0);
  for (const char* item : {"beta", "Alpha", "gamma", "Alpha"}) list.AddItem(item);
  EXPECT_EQ(Items(list), (std::vector<std::string>{"beta", "Alpha", "gamma", "Alpha"}));
}

TEST_F(ListBoxTest, AddingBetweenReadsMatchesAddingOneByOne) {
  auto& list = Fill(0, true);
  std::vector<std::string> expected;
  std::uint32_t seed = 7;
  for (int i = 0; i < 600; ++i) {
    seed = seed * 1103515245 + 12345;
    // Few letters of both cases, so that many items collate equal.
    std::string item;
    for (int k = 0; k < 1 + static_cast<int>(seed >> 28) % 3; ++k) {
      item += "aAbB"[(seed >> (8 + 2 * k)) & 3];
    }
    list.AddItem(item);
    InsertOneByOne(expected, item);
    if (i % 97 == 0) {
      ASSERT_EQ(Items(list), expected) << "after " << i + 1 << " items";
    }
  }
  EXPECT_EQ(Items(list), expected);
}

// Items long and short, many of them equal but for case, sharing long beginnings, so
// that the sort's comparisons of key heads and of whole keys are both tried.
std::vector<std::string> ManyNames(int count, std::uint32_t seed) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    seed = seed * 1103515245 + 12345;
    std::string name = (seed & 0x1000) ? "Pressure valve gauge " : "p";
    for (int k = 0; k < static_cast<int>(seed >> 29); ++k) name += "aAbB\x81\x9A "[(seed >> (4 + 3 * k)) % 7];
    names.push_back(name);
  }
  return names;
}

TEST_F(ListBoxTest, ItemsSortedAtOnceAreAsAddingOneByOne) {
  const std::vector<std::string> added = ManyNames(3000, 3);
  std::vector<std::string> expected;
  for (const auto& item : added) InsertOneByOne(expected, item);
  auto& list = Fill(0, true);
  const ui::SortedItems sorted = ui::SortForList(added, lang::Encoding::CodePage437);
  list.AddSorted(sorted);
  EXPECT_EQ(Items(list), expected);
}

// Long lists: the order of one sort by collation, equal items the latest first.
TEST_F(ListBoxTest, ALongListIsInCollationOrderLatestFirst) {
  const struct {
    int count;
    const char* list;
  } cases[] = {{29000, "lstSeven"}, {41000, "lstTen"}};
  for (const auto& c : cases) Add({.kind = ControlKind::ListBox, .name = c.list, .sorted = true});
  ui::Form& form = Load();
  for (const auto& [count, name] : cases) {
    const std::vector<std::string> added = ManyNames(count, 5);
    std::vector<std::string> expected(added.rbegin(), added.rend());
    std::stable_sort(expected.begin(), expected.end(),
                     [](const std::string& a, const std::string& b) { return lang::Collate(a, b) < 0; });
    auto& list = form.Get<ListBox>(name);
    list.AddSorted(ui::SortForList(added, lang::Encoding::CodePage437));
    EXPECT_EQ(Items(list), expected) << count << " items";
  }
}

TEST_F(ListBoxTest, SortedItemsJoinAListAsIfAddedOneByOne) {
  const std::vector<std::string> first = ManyNames(300, 11), then = ManyNames(300, 12);
  std::vector<std::string> expected;
  auto& list = Fill(0, true);
  for (const auto& item : first) {
    list.AddItem(item);
    InsertOneByOne(expected, item);
  }
  list.SetSelectedIndex(150);
  const std::string selected = list.Text();
  for (const auto& item : then) InsertOneByOne(expected, item);
  list.AddSorted(ui::SortForList(then, lang::Encoding::CodePage437));
  EXPECT_EQ(Items(list), expected);
  EXPECT_EQ(list.Text(), selected) << "the selection stays on its item";
}

TEST_F(ListBoxTest, ListsGivenTheSameSortedItemsAreEachTheirOwn) {
  Add({.kind = ControlKind::ListBox, .name = "lstOne", .sorted = true});
  Add({.kind = ControlKind::ListBox, .name = "lstTwo", .sorted = true});
  Add({.kind = ControlKind::ListBox, .name = "lstPlain"});
  ui::Form& form = Load();
  const ui::SortedItems sorted = ui::SortForList({"gamma", "Alpha", "beta"}, lang::Encoding::CodePage437);
  auto& one = form.Get<ListBox>("lstOne");
  auto& two = form.Get<ListBox>("lstTwo");
  auto& plain = form.Get<ListBox>("lstPlain");
  for (ListBox* list : {&one, &two, &plain}) list->AddSorted(sorted);
  one.AddItem("alpha");
  plain.AddItem("aardvark");
  EXPECT_EQ(Items(one), (std::vector<std::string>{"alpha", "Alpha", "beta", "gamma"}));
  EXPECT_EQ(Items(two), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
  // An unsorted list takes them in their sorted order and keeps adding at the end.
  EXPECT_EQ(Items(plain), (std::vector<std::string>{"Alpha", "beta", "gamma", "aardvark"}));
}

// A list of UTF-8 text sorts by characters: items sorted for it join it as one by one;
// items sorted as code page text are in no order of it and are refused.
TEST_F(ListBoxTest, UTF8ItemsSortedAtOnceAreAsAddingOneByOne) {
  rt.SetTextEncoding(lang::Encoding::Utf8);
  const std::vector<std::string> added = {"\xC3\xA9t\xC3\xA9", "Zebra", "\xC3\x89TAT", "apple", "\xE4\xB8\xAD",
                                          "Eta", "\xC3\xA9ta", "zebra", "Apple"};
  std::vector<std::string> expected;
  for (const auto& item : added) {
    const auto at = std::find_if(expected.begin(), expected.end(),
                                 [&](const std::string& old) { return lang::CollateUtf8(old, item) >= 0; });
    expected.insert(at, item);
  }
  auto& list = Fill(0, true);
  list.AddSorted(ui::SortForList(added, lang::Encoding::Utf8));
  EXPECT_EQ(Items(list), expected);
  std::optional<lang::ErrorCode> raised;
  try {
    list.AddSorted(ui::SortForList(added, lang::Encoding::CodePage437));
  } catch (const lang::Error& e) {
    raised = e.code();
  }
  EXPECT_EQ(raised, lang::ErrorCode::IllegalFunctionCall);
  EXPECT_EQ(Items(list), expected);
}

TEST_F(ListBoxTest, SelectionStaysOnItsItemWhenSortedItemsArrive) {
  auto& list = Fill(0, true);
  for (const char* item : {"delta", "beta"}) list.AddItem(item);
  list.SetSelectedIndex(1);
  ASSERT_EQ(list.Text(), "delta");
  for (const char* item : {"alpha", "epsilon", "charlie"}) list.AddItem(item);
  EXPECT_EQ(list.Text(), "delta");
  EXPECT_EQ(list.SelectedIndex(), 3);
}

TEST_F(ListBoxTest, AFullTopicIndexIsOrderedAndUsable) {
  constexpr int kCount = 40000;
  auto& list = Fill(0, true);
  std::vector<std::string> added;
  std::uint32_t seed = 99;
  for (int i = 0; i < kCount; ++i) {
    seed = seed * 1664525 + 1013904223;
    std::string name = "Topic " + std::to_string(seed % 50000);
    if (seed & 0x100) name[0] = 't';
    added.push_back(name);
    list.AddItem(name);
    if (i == kCount / 2) {
      EXPECT_EQ(list.ListCount(), i + 1);
    }
  }
  ASSERT_EQ(list.ListCount(), kCount);
  std::vector<std::string> listed = Items(list);
  for (int i = 1; i < kCount; ++i) {
    ASSERT_LE(lang::Collate(listed[i - 1], listed[i]), 0) << "at " << i;
  }
  std::sort(listed.begin(), listed.end());
  std::sort(added.begin(), added.end());
  EXPECT_EQ(listed, added);

  vt.Key(End).Checkpoint([&] {
    EXPECT_EQ(list.SelectedIndex(), kCount - 1);
    const std::string& last = list.List(kCount - 1);
    EXPECT_EQ(RowText(kRows - 1, last.size()), last);
  });
  Run();
}

TEST_F(ListBoxTest, SelectedIndexAndTextFollowTheRules) {
  auto& list = Fill(3);
  EXPECT_EQ(list.SelectedIndex(), -1);
  EXPECT_EQ(list.Text(), "");
  list.SetSelectedIndex(2);
  EXPECT_EQ(list.Text(), "item02");
  list.SetSelectedIndex(2);
  list.SetSelectedIndex(-1);
  EXPECT_EQ(list.Text(), "");
  EXPECT_EQ(events, (std::vector<std::string>{"lstItems_Click", "lstItems_Click"}));

  for (int bad : {-2, 3, 100}) {
    EXPECT_EQ(ErrorOf([&] { list.SetSelectedIndex(bad); }), lang::ErrorCode::InvalidPropertyValue)
        << bad;
  }
  EXPECT_EQ(list.SelectedIndex(), -1);
  for (int bad : {-1, 3}) {
    EXPECT_EQ(ErrorOf([&] { list.List(bad); }), lang::ErrorCode::SubscriptOutOfRange) << bad;
  }
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndTheViewFollows) {
  auto& list = Fill(20);
  struct Step {
    int key, selected, topItem;
  };
  // A page is one row less than the view, so that one item stays in sight.
  const std::vector<Step> steps = {
      {Up, 0, 0},    {Down, 1, 0},   {PageDown, 6, 1},   {PageDown, 11, 6}, {PageUp, 6, 6},
      {End, 19, 14}, {Down, 19, 14}, {PageDown, 19, 14}, {Home, 0, 0},      {PageUp, 0, 0},
  };
  for (const Step& s : steps) {
    vt.Key(s.key).Checkpoint([&, s] {
      EXPECT_EQ(list.SelectedIndex(), s.selected) << "key " << s.key;
      EXPECT_EQ(RowText(0), Numbered(s.topItem)) << "key " << s.key;
      EXPECT_EQ(RowText(s.selected - s.topItem), Numbered(s.selected)) << "key " << s.key;
    });
  }
  Run();
}

// Items made when the list asks for them: how many there are now, each text as it is
// drawn or read, and the starts that typing compares with; what was asked is counted.
class CountingItems : public ui::ListItems {
 public:
  int Count() const override { return count; }
  std::string Item(int i) const override {
    ++made;
    return Numbered(i) + " made";
  }
  std::string ItemStart(int i, std::size_t) const override {
    ++started;
    return Numbered(i);
  }
  int count = 0;
  mutable int made = 0, started = 0;
};

TEST_F(ListBoxTest, ItemsFromASourceAreMadeOnlyWhenShownOrRead) {
  auto& list = Fill(0);
  CountingItems items;
  items.count = 1000;
  list.SetSource(&items);
  list.SetSelectedIndex(0);
  vt.Checkpoint([&] {
    EXPECT_EQ(list.ListCount(), 1000);
    EXPECT_EQ(RowText(0, 11), "item00 made");
    EXPECT_EQ(RowText(5, 11), "item05 made");
    EXPECT_LE(items.made, 2 * kRows) << "only the rows in view";
    EXPECT_EQ(list.List(999), "item999 made");
    EXPECT_EQ(list.Text(), "item00 made");
    items.made = 0;
    items.count = 2000;  // the source grows while the list shows it
  });
  vt.Key(End).Checkpoint([&] {
    EXPECT_EQ(list.SelectedIndex(), 1999);
    EXPECT_EQ(RowText(kRows - 1, 13), "item1999 made");
    EXPECT_LE(items.made, 2 * kRows + 1);
    items.made = 0;
  });
  vt.Char('i').Char('t').Char('e').Char('m').Char('1').Char('5').Checkpoint([&] {
    EXPECT_EQ(list.SelectedIndex(), 15) << "typing goes by the items' starts";
    EXPECT_GT(items.started, 0);
    EXPECT_LE(items.made, 2 * kRows + 1) << "no item made to be typed over";
  });
  Run();
  list.SetSource(nullptr);
  EXPECT_EQ(list.ListCount(), 0) << "the list's own items again";
}

TEST_F(ListBoxTest, ASortedListTakesNoSource) {
  auto& list = Fill(2, true);
  CountingItems items;
  EXPECT_THROW(list.SetSource(&items), lang::Error);
}

TEST_F(ListBoxTest, TypedCharactersAddUpWithinASecond) {
  auto& list = Fill(0);
  for (const char* item : {"Apple", "banana", "Berry", "cherry", "blue", "Export Screen", "Export Server"})
    list.AddItem(item);
  struct Step {
    const char* what;
    std::uint64_t pause;  // ms before the key
    int key;              // a character, or Backspace
    int selected;
  };
  const int kBack = term::key::Backspace;
  const std::vector<Step> steps = {
      {"the first item that starts with b", 0, 'b', 1},
      {"be", 300, 'e', 2},
      {"Backspace takes the e back", 300, kBack, 1},
      {"bl", 900, 'l', 4},
      {"blx: none, the selection stays", 100, 'x', 4},
      {"bl again", 100, kBack, 4},
      {"after a pause a new start: A, case aside", 1500, 'A', 0},
      {"e", 1500, 'e', 5},
      {"x", 10, 'x', 5},
      {"p", 10, 'p', 5},
      {"o", 10, 'o', 5},
      {"r", 10, 'r', 5},
      {"t", 10, 't', 5},
      {"a blank, inside what is typed", 10, ' ', 5},
      {"S", 10, 'S', 5},
      {"e: Export Se, the next item", 10, 'e', 6},
      {"r", 10, 'r', 6},
      {"v", 10, 'v', 6},
      {"Backspace after a pause: nothing left to take back", 1500, kBack, 6},
      {"a blank alone starts nothing", 1500, ' ', 6},
      {"c", 100, 'c', 3},
  };
  for (const Step& s : steps) {
    vt.Pause(s.pause);
    if (s.key == kBack) vt.Key(kBack); else vt.Char(s.key);
    vt.Checkpoint([&, s] { EXPECT_EQ(list.SelectedIndex(), s.selected) << s.what; });
  }
  // A key that moves the selection ends what was typed: the next character starts anew.
  vt.Pause(10).Char('h').Key(Down).Char('e').Checkpoint([&] {
    EXPECT_EQ(list.SelectedIndex(), 5) << "e after Down: Export Screen, not che";
  });
  Run();
}

// The first item in the list's order that starts with what was typed, whatever its
// letter case, found in a sorted list by halving: the same as looking at every item, in
// the plain order and in a locale's.
class SortedTypeAheadTest : public ListBoxTest {
 protected:
  void SetUp() override { saved_ = std::setlocale(LC_COLLATE, nullptr); }
  void TearDown() override {
    std::setlocale(LC_COLLATE, saved_.c_str());
    lang::LoadCollation();
  }
  void Check() {
    ListBox& list = Fill(0, true);
    std::uint32_t seed = 5;
    const auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
    // Letters of both cases, u with and without its umlaut (0x81, 0x9A), blanks.
    const std::string letters = "aAbBuU\x81\x9A ";
    for (int i = 0; i < 3000; ++i) {
      std::string item;
      for (std::uint32_t k = 0, n = 1 + next() % 5; k < n; ++k) item += letters[next() % letters.size()];
      list.AddItem(item);
    }
    const auto all = Items(list);
    std::uint64_t time = 0;
    int found = 0;
    for (int round = 0; round < 300; ++round) {
      std::string prefix;
      for (std::uint32_t k = 0, n = 1 + next() % 4; k < n; ++k) prefix += letters[next() % (letters.size() - 1)];
      list.SetSelectedIndex(-1);
      time += 5000;  // after a pause: a fresh start
      for (const char c : prefix) list.HandleKey(term::KeyEvent{0, static_cast<unsigned char>(c), 0, time += 10});
      const auto starts = [&prefix](const std::string& item) {
        return item.size() >= prefix.size() &&
               lang::UpperCase(item.substr(0, prefix.size())) == lang::UpperCase(prefix);
      };
      // A prefix that no item starts with leaves the selection where a shorter one put it.
      const auto first = std::find_if(all.begin(), all.end(), starts);
      if (first == all.end()) continue;
      ++found;
      EXPECT_EQ(list.SelectedIndex(), first - all.begin()) << "'" << prefix << "'";
    }
    EXPECT_GT(found, 200);
  }

 private:
  std::string saved_;
};

TEST_F(SortedTypeAheadTest, PlainOrder) {
  ASSERT_NE(std::setlocale(LC_COLLATE, "C"), nullptr);
  lang::LoadCollation();
  Check();
}

TEST_F(SortedTypeAheadTest, ALocalesOrder) {
  ASSERT_TRUE(support::CompiledLocale::Ready());
  ASSERT_NE(std::setlocale(LC_COLLATE, support::CompiledLocale::kName), nullptr);
  lang::LoadCollation();
  Check();
}

// A UTF-8 list is sorted by characters, an order the code page's halving cannot follow:
// the item is found by looking at each in turn.
TEST_F(SortedTypeAheadTest, AUtf8ListInALocalesOrder) {
  ASSERT_TRUE(support::CompiledLocale::Ready());
  ASSERT_NE(std::setlocale(LC_COLLATE, support::CompiledLocale::kName), nullptr);
  lang::LoadCollation();
  ui::Runtime::Current().SetTextEncoding(lang::Encoding::Utf8);
  ListBox& list = Fill(0, true);
  for (const char* item : {"Zebra", "Bach", "\xC3\x84rger", "Apfel", "\xC3\xA9" "clair", "Eiche"}) list.AddItem(item);
  ASSERT_EQ(Items(list), (std::vector<std::string>{"Apfel", "\xC3\x84rger", "Bach", "\xC3\xA9" "clair", "Eiche", "Zebra"}));
  list.HandleKey(term::KeyEvent{0, 'b', 0, 5000});
  EXPECT_EQ(list.SelectedIndex(), 2);
  list.HandleKey(term::KeyEvent{0, 'z', 0, 10000});
  EXPECT_EQ(list.SelectedIndex(), 5);
  ui::Runtime::Current().SetTextEncoding(lang::Encoding::CodePage437);
}

TEST_F(ListBoxTest, MouseSelectsAndDoubleClickFiresOnceOnTheSameItem) {
  auto& list = Fill(4);
  const screen::Point third = At(kList, 5, 3), second = At(kList, 5, 2), below = At(kList, 5, 6);
  vt.Click(third.x, third.y).Checkpoint([&] {
    EXPECT_EQ(list.SelectedIndex(), 2);
    EXPECT_EQ(events, std::vector<std::string>{"lstItems_Click"});
    events.clear();
  });
  // Two single clicks far apart in time are no double click.
  vt.Click(second.x, second.y).Click(second.x, second.y).Checkpoint([&] {
    EXPECT_EQ(list.SelectedIndex(), 1);
    EXPECT_EQ(events, std::vector<std::string>{"lstItems_Click"});
    events.clear();
  });
  vt.DoubleClick(third.x, third.y).Checkpoint([&] {
    EXPECT_EQ(list.SelectedIndex(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"lstItems_Click", "lstItems_DoubleClick"}));
    events.clear();
  });
  // Below the last item there is nothing to choose.
  vt.DoubleClick(below.x, below.y).Checkpoint([&] {
    EXPECT_EQ(list.SelectedIndex(), 2);
    EXPECT_TRUE(events.empty());
  });
  Run();
}

TEST_F(ListBoxTest, DraggingMovesTheSelectionWithThePointer) {
  auto& list = Fill(20);
  const screen::Point first = At(kList, 4, 1), fourth = At(kList, 4, 4);
  vt.Drag(first.x, first.y, fourth.x, fourth.y).Checkpoint([&] {
    EXPECT_EQ(list.SelectedIndex(), 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "lstItems_DoubleClick"), 0);
  });
  Run();
}

TEST_F(ListBoxTest, TheScrollBarAppearsWhenItemsDoNotFitAndScrollsTheView) {
  auto& list = Fill(kRows);
  const screen::Point up = At(kList, kList.width - 1, 1);
  const screen::Point down = At(kList, kList.width - 1, kRows);
  const screen::Point track = At(kList, kList.width - 1, kRows - 1);
  vt.Checkpoint([&] {
    EXPECT_EQ(Cell(up).ch, screen::glyph::kVertical) << "all items fit: a plain frame";
    for (int i = kRows; i < 20; ++i) list.AddItem(Numbered(i));
  });
  struct Step {
    screen::Point at;
    int topItem;
  };
  // Arrows scroll by one item, the track by a page.
  const std::vector<Step> steps = {{down, 1}, {down, 2}, {up, 1}, {track, 1 + kRows}, {up, kRows}};
  for (const Step& s : steps) {
    vt.Click(s.at.x, s.at.y).Checkpoint([&, s] {
      EXPECT_EQ(Cell(up).ch, screen::glyph::kUpArrow);
      EXPECT_EQ(Cell(down).ch, screen::glyph::kDownArrow);
      EXPECT_EQ(RowText(0), Numbered(s.topItem));
    });
  }
  // The thumb dragged to the end of the track shows the last page.
  vt.Checkpoint([&] { list.SetSelectedIndex(0); });
  const screen::Point thumb = At(kList, kList.width - 1, 2);
  vt.Drag(thumb.x, thumb.y, down.x, down.y - 1).Checkpoint([&] {
    EXPECT_EQ(RowText(0), Numbered(20 - kRows));
    EXPECT_EQ(list.SelectedIndex(), 0) << "scrolling leaves the selection alone";
  });
  vt.Wheel(up.x - 5, up.y + 2, true).Checkpoint([&] { EXPECT_EQ(RowText(0), Numbered(11)); });
  Run();
}

TEST_F(ListBoxTest, TheSelectionIsDrawnInTheMenuSelectionColoursAndMarkedWhenFocused) {
  rt.SetAppearance(ui::Setting::MenuSelectedBackColor, 3);
  rt.SetAppearance(ui::Setting::MenuSelectedForeColor, 14);
  Add({.kind = ControlKind::Button,
       .name = "cmdOther",
       .left = 30,
       .top = 1,
       .width = 10,
       .height = 3,
       .caption = "Other",
       .tabIndex = 1,
       .tabStop = true});
  auto& list = Fill(3);
  list.SetSelectedIndex(1);
  const auto check = [&](bool focused) {
    const screen::Point mark = At(kList, 1, 2), text = At(kList, 2, 2), plain = At(kList, 2, 1);
    EXPECT_EQ(Cell(text).attr, screen::MakeAttr(14, 3));
    EXPECT_EQ(Cell(plain).attr, screen::MakeAttr(kList.foreColor, kList.backColor));
    EXPECT_EQ(Cell(mark).ch, focused ? screen::glyph::kRightTriangle : ' ');
  };
  vt.Checkpoint([&] { check(true); });
  vt.Key(term::key::Tab).Checkpoint([&] { check(false); });
  Run();
}

// Focus must show without colour (a monochrome terminal), also while nothing is selected:
// the mark then stands on the first item in view, and the keys start from there.
TEST_F(ListBoxTest, AFocusedListWithoutASelectionMarksTheFirstItemInView) {
  Add({.kind = ControlKind::Button,
       .name = "cmdOther",
       .left = 30,
       .top = 1,
       .width = 10,
       .height = 3,
       .caption = "Other",
       .tabIndex = 1,
       .tabStop = true});
  auto& list = Fill(0);
  const auto markAt = [&](int row) { return Cell(At(kList, 1, 1 + row)).ch; };
  const auto check = [&](const char* what, int markedRow) {
    SCOPED_TRACE(what);
    for (int row = 0; row < kRows; ++row) {
      EXPECT_EQ(markAt(row), row == markedRow ? screen::glyph::kRightTriangle : ' ') << row;
    }
  };
  vt.Checkpoint([&] { check("an empty list", 0); });
  vt.Checkpoint([&] {
    for (int i = 0; i < 20; ++i) list.AddItem(Numbered(i));
  });
  vt.Checkpoint([&] {
    check("items, none selected", 0);
    EXPECT_EQ(Cell(At(kList, 2, 1)).attr, screen::MakeAttr(kList.foreColor, kList.backColor))
        << "the mark is no selection";
  });
  const screen::Point inside = At(kList, 5, 2);
  vt.Wheel(inside.x, inside.y, false).Checkpoint([&] {
    EXPECT_EQ(RowText(0), Numbered(3));
    check("scrolled, none selected", 0);
  });
  vt.Key(Down).Checkpoint([&] {
    EXPECT_EQ(list.SelectedIndex(), 3) << "the marked item";
    EXPECT_EQ(RowText(0), Numbered(3));
  });
  vt.Checkpoint([&] { list.SetSelectedIndex(-1); }).Key(PageDown).Checkpoint([&] {
    EXPECT_EQ(list.SelectedIndex(), 3 + kRows - 1) << "a page on from the marked item";
  });
  vt.Checkpoint([&] { list.SetSelectedIndex(-1); }).Key(term::key::Tab).Checkpoint([&] {
    check("without the focus", -1);
  });
  Run();
}

}  // namespace
}  // namespace qx::test
