// The windows as the user sees them on an 80 by 25 screen, compared whole with golden
// screens, glyph for glyph and, by the keys of kColours, colour for colour. Positions
// follow the layout tables and the centring of the Load handlers: the help window at 1,2
// (77 by 20) with its text area below the three rows of buttons, the help utility dialog
// at 12,3 (55 by 18), the calculator at 2,1 (75 by 23).
#include <string_view>
#include <utility>

#include "app/help_app_fixture.h"
#include "support/golden_screen.h"

namespace qx::test {
namespace {

using screen::MakeAttr;

// Each character used in the colour pictures below stands for one foreground and background pair,
// the foreground given first: 'w' is 0 on 7, and 'i' is its reverse, 7 on 0. A cell's colour is
// compared whether or not its glyph is visible, so blanks need a key too. Keys and pairs are both
// unique here, so a picture can be read either way. A screen that shows a new pair needs an entry
// here before it can be drawn.
constexpr std::pair<char, screen::Attr> kColours[] = {
    {'.', MakeAttr(0, 0)},   // the desktop: the virtual terminal has no caller's screen
    {':', MakeAttr(8, 0)},   // shadows
    {'w', MakeAttr(0, 7)},   // windows, frames, captions, the dark edges of buttons
    {'H', MakeAttr(15, 7)},  // the light edges of buttons, access keys, the selected link
    {'d', MakeAttr(8, 7)},   // the captions of disabled buttons
    {'t', MakeAttr(1, 7)},   // the help text
    {'T', MakeAttr(15, 5)},  // the title of the window with the focus
    {'i', MakeAttr(7, 0)},   // the selected list item
};

// Contents with its first link, Printing, selected by Tab: the name alone in the link
// colour, the marks in the text colour. Back and History are disabled with one topic in
// the history.
constexpr std::string_view kHelpWindow[] = {
    "                                                                                ",
    "                                                                                ",
    " ┌───────────────────────────── Help: Contents ──────────────────────────────┐  ",
    " │  ┌──────────┐   ┌──────────┐   ┌──────────┐   ┌──────────┐   ┌──────────┐ ↑  ",
    " │  │ Contents │   │  Index   │   │   Back   │   │ History  │   │  Cancel  │ █  ",
    " │  └──────────┘   └──────────┘   └──────────┘   └──────────┘   └──────────┘ ░  ",
    " │Welcome to the help viewer.                                                ░  ",
    " │                                                                           ░  ",
    " │Read about ◄Printing► and ◄Keys►, or ◄Fonts►.                              ░  ",
    " │                                                                           ░  ",
    " │                                                                           ░  ",
    " │                                                                           ░  ",
    " │                                                                           ░  ",
    " │                                                                           ░  ",
    " │                                                                           ░  ",
    " │                                                                           ░  ",
    " │                                                                           ░  ",
    " │                                                                           ░  ",
    " │                                                                           ░  ",
    " │                                                                           ░  ",
    " │                                                                           ↓  ",
    " └───────────────────────────────────────────────────────────────────────────┘  ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
};
// Cell for cell the partner of kHelpWindow. A button looks raised because its top and left edges
// are 'H' while its right and bottom edges stay 'w'. A single 'H' inside a caption is the access
// key: column 7 is the "o" of Contents, column 22 the "I" of Index. The disabled captions are 'd'
// and show no access key. In the link row the mark at column 13 stays 't' and the name fills
// columns 14 to 21. The shadow falls two columns right and one row down, so it starts at row 3 on
// the right and at column 3 below.
constexpr std::string_view kHelpWindowColours[] = {
    "................................................................................",
    "................................................................................",
    ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwTTTTTTTTTTTTTTTTwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww..",
    ".wwwHHHHHHHHHHHwwwwHHHHHHHHHHHwwwwHHHHHHHHHHHwwwwHHHHHHHHHHHwwwwHHHHHHHHHHHwww::",
    ".wwwHwwHwwwwwwwwwwwHwwHwwwwwwwwwwwHwwwddddwwwwwwwHwddddddddwwwwwHwwHwwwwwwwwww::",
    ".wwwHwwwwwwwwwwwwwwHwwwwwwwwwwwwwwHwwwwwwwwwwwwwwHwwwwwwwwwwwwwwHwwwwwwwwwwwww::",
    ".wtttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttw::",
    ".wtttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttw::",
    ".wttttttttttttHHHHHHHHtttttttttttttttttttttttttttttttttttttttttttttttttttttttw::",
    ".wtttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttw::",
    ".wtttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttw::",
    ".wtttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttw::",
    ".wtttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttw::",
    ".wtttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttw::",
    ".wtttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttw::",
    ".wtttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttw::",
    ".wtttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttw::",
    ".wtttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttw::",
    ".wtttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttw::",
    ".wtttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttw::",
    ".wtttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttw::",
    ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::",
    "...:::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::",
    "................................................................................",
    "................................................................................",
};

// The Index dialog over the help window: the topics sorted, the first selected and
// marked, OK the default button. The help window's title loses the focus colours.
constexpr std::string_view kIndexDialog[] = {
    "                                                                                ",
    "                                                                                ",
    " ┌───────────────────────────── Help: Contents ──────────────────────────────┐  ",
    " │  ┌───────┌[■]──────────────────── Index ───────────────────────┐────────┐ ↑  ",
    " │  │ Conten│                                                     │Cancel  │ █  ",
    " │  └───────│ Select topic to display:                            │────────┘ ░  ",
    " │Welcome to│ ┌───────────────────────────────────┐  ╔══════════╗ │          ░  ",
    " │          │ │►Contents                          │  ║    OK    ║ │          ░  ",
    " │Read about│ │ Keys                              │  ╚══════════╝ │          ░  ",
    " │          │ │ Printing                          │  ┌──────────┐ │          ░  ",
    " │          │ │                                   │  │  Cancel  │ │          ░  ",
    " │          │ │                                   │  └──────────┘ │          ░  ",
    " │          │ │                                   │               │          ░  ",
    " │          │ │                                   │               │          ░  ",
    " │          │ │                                   │               │          ░  ",
    " │          │ │                                   │               │          ░  ",
    " │          │ │                                   │               │          ░  ",
    " │          │ │                                   │               │          ░  ",
    " │          │ │                                   │               │          ░  ",
    " │          │ └───────────────────────────────────┘               │          ░  ",
    " │          └─────────────────────────────────────────────────────┘          ↓  ",
    " └───────────────────────────────────────────────────────────────────────────┘  ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
};
// A shadow changes the colour of a cell but keeps its glyph. In row 4 the dialog's shadow covers
// columns 67 and 68, where the glyph picture still shows the "Ca" of Cancel, so that button's
// access key loses its 'H' there. In row 21 the shadow crosses the help window's bottom frame in
// the same way, from column 14 to 68. The selected item's bar fills the inside of the list from
// column 15, mark and trailing blanks included. OK and Cancel share the same edge colours; only
// the double frame in the glyphs tells the default button apart.
constexpr std::string_view kIndexDialogColours[] = {
    "................................................................................",
    "................................................................................",
    ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww..",
    ".wwwHHHHHHHHwwwwwwwwwwwwwwwwwwwwwwwwTTTTTTTwwwwwwwwwwwwwwwwwwwwwwwwHHHHHHHHwww::",
    ".wwwHwwHwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::wwwwwwwww::",
    ".wwwHwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::wwwwwwwww::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwHHHHHHHHHHHwww::ttttttttw::",
    ".wttttttttttwwwiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiwwwHwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwHwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwHHHHHHHHHHHwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwHwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwHwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::ttttttttw::",
    ".wwwwwwwwwwwww:::::::::::::::::::::::::::::::::::::::::::::::::::::::wwwwwwwww::",
    "...:::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::",
    "................................................................................",
    "................................................................................",
};

// The History dialog after Contents, Printing and Contents: newest first, the topic
// before the current one selected; Back and History enabled beneath.
constexpr std::string_view kHistoryDialog[] = {
    "                                                                                ",
    "                                                                                ",
    " ┌───────────────────────────── Help: Contents ──────────────────────────────┐  ",
    " │  ┌───────┌[■]─────────────────── History ──────────────────────┐────────┐ ↑  ",
    " │  │ Conten│                                                     │Cancel  │ █  ",
    " │  └───────│ Select topic to display:                            │────────┘ ░  ",
    " │Welcome to│ ┌───────────────────────────────────┐  ╔══════════╗ │          ░  ",
    " │          │ │ Contents                          │  ║    OK    ║ │          ░  ",
    " │Read about│ │►Printing                          │  ╚══════════╝ │          ░  ",
    " │          │ │ Contents                          │  ┌──────────┐ │          ░  ",
    " │          │ │                                   │  │  Cancel  │ │          ░  ",
    " │          │ │                                   │  └──────────┘ │          ░  ",
    " │          │ │                                   │               │          ░  ",
    " │          │ │                                   │               │          ░  ",
    " │          │ │                                   │               │          ░  ",
    " │          │ │                                   │               │          ░  ",
    " │          │ │                                   │               │          ░  ",
    " │          │ │                                   │               │          ░  ",
    " │          │ │                                   │               │          ░  ",
    " │          │ └───────────────────────────────────┘               │          ░  ",
    " │          └─────────────────────────────────────────────────────┘          ↓  ",
    " └───────────────────────────────────────────────────────────────────────────┘  ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
};
// This differs from the Index colours in two places: the title with its two blanks is 9 cells
// instead of 7, and the bar is in row 8 instead of row 7, since Printing is the second entry.
// Back, at columns 34 to 45, and History, at 49 to 60, lie wholly under the dialog, which covers
// columns 12 to 66, so this picture holds no cell of either.
constexpr std::string_view kHistoryDialogColours[] = {
    "................................................................................",
    "................................................................................",
    ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww..",
    ".wwwHHHHHHHHwwwwwwwwwwwwwwwwwwwwwwwTTTTTTTTTwwwwwwwwwwwwwwwwwwwwwwwHHHHHHHHwww::",
    ".wwwHwwHwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::wwwwwwwww::",
    ".wwwHwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::wwwwwwwww::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwHHHHHHHHHHHwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwHwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiwwwHwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwHHHHHHHHHHHwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwHwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwHwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::ttttttttw::",
    ".wttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::ttttttttw::",
    ".wwwwwwwwwwwww:::::::::::::::::::::::::::::::::::::::::::::::::::::::wwwwwwwww::",
    "...:::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::",
    "................................................................................",
    "................................................................................",
};

// A link to a topic the file lacks: the message box over the help window, the link still
// selected.
constexpr std::string_view kMessageBox[] = {
    "                                                                                ",
    "                                                                                ",
    " ┌───────────────────────────── Help: Contents ──────────────────────────────┐  ",
    " │  ┌──────────┐   ┌──────────┐   ┌──────────┐   ┌──────────┐   ┌──────────┐ ↑  ",
    " │  │ Contents │   │  Index   │   │   Back   │   │ History  │   │  Cancel  │ █  ",
    " │  └──────────┘   └──────────┘   └──────────┘   └──────────┘   └──────────┘ ░  ",
    " │Welcome to the help viewer.                                                ░  ",
    " │                                                                           ░  ",
    " │Read about ◄Printing┌───────────── Help ──────────────┐                    ░  ",
    " │                    │                                 │                    ░  ",
    " │                    │  Help topic 'Fonts' not found.  │                    ░  ",
    " │                    │                                 │                    ░  ",
    " │                    │           ╔════════╗            │                    ░  ",
    " │                    │           ║   OK   ║            │                    ░  ",
    " │                    │           ╚════════╝            │                    ░  ",
    " │                    └─────────────────────────────────┘                    ░  ",
    " │                                                                           ░  ",
    " │                                                                           ░  ",
    " │                                                                           ░  ",
    " │                                                                           ░  ",
    " │                                                                           ↓  ",
    " └───────────────────────────────────────────────────────────────────────────┘  ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
};
// The box is 35 by 8 at 22,8, the middle of the screen rounded down: (80 - 35) / 2 = 22 and (25 -
// 8) / 2 = 8. It covers the selected link, whose name lies at columns 40 to 44 of row 8, so no
// link colour is visible, and Printing is back to 't' because the selection has moved on. Back and
// History are still 'd': following a link that finds no topic adds nothing to the history.
constexpr std::string_view kMessageBoxColours[] = {
    "................................................................................",
    "................................................................................",
    ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww..",
    ".wwwHHHHHHHHHHHwwwwHHHHHHHHHHHwwwwHHHHHHHHHHHwwwwHHHHHHHHHHHwwwwHHHHHHHHHHHwww::",
    ".wwwHwwHwwwwwwwwwwwHwwHwwwwwwwwwwwHwwwddddwwwwwwwHwddddddddwwwwwHwwHwwwwwwwwww::",
    ".wwwHwwwwwwwwwwwwwwHwwwwwwwwwwwwwwHwwwwwwwwwwwwwwHwwwwwwwwwwwwwwHwwwwwwwwwwwww::",
    ".wtttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttw::",
    ".wtttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttw::",
    ".wttttttttttttttttttttwwwwwwwwwwwwwwTTTTTTwwwwwwwwwwwwwwwttttttttttttttttttttw::",
    ".wttttttttttttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::ttttttttttttttttttw::",
    ".wttttttttttttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::ttttttttttttttttttw::",
    ".wttttttttttttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::ttttttttttttttttttw::",
    ".wttttttttttttttttttttwwwwwwwwwwwwHHHHHHHHHwwwwwwwwwwwwww::ttttttttttttttttttw::",
    ".wttttttttttttttttttttwwwwwwwwwwwwHwwwwwwwwwwwwwwwwwwwwww::ttttttttttttttttttw::",
    ".wttttttttttttttttttttwwwwwwwwwwwwHwwwwwwwwwwwwwwwwwwwwww::ttttttttttttttttttw::",
    ".wttttttttttttttttttttwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::ttttttttttttttttttw::",
    ".wtttttttttttttttttttttt:::::::::::::::::::::::::::::::::::ttttttttttttttttttw::",
    ".wtttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttw::",
    ".wtttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttw::",
    ".wtttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttw::",
    ".wtttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttw::",
    ".wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::",
    "...:::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::",
    "................................................................................",
    "................................................................................",
};

// The calculator as it opens: the readout "0", the Force panel, no button with the
// focus (the key trap, below the client area, holds it).
constexpr std::string_view kCalculator[] = {
    "                                                                                ",
    "  ┌────────────────────────────── Calculator ───────────────────────────────┐   ",
    "  │ ┌─────────────────────────┐  ┌───────────┐                              │   ",
    "  │ │                        0│  │   Force   │   ┌───────────────────────┐  │   ",
    "  │ └─────────────────────────┘  └───────────┘   │ ┌────────┐ ┌────────┐ │  │   ",
    "  │ ┌───┐┌───┐┌───┐  ┌───┐┌───┐  ┌───────────┐   │ │kN->daN │ │daN->kN │ │  │   ",
    "  │ │ 7 ││ 8 ││ 9 │  │ C ││CE │  │ Pressure  │   │ └────────┘ └────────┘ │  │   ",
    "  │ └───┘└───┘└───┘  └───┘└───┘  └───────────┘   │ ┌────────┐ ┌────────┐ │  │   ",
    "  │ ┌───┐┌───┐┌───┐  ┌───┐┌───┐  ┌───────────┐   │ │ kN->N  │ │ N->kN  │ │  │   ",
    "  │ │ 4 ││ 5 ││ 6 │  │ + ││ - │  │   Power   │   │ └────────┘ └────────┘ │  │   ",
    "  │ └───┘└───┘└───┘  └───┘└───┘  └───────────┘   │ ┌────────┐ ┌────────┐ │  │   ",
    "  │ ┌───┐┌───┐┌───┐  ┌───┐┌───┐  ┌───────────┐   │ │kN->lbf │ │lbf->kN │ │  │   ",
    "  │ │ 1 ││ 2 ││ 3 │  │ * ││ / │  │   Speed   │   │ └────────┘ └────────┘ │  │   ",
    "  │ └───┘└───┘└───┘  └───┘└───┘  └───────────┘   │ ┌────────┐ ┌────────┐ │  │   ",
    "  │ ┌────────┐┌───┐  ┌───┐┌───┐  ┌───────────┐   │ │ daN->N │ │ N->daN │ │  │   ",
    "  │ │   0    ││ . │  │ = ││ % │  │   Mass    │   │ └────────┘ └────────┘ │  │   ",
    "  │ └────────┘└───┘  └───┘└───┘  └───────────┘   │ ┌────────┐ ┌────────┐ │  │   ",
    "  │        ┌───────────┐         ┌───────────┐   │ │daN->lbf│ │lbf->daN│ │  │   ",
    "  │        │   Hide    │         │   Flow    │   │ └────────┘ └────────┘ │  │   ",
    "  │        └───────────┘         └───────────┘   │ ┌────────┐ ┌────────┐ │  │   ",
    "  │                              ┌───────────┐   │ │ N->lbf │ │ lbf->N │ │  │   ",
    "  │                              │ Distance  │   │ └────────┘ └────────┘ │  │   ",
    "  │                              └───────────┘   └───────────────────────┘  │   ",
    "  └─────────────────────────────────────────────────────────────────────────┘   ",
    "                                                                                ",
};
// The frames of the readout and of the conversion group are plain 'w', without the light edges
// that mark a button. The access keys are not always first letters: Pressure has its "P" and Force
// its "F", so Power shows the "o" and Flow the "l", both at column 38, and CE shows the "E"
// because C has the "C". The conversion buttons show none. The window ends at row 23 and column
// 76, so its shadow takes the last screen row and leaves just column 79 as desktop on the right.
constexpr std::string_view kCalculatorColours[] = {
    "................................................................................",
    "..wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwTTTTTTTTTTTTwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww...",
    "..wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwHHHHHHHHHHHHwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::.",
    "..wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwHwwwHwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::.",
    "..wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwHwwwwwwwwwwwwwwwwwHHHHHHHHHwwHHHHHHHHHwwwwww::.",
    "..wwHHHHwHHHHwHHHHwwwHHHHwHHHHwwwHHHHHHHHHHHHwwwwwwHwwwwwwwwwwHwwwwwwwwwwwwww::.",
    "..wwHwwwwHwwwwHwwwwwwHwHwwHwHwwwwHwHwwwwwwwwwwwwwwwHwwwwwwwwwwHwwwwwwwwwwwwww::.",
    "..wwHwwwwHwwwwHwwwwwwHwwwwHwwwwwwHwwwwwwwwwwwwwwwwwHHHHHHHHHwwHHHHHHHHHwwwwww::.",
    "..wwHHHHwHHHHwHHHHwwwHHHHwHHHHwwwHHHHHHHHHHHHwwwwwwHwwwwwwwwwwHwwwwwwwwwwwwww::.",
    "..wwHwwwwHwwwwHwwwwwwHwwwwHwwwwwwHwwwwwHwwwwwwwwwwwHwwwwwwwwwwHwwwwwwwwwwwwww::.",
    "..wwHwwwwHwwwwHwwwwwwHwwwwHwwwwwwHwwwwwwwwwwwwwwwwwHHHHHHHHHwwHHHHHHHHHwwwwww::.",
    "..wwHHHHwHHHHwHHHHwwwHHHHwHHHHwwwHHHHHHHHHHHHwwwwwwHwwwwwwwwwwHwwwwwwwwwwwwww::.",
    "..wwHwwwwHwwwwHwwwwwwHwwwwHwwwwwwHwwwHwwwwwwwwwwwwwHwwwwwwwwwwHwwwwwwwwwwwwww::.",
    "..wwHwwwwHwwwwHwwwwwwHwwwwHwwwwwwHwwwwwwwwwwwwwwwwwHHHHHHHHHwwHHHHHHHHHwwwwww::.",
    "..wwHHHHHHHHHwHHHHwwwHHHHwHHHHwwwHHHHHHHHHHHHwwwwwwHwwwwwwwwwwHwwwwwwwwwwwwww::.",
    "..wwHwwwwwwwwwHwwwwwwHwwwwHwwwwwwHwwwHwwwwwwwwwwwwwHwwwwwwwwwwHwwwwwwwwwwwwww::.",
    "..wwHwwwwwwwwwHwwwwwwHwwwwHwwwwwwHwwwwwwwwwwwwwwwwwHHHHHHHHHwwHHHHHHHHHwwwwww::.",
    "..wwwwwwwwwHHHHHHHHHHHHwwwwwwwwwwHHHHHHHHHHHHwwwwwwHwwwwwwwwwwHwwwwwwwwwwwwww::.",
    "..wwwwwwwwwHwwwHwwwwwwwwwwwwwwwwwHwwwwHwwwwwwwwwwwwHwwwwwwwwwwHwwwwwwwwwwwwww::.",
    "..wwwwwwwwwHwwwwwwwwwwwwwwwwwwwwwHwwwwwwwwwwwwwwwwwHHHHHHHHHwwHHHHHHHHHwwwwww::.",
    "..wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwHHHHHHHHHHHHwwwwwwHwwwwwwwwwwHwwwwwwwwwwwwww::.",
    "..wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwHwHwwwwwwwwwwwwwwwHwwwwwwwwwwHwwwwwwwwwwwwww::.",
    "..wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwHwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::.",
    "..wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww::.",
    "....:::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::::.",
};

// Gives the golden screen tests one common help file and one check of the whole screen. A test
// queues its steps with Then, usually one that adds keys and a later one that compares the screen,
// and then lets RunJourney run them. The pictures depend on the exact wording and topic names of
// the help file, so a change to it here means redrawing those that show the help window.
class GoldenScreensTest : public HelpAppTest {
 protected:
  // Runs before each test, so the help file is in place before the program starts. The calculator
  // test gets it too and only adds a file of its own.
  void SetUp() override {
    // Overriding SetUp replaces the inherited one, so the base part has to be called by hand. It
    // comes first so that the fixture is ready before a file is written through it.
    AppTest::SetUp();
    // Contents has three links but the file has only two other topics: Fonts is left out on
    // purpose, as the message box test needs a link that leads nowhere. Printing is placed before
    // Keys, so the Index picture, which lists Contents, Keys, Printing, shows sorting and not file
    // order. The empty second line is the blank row between the greeting and the links, which puts
    // the links in screen row 8.
    WriteFile("QX.HLP", HelpFile({{"Contents",
                                   {"Welcome to the help viewer.", "",
                                    "Read about " + Link("Printing") + " and " + Link("Keys") +
                                        ", or " + Link("Fonts") + "."}},
                                  {"Printing", {"How to print."}},
                                  {"Keys", {"The keys."}}}));
  }
  // Compares the current screen with a pair of pictures. It must be called from inside a step,
  // when the program is waiting for input and has finished drawing. Both checks are non-fatal: a
  // wrong glyph does not hide a wrong colour, and the calling step still goes on to add the keys
  // that let the program end.
  void ExpectScreen(support::Rows glyphs, support::Rows colours) const {
    // Glyphs are compared on their own, so a character drawn in the wrong place is reported as
    // such even where its colour happens to match.
    EXPECT_TRUE(support::ShowsGlyphs(vt.Screen(), glyphs));
    // The colour picture holds keys, not attributes, so the table has to go with it to turn each
    // character into the pair expected in that cell.
    EXPECT_TRUE(support::ShowsColours(vt.Screen(), colours, kColours));
  }
};

// Covers the help window alone, with the focus, one link selected and a history of one topic.
TEST_F(GoldenScreensTest, HelpWindowWithASelectedLink) {
  // With nothing selected yet, one Tab goes to the first link. The key has a step of its own
  // because input added in a step is handled only after the step returns; a comparison in the same
  // step would still see the screen without the selection.
  Then([this] { vt.Key(term::key::Tab); });
  // Runs at the next wait for input, when the Tab has been handled and the selection drawn.
  Then([this] {
    ExpectScreen(kHelpWindow, kHelpWindowColours);
    // No step follows, so this key has to bring the program to its end; otherwise it would wait
    // for input that nobody adds.
    vt.Key(term::key::Escape);
  });
  // The steps were only stored until now. RunJourney sets the first checkpoint and runs the
  // program to its end, so the comparisons happen inside this call, and steps must be queued
  // before it.
  EXPECT_EQ(RunJourney().status, 0);
}

// Covers a dialog lying over the help window, with its shadow, its list and the change of title
// colours that comes with the focus.
TEST_F(GoldenScreensTest, IndexDialog) {
  // The plain letter is enough, without Alt: "i" is the access key shown in the caption of the
  // Index button.
  Then([this] { vt.Char('i'); });
  Then([this] {
    ExpectScreen(kIndexDialog, kIndexDialogColours);
    // One Escape for the dialog and one for the help window under it. They can be added together
    // because nothing is compared between them.
    vt.Key(term::key::Escape).Key(term::key::Escape);
  });
  EXPECT_EQ(RunJourney().status, 0);
}

// Builds a history of three entries before opening the dialog. The start gives Contents, the link
// adds Printing, and the Contents button adds Contents again. A topic visited twice is listed
// twice, and the entry just below the newest is the one selected.
TEST_F(GoldenScreensTest, HistoryDialog) {
  // Tab selects the first link, Printing, and Enter follows it. The keys are handled in the order
  // they are added, so both fit in one step.
  Then([this] { vt.Key(term::key::Tab).Key(term::key::Enter); });
  // "o" is the access key of the Contents button, whose "C" is left to Cancel. Going back this way
  // adds a new entry, where the history would otherwise end at Printing.
  Then([this] { vt.Char('o'); });
  // Opens the History dialog. The button is disabled while the history has one topic, so this key
  // is of use only after the two steps above.
  Then([this] { vt.Char('t'); });
  Then([this] {
    ExpectScreen(kHistoryDialog, kHistoryDialogColours);
    // As in the Index test, the first key is for the dialog and the second for the help window.
    vt.Key(term::key::Escape).Key(term::key::Escape);
  });
  EXPECT_EQ(RunJourney().status, 0);
}

// Covers a link whose topic is not in the help file: the reader gets a message and the help window
// stays on Contents.
TEST_F(GoldenScreensTest, MessageBoxOverTheHelpWindow) {
  // The Tabs go from no selection to Printing, then Keys, then Fonts, and Enter follows Fonts, the
  // one link without a topic. A link added before it in the help file would need one more Tab
  // here.
  Then([this] { vt.Key(term::key::Tab).Key(term::key::Tab).Key(term::key::Tab).Key(term::key::Enter); });
  Then([this] {
    ExpectScreen(kMessageBox, kMessageBoxColours);
    // Enter answers the message box through its only button, OK; Escape then goes to the help
    // window, which has the focus again.
    vt.Key(term::key::Enter).Key(term::key::Escape);
  });
  EXPECT_EQ(RunJourney().status, 0);
}

// Covers the other window the program can open with, compared before any key has been pressed.
TEST_F(GoldenScreensTest, Calculator) {
  // The program is the same as in the other tests; this file is what makes it come up as the
  // calculator. It has to be written before RunJourney, since the program starts there.
  WriteFile("QXHELP.TMP", "DIGITRON\r\n");
  // A single step is enough: the first wait for input comes when the window has been drawn, and
  // the opening screen is what is compared.
  Then([this] {
    ExpectScreen(kCalculator, kCalculatorColours);
    // The only input of this journey, so it also has to end the program; Escape is not used here
    // as it is in the help window tests.
    vt.Alt('h');
  });
  EXPECT_EQ(RunJourney().status, 0);
}

}  // namespace
}  // namespace qx::test
