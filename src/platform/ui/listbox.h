#pragma once
// List of texts with one selected item, a vertical scroll bar when the items do not fit,
// selection by keys and mouse, DoubleClick on an item. Sorted lists insert by collation.
#include <vector>

#include "platform/ui/control.h"

namespace qx::ui {

class ListBox : public Control {
 public:
  ListBox(Form& form, const ControlSpec& spec);
  void AddItem(std::string item);
  int ListCount() const { return static_cast<int>(items_.size()); }
  const std::string& List(int i) const;  // SubscriptOutOfRange outside 0..count-1
  // -1 when nothing is selected; InvalidPropertyValue outside -1..count-1.
  int SelectedIndex() const { return selected_; }
  void SetSelectedIndex(int i);
  // The selected item, "" when none.
  std::string Text() const override;
  bool Sorted() const { return sorted_; }

  void Draw(screen::Canvas& canvas) override;
  bool HandleKey(const term::KeyEvent& key) override;
  void HandleMouse(const term::MouseEvent& event, screen::Point local) override;

 private:
  std::vector<std::string> items_;
  bool sorted_;
  int selected_ = -1;
  int top_ = 0;  // first visible item
  // what the scroll bar drag needs is the implementation's
};

}  // namespace qx::ui
