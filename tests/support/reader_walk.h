#pragma once
// The reader's walk that the whole-program fuzz target takes through each help file and
// the tests take through the files it has kept: links by Tab and Enter and by a click,
// scrolling, the Index and History dialogs, Back, finding text in the topic and in all
// topics; then enough Esc to close whatever is still open.
#include "platform/term/virtual_terminal.h"

namespace qx::support {

inline void ScriptReaderWalk(term::VirtualTerminal& vt) {
  namespace key = term::key;
  namespace shift = term::shift;
  vt.Key(key::Tab).Key(key::Enter).Key(key::PageDown).Key(key::End, shift::Ctrl)
      .Key(key::Right).Key(key::End).Key(key::Tab, shift::Shift).Key(key::Tab, shift::Shift)
      .Key(key::Enter).Char('i').Key(key::Down).Key(key::Enter).Char('b').Char('t')
      .Key(key::Enter).Click(5, 8).Click(20, 9).Key(key::Home, shift::Ctrl)
      .Char('/').Type("e").Key(key::Enter).Key(key::Enter).Char('n').Key(key::F3, shift::Shift)
      .Char('S').Key(key::Enter).Key(key::Down).Key(key::Enter).Char('N');
  for (int i = 0; i < 8; ++i) vt.Key(key::Escape);
}

}  // namespace qx::support
