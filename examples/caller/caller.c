/* A small curses application that calls QXHELP: a form of three fields, F1 for help on
 * the field being edited, F2 for the calculator. Run it in a directory that holds
 * QX.HLP (examples/ does):
 *
 *     build/examples/caller/caller [path of qxhelp]
 */
#include <curses.h>
#include <stdio.h>
#include <string.h>

#include "qxhelp_call.h"

enum { kFields = 3, kWidth = 30, kLabelColumn = 4, kFieldColumn = 24, kFirstRow = 4 };

struct Field {
  const char* label;
  const char* topic; /* of QX.HLP: what F1 shows for this field */
  char text[kWidth + 1];
};

static struct Field fields[kFields] = {
    {"Gauge", "Using Help", ""},
    {"Pressure", "Unit Conversions", ""},
    {"Remarks", "Calling QXHELP", ""},
};
static int focus = 0;
static char status[80] = "F1 help on this field   F2 calculator   Tab next field   F10 end";

static void Draw(void) {
  int i;
  erase();
  mvaddstr(1, kLabelColumn, "Gauge reading");
  for (i = 0; i < kFields; ++i) {
    mvaddstr(kFirstRow + 2 * i, kLabelColumn, fields[i].label);
    attron(A_REVERSE);
    mvprintw(kFirstRow + 2 * i, kFieldColumn, "%-*s", kWidth, fields[i].text);
    attroff(A_REVERSE);
  }
  mvaddstr(LINES - 1, 0, status);
  move(kFirstRow + 2 * focus, kFieldColumn + (int)strlen(fields[focus].text));
  refresh();
}

static void Help(const char* topic, const char* program) {
  const int result = qxhelp_call(topic, program);
  if (result < 0) {
    snprintf(status, sizeof status, "qxhelp could not be run");
  } else {
    snprintf(status, sizeof status, "qxhelp ended with status %d", result);
  }
}

int main(int argc, char** argv) {
  const char* program = argc > 1 ? argv[1] : NULL;
  int key;
  initscr();
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  Draw();
  while ((key = getch()) != KEY_F(10)) {
    struct Field* field = &fields[focus];
    const size_t length = strlen(field->text);
    if (key == KEY_F(1)) {
      Help(field->topic, program);
    } else if (key == KEY_F(2)) {
      Help("DIGITRON", program);
    } else if (key == '\t' || key == KEY_DOWN) {
      focus = (focus + 1) % kFields;
    } else if (key == KEY_BTAB || key == KEY_UP) {
      focus = (focus + kFields - 1) % kFields;
    } else if ((key == KEY_BACKSPACE || key == 127 || key == '\b') && length > 0) {
      field->text[length - 1] = '\0';
    } else if (key >= ' ' && key < 127 && length < kWidth) {
      field->text[length] = (char)key;
      field->text[length + 1] = '\0';
    }
    Draw();
  }
  endwin();
  return 0;
}
