#pragma once
// One form registered from its layout with no handlers, on an 80-column virtual terminal:
// the form exactly as its layout builds it, with nothing changing it when it loads.
#include <gtest/gtest.h>

#include "platform/term/virtual_terminal.h"
#include "platform/ui/layout.h"
#include "platform/ui/runtime.h"

namespace qx::support {

template <const ui::FormLayout& (*Layout)(), int Rows = 25>
class LayoutTest : public ::testing::Test {
 protected:
  LayoutTest() { runtime.Register(Layout(), noHandlers_); }

  // Loads the form on first use.
  ui::Form& Form() { return runtime.Touch(Layout().name); }

 private:
  const ui::FormHandlers noHandlers_{};  // declared before the runtime, which must not outlive it

 protected:
  term::VirtualTerminal vt{80, Rows};
  ui::Runtime runtime{vt, vt};
};

}  // namespace qx::support
