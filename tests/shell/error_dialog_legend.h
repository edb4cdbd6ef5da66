#pragma once
// The colour keys of the error dialog's golden screens. These tests set no appearance, so
// the platform's own applies: a shaded desktop and titles on black.
#include <utility>

#include "platform/screen/cell.h"

namespace qx::test {

inline constexpr std::pair<char, screen::Attr> kErrorDialogLegend[] = {
    {'.', screen::MakeAttr(7, 0)},   // the desktop
    {':', screen::MakeAttr(8, 0)},   // the shadow
    {'w', screen::MakeAttr(0, 7)},   // the form, its frame, the button's dark edges
    {'H', screen::MakeAttr(15, 7)},  // the button's light edges, the access key
    {'r', screen::MakeAttr(4, 7)},   // the message
    {'T', screen::MakeAttr(15, 0)},  // the title of the form with the focus
};

}  // namespace qx::test
