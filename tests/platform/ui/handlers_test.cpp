// The binding helpers: what reaches a handler of each shape, the one entry per control
// that the form's controls look their handlers up in, and the check at registration
// that every control bound exists.
#include "platform/ui/handlers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/lang/error.h"
#include "platform/term/virtual_terminal.h"
#include "platform/ui/runtime.h"

namespace qx::test {
namespace {

// Looks a control up by exact name, front to back, and returns a reference into the form, not a
// copy. ADD_FAILURE marks the test failed but doesn't stop it, so a missing name still needs
// something to return.
const ui::ControlHandlers& Bound(const ui::FormHandlers& form, const std::string& control) {
  for (const auto& [name, handlers] : form.controls) {
    if (name == control) return handlers;
  }
  ADD_FAILURE() << "nothing bound to " << control;
  // Static, so that the returned reference outlives the call.
  static const ui::ControlHandlers none;
  return none;
}

TEST(Binding, AHandlerGetsTheIndexAndTheArgumentsItTakes) {
  ui::FormHandlers form;
  std::vector<std::string> calls;
  const auto note = [&calls](std::string call) { calls.push_back(std::move(call)); };
  ui::OnClick(form, "cmdArray", [&](int index) { note("click " + std::to_string(index)); });
  ui::OnClick(form, "cmdPlain", [&] { note("click"); });
  ui::OnDoubleClick(form, "lstItems", [&] { note("double click"); });
  ui::OnChange(form, "vscBar", [&](int index) { note("change " + std::to_string(index)); });
  // The note is taken before the key is zeroed, so the log holds 97, the code of 'a', while the
  // caller's variable ends as 0.
  ui::OnKeyPress(form, "pctArray", [&](int index, int& keyAscii) {
    note("key press " + std::to_string(index) + " " + std::to_string(keyAscii));
    keyAscii = 0;
  });
  ui::OnKeyPress(form, "pctPlain", [](int& keyAscii) { keyAscii = 'B'; });
  ui::OnKeyUp(form, "pctPlain", [](int& keyCode, int& shift) {
    keyCode += 1;
    shift = 4;
  });
  // Each argument changes differently, so a mix-up in their order would show: button 1 and shift 2
  // give button 2, x goes from 5 to 6 and y from 6 to 8.
  ui::OnMouseUp(form, "pctPlain", [](int& button, int& shift, float& x, float& y) {
    button = shift;
    x += 1;
    y += 2;
  });
  ui::OnMouseUp(form, "pctArray", [&] { note("mouse up"); });

  // A call passes the index whether or not the handler takes one; the vscBar handler shows that -1
  // arrives unchanged.
  Bound(form, "cmdArray").Click(3);
  Bound(form, "cmdPlain").Click(-1);
  Bound(form, "lstItems").DoubleClick(-1);
  Bound(form, "vscBar").Change(-1);
  int keyAscii = 'a';
  Bound(form, "pctArray").KeyPress(2, keyAscii);
  EXPECT_EQ(keyAscii, 0) << "the handler's change reaches the event";
  keyAscii = 'b';
  Bound(form, "pctPlain").KeyPress(-1, keyAscii);
  EXPECT_EQ(keyAscii, 'B');
  int keyCode = 40, shift = 0;
  Bound(form, "pctPlain").KeyUp(-1, keyCode, shift);
  EXPECT_EQ(keyCode, 41);
  EXPECT_EQ(shift, 4);
  int button = 1;
  float x = 5, y = 6;
  shift = 2;
  Bound(form, "pctPlain").MouseUp(-1, button, shift, x, y);
  EXPECT_EQ(button, 2);
  EXPECT_EQ(x, 6);
  EXPECT_EQ(y, 8);
  Bound(form, "pctArray").MouseUp(0, button, shift, x, y);
  // The three pctPlain handlers log nothing, so nine calls leave six entries.
  EXPECT_EQ((std::vector<std::string>{"click 3", "click", "double click", "change -1",
                                      "key press 2 97", "mouse up"}),
            calls);
}

// A control's handlers are looked up as one entry: events bound one by one must land in
// the same entry, and binding an event again replaces its handler.
TEST(Binding, EventsOfOneControlShareItsEntry) {
  ui::FormHandlers form;
  int clicks = 0, pressed = 0;
  ui::OnKeyPress(form, "pctText", [&](int&) { ++pressed; });
  // Bound between two pctText events, so the next one must find an entry that is no longer the
  // last. The 100 tells the outcomes apart: clicks ends at 1 if replaced, 100 if this handler
  // stayed, 101 if both ran.
  ui::OnClick(form, "cmdGo", [&] { clicks += 100; });
  ui::OnKeyUp(form, "pctText", [](int&, int&) {});
  ui::OnMouseUp(form, "pctText", [] {});
  ui::OnClick(form, "cmdGo", [&] { ++clicks; });
  // Fatal on a mismatch, because the lines below index both entries.
  ASSERT_EQ(form.controls.size(), 2u);
  EXPECT_EQ(form.controls[0].first, "pctText");
  EXPECT_EQ(form.controls[1].first, "cmdGo");
  const ui::ControlHandlers& text = form.controls[0].second;
  EXPECT_TRUE(text.KeyPress && text.KeyUp && text.MouseUp);
  EXPECT_FALSE(text.Click || text.DoubleClick || text.Change);
  int key = 'k';
  text.KeyPress(-1, key);
  form.controls[1].second.Click(-1);
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(clicks, 1);
}

// Controls are found with their case ignored, so their entries are too: a second
// spelling of a name binds into the same entry rather than one that is never looked up.
TEST(Binding, SpellingsOfANameInAnotherCaseShareItsEntry) {
  ui::FormHandlers form;
  ui::OnClick(form, "cmdGo", [] {});
  ui::OnKeyPress(form, "CMDGO", [](int&) {});
  ASSERT_EQ(form.controls.size(), 1u);
  EXPECT_EQ(form.controls[0].first, "cmdGo");
  EXPECT_TRUE(form.controls[0].second.Click && form.controls[0].second.KeyPress);
}

// A handler bound to a control the layout lacks would never run: registration refuses
// the table, naming the form and the control, and the form stays unknown.
TEST(Binding, RegistrationRefusesAControlTheLayoutDoesNotHave) {
  const ui::FormLayout layout{
      .name = "frmOne", .caption = "One", .tag = "", .left = 0, .top = 0, .width = 30,
      .height = 10,
      .controls = {{.kind = ui::ControlKind::Button, .name = "cmdOK", .width = 6, .height = 3},
                   {.kind = ui::ControlKind::PictureBox, .name = "pctArea", .width = 6,
                    .height = 3}}};
  const struct {
    const char* control;
    bool known;
  } cases[] = {
      {"cmdOK", true}, {"CMDok", true}, {"pctArea", true},
      {"cmdOK2", false}, {"cmdO", false}, {"cmd OK", false}, {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    ui::FormHandlers handlers;
    ui::OnClick(handlers, "cmdOK", [] {});
    ui::OnMouseUp(handlers, c.control, [] {});
    term::VirtualTerminal vt;
    ui::Runtime runtime(vt, vt);
    if (c.known) {
      EXPECT_NO_THROW(runtime.Register(layout, handlers));
      EXPECT_EQ(runtime.Touch("frmOne").Name(), "frmOne");
      continue;
    }
    try {
      runtime.Register(layout, handlers);
      ADD_FAILURE() << "registered";
    } catch (const std::logic_error& e) {
      EXPECT_EQ(std::string(e.what()),
                "frmOne has no control " + std::string(c.control) + " to bind handlers to");
    }
    try {
      runtime.Touch("frmOne");
      ADD_FAILURE() << "the refused form was registered";
    } catch (const lang::Error& e) {
      EXPECT_EQ(e.code(), lang::ErrorCode::ControlNotFound);
    }
  }
}

}  // namespace
}  // namespace qx::test
