#!/usr/bin/env python3
"""Writes examples/QX.HLP, the help file that documents QXHELP itself.

This script is the source of the help file: edit the topics here, run it, and commit
both files. It checks the file before writing it, so a broken link or a line that
would not fit the window stops the run:

    python3 examples/make_qx_hlp.py           write QX.HLP next to this script
    python3 examples/make_qx_hlp.py --check   only verify that QX.HLP is up to date

In the topic texts below, [[Name]] is a link to the topic Name, tabs are written as
\\t, and box-drawing characters are written as themselves; they are stored in code
page 437, the character set of help files.
"""
import pathlib
import re
import sys

START, END = "\x11", "\x10"
TEXT_WIDTH = 75  # columns of the text area on an 80-column terminal
PAGE_ROWS = 15  # rows of the text area on an 80 by 25 terminal
WIDE_TOPIC = "Key Summary"  # the one topic meant to be scrolled sideways
BOX_CHARS = "─│┌┐└┘├┤┬┴┼"
BOX_BYTES = set(BOX_CHARS.encode("cp437"))

PREAMBLE = """\
QX.HLP: the help file of QXHELP, describing QXHELP itself.
Made by make_qx_hlp.py; edit that script, not this file.
Lines before the first topic header form a preamble and are never shown."""

TOPICS = [
("Contents", """\
QXHELP shows help for the program you were using, and it has a desk
calculator inside. You are reading QXHELP's own help file.

To open a topic, press Tab until its name lights up and then Enter, or
click the name with the mouse. Esc leaves QXHELP.

Reading help\t[[Using Help]]  [[Keys]]  [[Mouse]]  [[Scrolling]]
Finding topics\t[[Links]]  [[Index and History]]  [[Finding Text]]
Calculator\t\t[[Calculator]]  [[Calculator Keys]]  [[Unit Conversions]]
For developers\t[[Calling QXHELP]]  [[Exit Status]]  [[Help File Format]]
\t\t\t\t[[Writing Topics]]
Problems\t\t[[Troubleshooting]]  [[Terminal Tips]]
Reference\t\t[[Key Summary]]  [[About QXHELP]]
"""),

("Using Help", """\
The help window shows one topic at a time. Its title bar reads "Help: "
and the name of the topic. Under the title is a row of five buttons, and
under the buttons the text of the topic, 15 lines at a time on an 80 by
25 terminal. The bar on the right edge shows where you are in the topic.

THE BUTTONS

  Contents   shows the topic Contents, the table of contents
  Index      lists every topic in alphabetical order, to open one
  Back       returns to the topic you saw before this one
  History    lists the topics you have seen, newest first
  Cancel     closes the help window and ends QXHELP

Back is available once you have seen two topics, History once you have
seen three; until then they are drawn in dark grey.

Each button has a highlighted letter: press it together with Alt to use
the button (Alt+O, Alt+I, Alt+B, Alt+H, Alt+C). While you read, the
plain letters O, I, B, T and C work too; T is History. See [[Keys]].
To look for words, press / in a topic or S for all topics; see
[[Finding Text]].

MOVING ON

Names between two small arrows, like [[Links]], lead to other topics.
[[Links]] tells how to follow them, [[Scrolling]] how to move through a
long topic, and [[Index and History]] how to use the two lists.

CLOSING

Esc, the C key or the Cancel button closes the window. QXHELP then ends
and your program carries on where it was.

See also: [[Mouse]]  [[Key Summary]]  [[Contents]]
"""),

("Keys", """\
These keys work while you read a topic. Letters work in either case,
except n and N.

SCROLLING
  Up, Down        one line up or down
  PgUp, PgDn      one page up or down
  Ctrl+Home       to the first line of the topic
  Ctrl+End        to the last page of the topic
  Left, Right     one column sideways
  Home            back to the first column
  End             sideways, as far as the longest line needs

LINKS
  Tab             select the next link; after the last, the first again
  Shift+Tab       select the previous link; before the first, the last
  Enter           open the topic of the selected link

FINDING TEXT
  /               find text in this topic
  n, F3           the next match; after the last, the first again
  N, Shift+F3     the previous match; before the first, the last
  S               search all topics, then open one at its first match

BUTTONS
  O               Contents
  I               Index: all topics in alphabetical order
  B               Back: the topic before this one
  T               History: the topics seen, newest first
  C               Cancel: close the window and end QXHELP
  Esc             the same as C
  Alt+O, Alt+I, Alt+B, Alt+H, Alt+C
                  the buttons by their highlighted letters

COPYING
  Y, Ctrl+Insert  open the Copy dialog with the text of this topic

IN THE COPY DIALOG
  Shift+arrows    select a part of the text (or drag with the mouse)
  Enter           copy the selection, or all of the text when nothing
                  is selected, to the clipboard (the OK button)
  Esc             close the dialog and copy nothing (the Cancel button)

IN THE INDEX AND HISTORY LISTS
  Up, Down        move the highlight
  Enter           open the highlighted topic (the OK button)
  Esc             close the list and open nothing (the Cancel button)
  Tab             move between the list, OK and Cancel
  Letters         select the first topic that starts with them

ANYWHERE
  Ctrl+C          end QXHELP at once

A key not listed here does nothing. B and T do nothing while Back and
History are grey. Some terminals keep Ctrl+Home and Ctrl+End for
themselves; see [[Terminal Tips]].

See also: [[Finding Text]]  [[Calculator Keys]]  [[Key Summary]]  [[Mouse]]
          [[Contents]]
"""),

("Mouse", """\
QXHELP follows the mouse when your terminal reports it; most do. Any
mouse button will do.

IN THE HELP WINDOW
  Click a button       uses it, as its key would.
  Click a link         opens its topic at once. Anywhere on the name
                       counts, and so do the two arrows around it.
  Click other text     opens nothing, and leaves Enter with no link to
                       open until you select or click one again.
  Scroll bar arrows    scroll one line up or down.
  Scroll bar track     scrolls one page up or down.
  Drag the thumb       to move to any place in the topic.
  Wheel                scrolls the topic.

IN THE INDEX AND HISTORY LISTS
  Click an entry       highlights it; OK then opens it.
  Double-click         opens the entry at once.
  Wheel                scrolls the list.

IN THE CALCULATOR
Every button is clicked with the mouse: the keypad, the seven category
buttons and the conversion buttons. See [[Unit Conversions]].

SELECTING TEXT
While QXHELP runs, the terminal hands mouse actions to QXHELP. To select
text on the screen all the same, hold Shift while you drag; most
terminals allow that. Inside tmux the mouse must be switched on; see
[[Terminal Tips]].

See also: [[Keys]]  [[Links]]  [[Scrolling]]  [[Contents]]
"""),

("Scrolling", """\
A topic longer than the window is read a page at a time; a topic wider
than the window is moved sideways.

UP AND DOWN
The text area shows 15 lines on an 80 by 25 terminal. Down and Up move
one line, PgDn and PgUp one page, and Ctrl+Home and Ctrl+End go to the
first line and to the last page. Scrolling stops at the first line and
at the last page, so the last line of a topic ends up at the bottom of
the window.

The scroll bar on the right edge shows where you are: its thumb moves
from the top to the bottom as you go from the first page to the last.
Click the bar's arrows, click its track, or drag the thumb; see
[[Mouse]].

SIDEWAYS
Lines may be wider than the window. Right and Left move one column, End
goes as far to the right as the longest line of the topic needs, and
Home comes back to the first column. There is no scroll bar for this
direction: the keys do it. To try, open [[Key Summary]], a table wider
than this window.

LINKS OUT OF VIEW
When Tab or Shift+Tab selects a link that is out of view, the window
scrolls by itself: up or down until the link's line shows, and sideways
until its name shows.

See also: [[Keys]]  [[Links]]  [[Contents]]
"""),

("Links", """\
A link is the name of another topic between two small arrows that point
at it, like this: [[Index and History]].

SELECTING A LINK
Tab selects the first link of the topic, then each next one, left to
right and line by line; after the last link it starts again with the
first. Shift+Tab goes the other way, and the first Shift+Tab selects the
last link. The name of the selected link is drawn in bright white. If
the link is out of view, the window scrolls to it.

FOLLOWING A LINK
Enter opens the topic of the selected link. A click on a link opens it
at once; there is no need to select it first.

Enter always opens the link you selected or clicked last, even after you
have moved on to another topic, so pressing Enter twice opens the same
topic twice. When in doubt, press Tab first and see which link lights
up. A click on text that is not a link leaves Enter with nothing to
open.

Every topic you open by a link enters the history, so Back returns to
where you came from; see [[Index and History]].

WHEN A LINK DOES NOT WORK
  "Help topic '<name>' not found."
      The link names a topic that the help file does not have. You stay
      on the topic you were reading.
  "No topic end marker found."
      A link begins on a line but does not end on it. Tab cannot get
      past that link in the direction you were going.

Both are faults of the help file; [[Writing Topics]] tells how to avoid
them, and [[Help File Format]] how links are written.

See also: [[Keys]]  [[Mouse]]  [[Troubleshooting]]  [[Contents]]
"""),

("Index and History", """\
Two lists help you find a topic without following links.

THE INDEX
The Index button, or the I key, opens a list of every topic of the help
file in alphabetical order. The first topic is highlighted. Move the
highlight with Up and Down, or click an entry, then press Enter or click
OK to open it; a double-click opens an entry at once. Esc or Cancel
closes the list and leaves you where you were.

To get to a topic quickly, type the first letters of its name: the
first topic that starts with them is highlighted. Letters typed within a
second of each other add up, Backspace takes the last one back, and
after a pause the next letter starts afresh. Letter case does not
matter. This works in the History list too.

THE HISTORY
The History button, or the T key, opens a list of the topics you have
seen, newest first: the topic on the screen is at the top, and the one
you saw before it is highlighted, so Enter takes you back there. Choose
a topic as in the Index.

The history is a log, not a stack: a topic you open from it is added at
the top once more. It keeps the last 20 topics you have seen. History
is available once you have seen three topics.

BACK
The Back button, or the B key, shows the topic you saw before the one on
the screen, and the current one leaves the history. Press it again to
go further back, as far as the history reaches. Back is available
once you have seen two topics.

See also: [[Using Help]]  [[Links]]  [[Finding Text]]  [[Contents]]
"""),

("Finding Text", """\
QXHELP finds words in the topic you are reading, and in all topics at
once.

IN THIS TOPIC
Press / and type what you are looking for in the box Find, then press
Enter. The first match on the top line of the window or below it comes
into view, and every match on the page is drawn in the colours of the
text the other way round. The bottom edge of the window tells which
match it is, as in " 3 of 17 ".

n or F3 goes to the next match, N or Shift+F3 to the previous one. After
the last match the search starts again at the top of the topic, and the
bottom edge says so: " 1 of 17, from the top ". When the topic does not
hold the text, QXHELP says "'text' not found." and nothing moves.

The box offers what you looked for last, already selected: press Enter
to look for it again, or type to replace it. Esc closes the box and
changes nothing.

IN ALL TOPICS
Press S and type the text. A list shows every topic that holds it, in
the order of the help file: the name of the topic, how many matches it
holds and the first line with a match. When the match lies too far to the
right for the row, the row shows the part of the line around it, after
"...". Enter or a double-click opens the topic at its first match, and n
goes on from there. Esc or Cancel leaves you where you were. A search of
a large help file shows how far it has got while the list fills; Esc
stops it. A long search in the topic keeps the box Find up while it
runs, and Esc stops it there too.

HOW TEXT MATCHES
- Small letters match small and capital letters: valve finds Valve and
  VALVE. A capital letter anywhere in what you type makes case count:
  Valve finds only Valve.
- What you type is plain text; no character has a special meaning.
- A match never runs on from one line into the next.
- The arrows around a link are not part of the text, so see links finds
  "See [[Links]]". The matches are drawn with the arrows between them.
- Opening another topic, by a link, Back, Contents, Index or History,
  takes the matches away; n then looks for the same text in the new
  topic.

See also: [[Keys]]  [[Index and History]]  [[Key Summary]]  [[Contents]]
"""),

("Calculator", """\
QXHELP has a desk calculator with unit conversions. A program opens it
by handing over the topic name DIGITRON; see [[Calling QXHELP]].

THE WINDOW
The readout is at the top left, the keypad under it: the digits and the
decimal key, C and CE, + - * /, = and %. Under the keypad is Hide. The
seven category buttons stand in the middle, and the conversion buttons
of the chosen category on the right; see [[Unit Conversions]].

HOW IT COUNTS
Like a pocket calculator, it carries out each step when you press the
next operator key, strictly from left to right. Multiplication does not
come first: 2 + 3 * 4 = gives 20, not 14.

  Keys              Readout
  5 + 3 =           8
  2 + 3 *           5, the result so far
    4 =             20
  1 / 3 =           .333333333333333
  200 + 10 %        20, ten per cent of 200
    =               220
  5 + 3 CE 4 =      9
  8 / 0 =           "Can't divide by zero", then 8

- C clears the calculation: start again. CE clears only the number you
  are typing, and the operation waiting for it stays.
- Two operator keys in a row: the second one counts.
- A number typed after = starts a new calculation, and a second = does
  not repeat the last step.
- % shows the number on the readout as that many per cent of the first
  number: 200 + 10 % shows 20, which = then adds to 200.

THE READOUT
The readout shows up to 15 significant digits. Numbers below 1 have no
0 before the point: one half is .5. Very large and very small numbers
are written with an exponent after the letter D: 1D+15 is 1 followed by
15 zeros, and 1.5D-16 is 1.5 divided by 1 followed by 16 zeros.

The decimal character follows your locale (LC_NUMERIC): where numbers
are written with a comma, the decimal key shows "," and so does the
readout. Both the "." and the "," key type it.

A result too large to hold (above about 1.8D+308) gives the message
"Overflow"; the operation is not carried out, and the readout shows the
last good value.

CLOSING
Hide (Alt+H) closes the calculator, and QXHELP ends; nothing is kept.
Esc clears the calculation, it does not close the window.

See also: [[Calculator Keys]]  [[Unit Conversions]]  [[Contents]]
"""),

("Calculator Keys", """\
Type on the keyboard as you would press the keypad:

  Key                 Acts as
  0 to 9              the digit keys
  . or ,              the decimal key, whichever your locale uses
  +  -  *  /          the operator keys
  = or Enter          =
  %                   per cent
  Backspace           CE: clears the number being typed (all of it,
                      not only its last digit)
  Esc                 C: clears the calculation; it does not close
  Alt+C, Alt+E        C and CE, by their highlighted letters
  Alt+H               Hide: closes the calculator and ends QXHELP
  Alt+F, Alt+P, Alt+W, Alt+S, Alt+M, Alt+L, Alt+D
                      the categories Force, Pressure, Power, Speed,
                      Mass, Flow and Distance
  Ctrl+C              ends QXHELP at once

Other keys, such as letters, the space bar and the function keys, are
ignored. The conversion buttons have no keys: click them. See
[[Unit Conversions]].

Typed keys reach the keypad while it has the keyboard, and every click
on a button of the calculator gives the keyboard back to the keypad.
Tab moves the keyboard to the buttons of the window instead. If the
keys you type do not show on the readout, click any key of the keypad
once.

See also: [[Calculator]]  [[Key Summary]]  [[Contents]]
"""),

("Unit Conversions", """\
The calculator converts the number on its readout between engineering
units. Choose a category with its button (Force is shown when the
calculator opens), then click a conversion button: the readout shows
the converted value.

Each row below is a pair of buttons: the first multiplies the readout
by the factor, the second divides it by the same factor.

┌──────────┬──────────────────┬──────────────────┬──────────┐
│ Category │ Multiplies       │ Divides          │ Factor   │
├──────────┼──────────────────┼──────────────────┼──────────┤
│ Force    │ kN->daN          │ daN->kN          │ 100      │
│          │ kN->N            │ N->kN            │ 1000     │
│          │ daN->N           │ N->daN           │ 10       │
│          │ kN->lbf          │ lbf->kN          │ 224.8    │
│          │ daN->lbf         │ lbf->daN         │ 2.248    │
│          │ N->lbf           │ lbf->N           │ 0.2248   │
├──────────┼──────────────────┼──────────────────┼──────────┤
│ Pressure │ MPa->bar         │ bar->MPa         │ 10       │
│          │ MPa->psi         │ psi->MPa         │ 145      │
│          │ bar->psi         │ psi->bar         │ 14.5     │
├──────────┼──────────────────┼──────────────────┼──────────┤
│ Power    │ HP->kW           │ kW->HP           │ 0.746    │
│          │ BTU/min->kW      │ kW->BTU/min      │ 0.017586 │
│          │ HP->BTU/min      │ BTU/min->HP      │ 42.4     │
├──────────┼──────────────────┼──────────────────┼──────────┤
│ Speed    │ inch/sec->mm/sec │ mm/sec->inch/sec │ 25.4     │
│          │ Ft/min->mm/sec   │ mm/sec->Ft/min   │ 5.08     │
│          │ inch/sec->Ft/min │ Ft/min->inch/sec │ 5        │
├──────────┼──────────────────┼──────────────────┼──────────┤
│ Mass     │ Kilogram->Pound  │ Pound->Kilogram  │ 2.205    │
│          │ US Ton->Kilogram │ Kilogram->US Ton │ 907.2    │
│          │ US Ton->Pound    │ Pound->US Ton    │ 2000     │
├──────────┼──────────────────┼──────────────────┼──────────┤
│ Flow     │ gpm(US)->Lit/min │ Lit/min->gpm(US) │ 3.785    │
│          │ gpm(UK)->Lit/min │ Lit/min->gpm(UK) │ 4.541    │
│          │ gpm(UK)->gpm(US) │ gpm(US)->gpm(UK) │ 1.2      │
├──────────┼──────────────────┼──────────────────┼──────────┤
│ Distance │ Inch->Millimeter │ Millimeter->Inch │ 25.4     │
│          │ Foot->Millimeter │ Millimeter->Foot │ 304.79   │
│          │ Foot->Inch       │ Inch->Foot       │ 12       │
└──────────┴──────────────────┴──────────────────┴──────────┘

Examples: 12 then Foot->Inch shows 144; 254 then Millimeter->Inch shows
10; 2 then US Ton->Kilogram shows 1814.4.

GOOD TO KNOW
- The factors are short, fixed values: a foot is taken as 304.79 mm and
  a UK gallon as 4.541 litres. Results are as exact as the factors.
- Temperatures are not converted.
- A conversion replaces the calculator's running result. Convert before
  you start a calculation or after =: keys 5 + 3, then kN->N, then =
  give 6000 (3000 + 3000), not 3005.
- A digit typed right after converting a number you typed is added to
  the result: 3, kN->N, 5 shows 30005. Press an operator key to go on
  calculating with the result, or C to start afresh.

See also: [[Calculator]]  [[Calculator Keys]]  [[Contents]]
"""),

("Calling QXHELP", """\
Any program that runs in a terminal can use QXHELP as its help system.
QXHELP does not take the topic on its command line: it reads it from a
small file, the hand-off file.

STEP BY STEP
1. Make sure the current directory holds the help file QX.HLP.
2. Write the topic name into the file QXHELP.TMP in that directory.
3. Run qxhelp and wait for it to end. When it returns, the terminal
   shows your program's screen exactly as before.

From a shell script, for example:

    printf 'Calling QXHELP\\r\\n' > QXHELP.TMP
    qxhelp

HOW THE TOPIC IS READ
- QXHELP reads the first item of the file only. Blanks before it are
  skipped; it ends at the first comma or at the end of the first line.
  Whatever follows is ignored.
- Blanks inside the name count, and so do blanks at its end: "Keys "
  with a blank after it is not the topic Keys. Letter case does not
  matter.
- To hand over a name that holds a comma, write it between double
  quotes: "Tabs, stops and columns".
- A line may end with CR LF, CR or LF.
- The file is deleted as soon as it has been read, and QXHELP never
  writes one: write a new file for every call.

SPECIAL CASES
- No QXHELP.TMP, or an empty one: QXHELP shows the topic Contents.
- An empty first line: the message "A Help topic must be supplied",
  then QXHELP ends.
- DIGITRON, in any letter case, opens the [[Calculator]] instead of
  help. With a blank after it, it is an ordinary topic name.
- A name the help file does not have: the message "Help topic '<name>'
  not found.", then QXHELP ends.

FILE NAMES
Both files are looked for in the current directory, first under the
exact name and then without regard to letter case, so qxhelp.tmp and
qx.hlp are found too.

THE SCREEN
QXHELP draws its windows over your program's screen. Inside tmux and on
the Linux console that screen stays visible around them; elsewhere the
space around them is black.

WHEN IT ENDS
QXHELP ends when the reader closes the help window or hides the
calculator. Its exit status tells your program how it went; see
[[Exit Status]].

See also: [[Help File Format]]  [[Writing Topics]]  [[Contents]]
"""),

("Exit Status", """\
When QXHELP ends, its exit status tells the calling program why:

  0     The reader closed the help window or hid the calculator. This is
        also the status when QXHELP ends after a message such as
        "Help topic '<name>' not found." at start-up.
  1     An error that QXHELP could not deal with. QXHELP shows it in a
        message box, restores the terminal, and prints "qxhelp: " and
        the message on standard error.
  2     There was no terminal QXHELP could use. It ends before it has
        read or deleted any file.
  130   The reader pressed Ctrl+C. The terminal is restored.

Whatever the status, QXHELP leaves the terminal as it found it.

See also: [[Calling QXHELP]]  [[Troubleshooting]]  [[Contents]]
"""),

("Help File Format", """\
A help file is a plain text file of topics. This is the format of
QX.HLP, the file you are reading now, and of any help file you write
for your own program.

THE SHAPE OF A FILE

    notes before the first topic (the preamble, never shown)
    .TOPIC:
    Contents
    the text of the first topic ...
    .TOPIC:
    Keys
    the text of the second topic ...

Each topic begins with a header line, .TOPIC: on a line of its own. The
line after the header is the topic's name. Every line after the name, up
to the next header or the end of the file, is the text of the topic,
blank lines included.

HEADER LINES
- A header is the seven characters .TOPIC: in capitals at the very
  start of a line. Spaces after them are allowed.
- Anything else makes the line an ordinary text line: small letters, a
  blank or a tab before it, a tab after it, or a name on the same line.
  The example above is indented, so it is shown here as text.

NAME LINES
- The whole line is the name, exactly as written: nothing is trimmed.
- Letter case does not matter when a topic is looked up, but blanks do:
  a name with a blank at its end is a different name.
- Two topics may have the same name; the first one in the file is the
  one that is found.
- Call the table of contents Contents: the Contents button opens it, and
  QXHELP shows it when no topic is handed over.
- A topic called DIGITRON cannot be handed over by a program, because
  that name opens the calculator; links and the Index still reach it.

TEXT LINES
- Each text line is one row of the window, shown as written. The window
  is 75 columns wide and 15 rows high on an 80 by 25 terminal.
- Lines may be longer than the window; the reader scrolls sideways.
- Blank lines just before a header belong to the topic above it.
- A topic needs at least one text line. A topic whose name line is
  followed at once by the next header, or by the end of the file,
  cannot be shown: "Help topic '<name>' has no text."

LINKS
A link is the byte 17 (hexadecimal 11), the name of a topic and the byte
16 (hexadecimal 10), all on one line. The two bytes are shown as arrows
that point at the name. A line may hold several links. The text between
the arrows is both what the reader sees and the name that is looked up,
so spell it as the topic's name line does (letter case aside). This
line holds a real link: [[Links]].

To write the two bytes, use a script or a command such as
    printf '\\021Links\\020\\r\\n'
or, in Vim's insert mode, Ctrl+V u0011 and Ctrl+V u0010.

TABS
A tab moves the text after it to the next tab stop. The tab stops are
at the columns 4, 8, 12, 16 and so on, counting from 1: a tab in column
1, 2 or 3 moves the next character to column 4, and a tab in column 4
moves it to column 8. The three lines below are written with tabs:
\tthis line starts in column 4,
\t\tthis one, after two tabs, in column 8,
ab\t\tand this one, after ab and two tabs, in column 8 too.

CHARACTERS
The file is read byte by byte in code page 437, the character set of
the PC text screen. Bytes 32 to 126 are the usual ASCII characters; the
other bytes are drawn as their code page 437 glyphs, such as the box
lines ┌ ─ ┐ │ └ ┘. Even the control bytes other than tab are drawn as
glyphs, never sent to the terminal as commands, so a damaged file cannot
upset the screen.

LINE ENDS
Lines end with CR LF, the format's own line end; a lone CR or a lone LF
is accepted too. The last line need not end with one.

THE PREAMBLE
Lines before the first header are read and skipped. Use them for notes
about the file: its version, its author, how it was made.

WHERE THE FILE LIVES
QXHELP reads QX.HLP from the current directory when it starts, and
keeps it open until the help window closes.

See also: [[Writing Topics]]  [[Links]]  [[Calling QXHELP]]  [[Contents]]
"""),

("Writing Topics", """\
A few habits make a help file pleasant to read.

- Start with Contents and link every topic from it, so that the reader
  can reach everything with Tab and Enter.
- Keep lines within 75 columns, the width of the window on an 80-column
  terminal; wider lines need sideways scrolling. Keep one wide topic,
  if any, for a table that needs the room.
- The first 15 lines of a topic are its first page: say there what
  matters most.
- End each topic with links to the related topics.
- Check every link: its name must match a topic's name line letter for
  letter, blanks included (letter case aside). A misspelt link gives
  "Help topic '<name>' not found." when it is followed.
- Close every link on the line it starts on. An unfinished link gives
  "No topic end marker found." and stops Tab there.
- Leave commas out of the names that programs hand over, or have the
  program put the name between double quotes.
- Do not end a name line with a blank by accident: the blank is part of
  the name.
- Keep names short: the Index list shows about 34 characters.
- Use tabs only where you know where the stops fall (columns 4, 8, 12
  ...); spaces are safer in tables.
- A little box drawing makes a table clearer; see
  [[Unit Conversions]] for an example.
- Write a large file with a script. QXHELP's own help file is made that
  way, and the script checks every link before it writes the file.

See also: [[Help File Format]]  [[Links]]  [[Contents]]
"""),

("Troubleshooting", """\
The messages QXHELP may show, what they mean, and what to do about them.
Messages about help come in a box titled Help, messages of the
calculator in a box titled Calculator; Enter or OK closes them.

"Help file <path> not found or invalid, program will proceed but help
will be unavailable."
    There is no readable QX.HLP in the current directory; <path> tells
    where QXHELP looked. Start your program from the directory that
    holds QX.HLP, or copy the file there. A second message follows,
    "Help topic '<name>' not found.", and QXHELP ends. When the topic
    was DIGITRON, the calculator opens after the first message as usual.

"<name> is not a valid Help file."
    <name> is the help file, QX.HLP. It was found but has no header
    line, no line that is just .TOPIC:. Check that the headers are in
    capitals and begin in the first column. QXHELP then tells you that
    no help file is registered ("You must call the HelpRegister
    procedure before calling HelpShowTopic.") and ends.

"Help topic '<name>' not found."
    The help file has no topic of that name. Compare the names letter
    for letter, blanks included; letter case does not matter. A blank
    after the name in QXHELP.TMP is a common cause. Following a
    misspelt link gives the same message; you stay where you were.

"Help topic '<name>' has no text."
    The topic's name line is followed at once by the next header or by
    the end of the file. Give the topic at least one line of text.

"A Help topic must be supplied"
    The first line of QXHELP.TMP was empty. Write the topic name on the
    first line; see [[Calling QXHELP]].

"No topic end marker found."
    A link starts on this line of the topic but does not end on it, and
    Tab stops there. Close the link on the same line of the help file.

"Can't divide by zero"
    The calculator was asked to divide by 0. Close the message; the
    first number is still there, and the calculation goes on from it.

"Overflow"
    A result of the calculator is too large to hold, above about
    1.8D+308. The operation is not carried out; the readout shows the
    last good value.

TERMINAL TROUBLE
- Esc takes half a second to act: inside tmux, lower escape-time.
- Home, End, Ctrl+Home or Ctrl+End do nothing: check TERM; inside tmux
  it should be tmux-256color.
- The mouse does nothing: inside tmux, switch the mouse on.
- Box lines and arrows look wrong: use a UTF-8 locale.
- QXHELP ends at once with exit status 2: it found no terminal to use.
All of these are explained in [[Terminal Tips]].

IN THE CALCULATOR
- The digits you type do not show: click any key of the keypad once,
  and the keyboard belongs to the keypad again.
- Esc does not close the calculator: Esc clears. Use Hide (Alt+H).

See also: [[Exit Status]]  [[Help File Format]]  [[Contents]]
"""),

("Terminal Tips", """\
QXHELP runs in any terminal that ncurses knows. These settings let it
work at its best.

TERM
TERM must name your terminal. Most terminal windows want
xterm-256color. Inside tmux use tmux-256color, with this line in
~/.tmux.conf:
    set -g default-terminal tmux-256color
With a wrong TERM some keys, such as Home, End, Ctrl+Home and Ctrl+End,
may not be understood, and the colours may be off.

ESC INSIDE TMUX
After Esc, tmux waits to see whether more keys follow: half a second,
unless you tell it otherwise. For an Esc that acts at once, put this
line in ~/.tmux.conf:
    set -sg escape-time 10

THE MOUSE
QXHELP switches the terminal's mouse reporting on while it runs and off
again when it ends. Inside tmux the mouse needs
    set -g mouse on
To select text with the mouse while QXHELP runs, hold Shift as you drag
(most terminals allow this).

CTRL+HOME AND CTRL+END
Some terminals keep these keys for themselves, to scroll their own
history. Free them in the terminal's settings, or use PgUp and PgDn.

COLOURS
QXHELP uses the 16 colours of the PC text screen. On a terminal with 8
colours (TERM=xterm or TERM=linux) it draws the bright colours as
near as the terminal allows.

CHARACTERS
Box lines and the arrows of links need a UTF-8 locale, for example
LANG=C.UTF-8. In other locales QXHELP uses simpler characters.

SIZE
QXHELP is laid out for 80 columns and 24 or 25 rows. It also works in a
larger terminal, and redraws itself when the terminal is resized.

THE SCREEN AROUND THE WINDOWS
Inside tmux, QXHELP takes a copy of the pane as its background, so the
calling program's screen stays visible around its windows. On the Linux
console it reads the screen from /dev/vcsa, where that is allowed.
Elsewhere the background is black. Either way, the terminal is restored
when QXHELP ends, also after Ctrl+C.

See also: [[Troubleshooting]]  [[Keys]]  [[Mouse]]  [[Contents]]
"""),

("Key Summary", """\
Every key and mouse action at a glance. The table is wider than the
window: press End or Right to see its right part, and Home to come back.

┌──────────────┬──────────────────────────────────────────┬──────────────────────────────────────────┐
│ Key          │ In the help window                       │ In the calculator                        │
├──────────────┼──────────────────────────────────────────┼──────────────────────────────────────────┤
│ Up, Down     │ scroll one line                          │ -                                        │
│ PgUp, PgDn   │ scroll one page                          │ -                                        │
│ Ctrl+Home    │ go to the first line                     │ -                                        │
│ Ctrl+End     │ go to the last page                      │ -                                        │
│ Left, Right  │ scroll one column sideways               │ -                                        │
│ Home         │ back to the first column                 │ -                                        │
│ End          │ as far right as the longest line needs   │ -                                        │
│ Tab          │ select the next link                     │ move the keyboard to the next button     │
│ Shift+Tab    │ select the previous link                 │ move the keyboard to the previous button │
│ Enter        │ open the selected link                   │ =                                        │
│ Esc          │ close the window and end QXHELP          │ C: clear the calculation                 │
│ Backspace    │ -                                        │ CE: clear the number being typed         │
│ 0 to 9       │ -                                        │ digits                                   │
│ . or ,       │ -                                        │ decimal key                              │
│ + - * /      │ -                                        │ operators                                │
│ =            │ -                                        │ =                                        │
│ %            │ -                                        │ per cent                                 │
│ O            │ Contents                                 │ -                                        │
│ I            │ Index                                    │ -                                        │
│ B            │ Back                                     │ -                                        │
│ T            │ History                                  │ -                                        │
│ /            │ find text in this topic                  │ -                                        │
│ n, F3        │ the next match                           │ -                                        │
│ N, Shift+F3  │ the previous match                       │ -                                        │
│ S            │ search all topics                        │ -                                        │
│ C            │ Cancel: close the window and end QXHELP  │ -                                        │
│ Y            │ Copy: the topic's text to the clipboard  │ -                                        │
│ Ctrl+Insert  │ the same as Y                            │ -                                        │
│ Alt+O        │ the Contents button                      │ -                                        │
│ Alt+I        │ the Index button                         │ -                                        │
│ Alt+B        │ the Back button                          │ -                                        │
│ Alt+H        │ the History button                       │ the Hide button                          │
│ Alt+C        │ the Cancel button                        │ the C button                             │
│ Alt+E        │ -                                        │ the CE button                            │
│ Alt+letter   │ -                                        │ the categories: F P W S M L D            │
│ Ctrl+C       │ end QXHELP at once                       │ end QXHELP at once                       │
├──────────────┼──────────────────────────────────────────┼──────────────────────────────────────────┤
│ Click        │ a button, a link, the scroll bar         │ any button                               │
│ Double-click │ in the Index or History list: open       │ -                                        │
│ Wheel        │ scroll the topic, or a list              │ -                                        │
└──────────────┴──────────────────────────────────────────┴──────────────────────────────────────────┘

In the Index and History lists, Up and Down move the highlight, Enter
opens the highlighted topic, Esc closes the list, and Tab moves between
the list and its buttons; letters select the first topic that starts
with them. See [[Finding Text]].

See also: [[Keys]]  [[Calculator Keys]]  [[Mouse]]  [[Contents]]
"""),

("About QXHELP", """\
QXHELP 1.0.0

A full-screen help viewer for the terminal, with a desk calculator
inside. A program hands it a topic name in the file QXHELP.TMP; QXHELP
shows that topic of the help file QX.HLP over the program's screen, and
ends when the reader closes the window.

On the command line, qxhelp --version prints the version and
qxhelp --help a short summary. QXHELP takes no other arguments.

QXHELP is written in C++ on its own small character-mode forms
platform, and draws on the terminal through ncurses.

This help file describes QXHELP itself. Use it as an example of the
format when you write the help file of your own program; see
[[Help File Format]] and [[Writing Topics]].

See also: [[Calling QXHELP]]  [[Contents]]
"""),
]

