#pragma once
// The unit conversions as one table: seven categories, each a button and a panel of
// conversion buttons, and for every button what it shows, where it stands and what it
// does. The window's layout makes these buttons from it and its handler table binds them
// from it, so that each name is written once.
#include <span>
#include <string_view>

namespace qx::calc {

enum class Operation { Multiply, Divide };

// A conversion button: a one-member control array inside its category's panel. It
// multiplies or divides the readout's value by one factor (no offsets).
struct Conversion {
  std::string_view button;
  int element;
  std::string_view caption;
  Operation operation;
  double factor;
  int left, top, tab_index;  // inside the panel's border
};

// A category button, a one-member control array in the column of category buttons, and
// the panel it shows. All panels fill the same place; one is visible at a time.
struct Category {
  std::string_view button;
  int element;
  std::string_view caption;
  int top, tab_index;
  std::string_view panel;
  int panel_tab_index;
  bool panel_visible;  // when the window opens
  int button_width;    // of its conversion buttons
  std::span<const Conversion> conversions;  // in creation order
};

std::span<const Category> Categories();

}  // namespace qx::calc
