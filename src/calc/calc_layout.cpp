/*
 * Describes the calculator window as plain data. The readout, the keypad, the focus holder and the
 * Hide button are written out by hand, while the category buttons, panels and conversion buttons
 * are generated from Categories(). Small helpers fill in what controls of one kind share, and
 * Build appends every result to a single control list. CalcHandlers binds its handlers to the
 * names used here, so a control renamed in one place must be renamed in the other.
 */
#include "calc/calc_layout.h"

#include "calc/conversion_table.h"

namespace qx::calc {
namespace {

using ui::Alignment;
using ui::ControlKind;
using ui::ControlLayout;

// An index of -1 is given to a key that stands alone; keys sharing a name are told apart by their
// index, which the click handler receives.
ControlLayout Key(std::string_view name, int index, int left, int top, int width,
                std::string_view caption, int tabIndex) {
  return {.kind = ControlKind::Button, .name = name, .index = index, .left = left, .top = top,
          .width = width, .height = 3, .caption = caption, .tabIndex = tabIndex};
}

// Takes loose values so that a button without an entry in the conversion table can be made too. At
// left 30 and 13 wide, a button ends before column 43, clear of the panels at 46.
ControlLayout CategoryButton(std::string_view name, int index, int left, int top,
                             std::string_view caption, int tabIndex, bool visible) {
  return {.kind = ControlKind::Button, .name = name, .index = index, .left = left, .top = top,
          .width = 13, .height = 3, .caption = caption, .visible = visible,
          .tabIndex = tabIndex, .tabStop = true};
}

// The categories' buttons stand in one column; their panels all fill the same place.
ControlLayout CategoryButton(const Category& category) {
  return CategoryButton(category.button, category.element, 30, category.top, category.caption,
                        category.tab_index, true);
}

// Every panel covers columns 46 to 70, so two visible ones would overlap; the table's
// panel_visible decides what shows at load.
ControlLayout Panel(const Category& category) {
  return {.kind = ControlKind::PictureBox, .name = category.panel, .left = 46, .top = 1,
          .width = 25, .height = 20, .visible = category.panel_visible,
          .tabIndex = category.panel_tab_index, .tabStop = true, .border = true};
}

ControlLayout ConversionButton(const Category& category, const Conversion& conversion) {
  return {.kind = ControlKind::Button, .name = conversion.button, .index = conversion.element,
          .left = conversion.left, .top = conversion.top, .width = category.button_width,
          .height = 3, .caption = conversion.caption, .tabIndex = conversion.tab_index,
          .tabStop = true, .container = category.panel};
}

ui::FormLayout Build() {
  ui::FormLayout form{.name = "frmCalc", .caption = "Calculator", .tag = "Calculator",
                    .left = 2, .top = 2, .width = 75, .height = 23, .controls = {}};
  auto& c = form.controls;

  c.push_back({.kind = ControlKind::Label, .name = "lblReadout", .left = 1, .top = 0,
               .width = 27, .height = 3, .caption = "0", .tabIndex = 21,
               .alignment = Alignment::Right, .border = true});
  // Digit n has index n, which the click handler takes as the digit, and tab index 10 + n. Columns
  // start at 1, 6 and 11; the 0 key spans the first two.
  c.push_back(Key("cmdNumber", 0, 1, 12, 10, "0", 10));
  c.push_back(Key("cmdNumber", 1, 1, 9, 5, "1", 11));
  c.push_back(Key("cmdNumber", 2, 6, 9, 5, "2", 12));
  c.push_back(Key("cmdNumber", 3, 11, 9, 5, "3", 13));
  c.push_back(Key("cmdNumber", 4, 1, 6, 5, "4", 14));
  c.push_back(Key("cmdNumber", 5, 6, 6, 5, "5", 15));
  c.push_back(Key("cmdNumber", 6, 11, 6, 5, "6", 16));
  c.push_back(Key("cmdNumber", 7, 1, 3, 5, "7", 17));
  c.push_back(Key("cmdNumber", 8, 6, 3, 5, "8", 18));
  c.push_back(Key("cmdNumber", 9, 11, 3, 5, "9", 19));
  c.push_back(Key("cmdDecimal", -1, 11, 12, 5, ".", 9));
  c.push_back(Key("cmdCancel", -1, 18, 3, 5, "&C", 2));
  c.push_back(Key("cmdCancelEntry", -1, 23, 3, 5, "C&E", 3));
  // Indexes 0 to 4 mean + - * / and =. pctKeyTrap_KeyPress passes the same numbers for typed keys,
  // so renumber both together.
  c.push_back(Key("cmdOperator", 0, 18, 6, 5, "+", 4));
  c.push_back(Key("cmdOperator", 1, 23, 6, 5, "-", 5));
  c.push_back(Key("cmdOperator", 2, 18, 9, 5, "*", 6));
  c.push_back(Key("cmdOperator", 3, 23, 9, 5, "/", 7));
  c.push_back(Key("cmdOperator", 4, 18, 12, 5, "=", 0));
  c.push_back(Key("cmdPercent", -1, 23, 12, 5, "%", 8));
  // Holds the keyboard focus; placed below the client area so that it is never seen.
  c.push_back({.kind = ControlKind::PictureBox, .name = "pctKeyTrap", .left = 2, .top = 22,
               .width = 23, .height = 2, .tabIndex = 20, .tabStop = true, .border = true});
  c.push_back({.kind = ControlKind::Button, .name = "cmdCancelCalc", .left = 8, .top = 15,
               .width = 13, .height = 3, .caption = "&Hide", .tabIndex = 1, .tabStop = true});
  // A category of its own without a panel: hidden, and nothing shows it.
  c.push_back(CategoryButton("ConversionTemper", 7, 17, 18, "&Temperature", 29, false));
  for (const Category& category : Categories()) c.push_back(CategoryButton(category));
  for (const Category& category : Categories()) c.push_back(Panel(category));
  for (const Category& category : Categories()) {
    for (const Conversion& conversion : category.conversions) {
      c.push_back(ConversionButton(category, conversion));
    }
  }
  return form;
}

}  // namespace

const ui::FormLayout& CalcLayout() {
  // Built on the first call; static storage keeps the returned reference valid for the runtime.
  static const ui::FormLayout layout = Build();
  return layout;
}

}  // namespace qx::calc