LINK = re.compile(r"\[\[([^\]]*)\]\]")


def expand_tabs(line):
    """Expands tabs as the viewer does: stops at the 1-based columns 4, 8, 12, ..."""
    out = []
    for ch in line:
        if ch == "\t":
            position = len(out) + 1
            out.extend(" " * (4 - position % 4))
        else:
            out.append(ch)
    return "".join(out)


def topic_lines(text):
    return LINK.sub(lambda m: START + m.group(1) + END, text).rstrip("\n").split("\n")


def check(topics):
    """Returns the faults found; an empty list means the file is sound."""
    faults = []
    names = [name for name, _ in topics]
    known = {name.upper() for name in names}
    if len(known) != len(names):
        faults.append("two topics share a name")
    if "CONTENTS" not in known:
        faults.append("no topic Contents")
    linked_from_contents = set()
    longest_topic = 0
    wide_lines = 0
    for name, lines in topics:
        if name != name.strip() or not name:
            faults.append(f"topic {name!r}: blank at the edge of its name")
        if not lines:
            faults.append(f"topic {name!r}: no text")
        longest_topic = max(longest_topic, len(lines))
        for number, line in enumerate(lines, 1):
            where = f"topic {name!r}, line {number}"
            if line.rstrip(" ") == ".TOPIC:":
                faults.append(f"{where}: reads as a header")
            for ch in line:
                if ch not in "\t" + START + END + BOX_CHARS and not " " <= ch <= "~":
                    faults.append(f"{where}: character {ch!r} not allowed")
            width = len(expand_tabs(line))
            if width > TEXT_WIDTH:
                if name == WIDE_TOPIC:
                    wide_lines += 1
                else:
                    faults.append(f"{where}: {width} columns, wider than the window")
            rest = line
            while START in rest or END in rest:
                start, end = rest.find(START), rest.find(END)
                if start < 0 or (0 <= end < start):
                    faults.append(f"{where}: end mark without a start mark")
                    break
                if end < 0:
                    faults.append(f"{where}: start mark without an end mark")
                    break
                target = rest[start + 1:end]
                if START in target or not target:
                    faults.append(f"{where}: malformed link {target!r}")
                elif target.upper() not in known:
                    faults.append(f"{where}: link to missing topic {target!r}")
                elif name == "Contents":
                    linked_from_contents.add(target.upper())
                rest = rest[end + 1:]
    missing = known - linked_from_contents - {"CONTENTS"}
    if missing:
        faults.append(f"Contents does not link to {sorted(missing)}")
    if longest_topic < 4 * PAGE_ROWS:
        faults.append("no topic is long enough to page through")
    if wide_lines == 0:
        faults.append(f"topic {WIDE_TOPIC!r} is not wider than the window")
    return faults


def render(topics):
    lines = PREAMBLE.split("\n")
    for name, text_lines in topics:
        lines += [".TOPIC:", name] + text_lines
    data = "".join(line + "\r\n" for line in lines).encode("cp437")
    for byte in data:
        allowed = byte in (9, 10, 13, 16, 17) or 32 <= byte <= 126 or byte in BOX_BYTES
        if not allowed:
            raise ValueError(f"byte {byte:#04x} would be written")
    return data


def main(argv):
    topics = [(name, topic_lines(text)) for name, text in TOPICS]
    faults = check(topics)
    for fault in faults:
        print(f"QX.HLP: {fault}", file=sys.stderr)
    if faults:
        return 1
    data = render(topics)
    target = pathlib.Path(__file__).with_name("QX.HLP")
    if argv[1:] == ["--check"]:
        if not target.exists() or target.read_bytes() != data:
            print(f"{target} is out of date: run {argv[0]}", file=sys.stderr)
            return 1
        return 0
    if argv[1:]:
        print(__doc__, file=sys.stderr)
        return 2
    target.write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
