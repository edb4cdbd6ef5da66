// The vertical scroll bar on the help window's frame by mouse and wheel: its Change
// handler redraws the text area and gives the focus back to it.
#include <string>

#include "app/help_app_fixture.h"
#include "platform/screen/canvas.h"

namespace qx::test {
namespace {

using help::HELP::vscHelp;

class HelpScrollBarsTest : public HelpAppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteFile("QX.HLP", HelpFile({{"Contents", Numbered("line ", 60)}}));
  }
  int TopLineShown() const { return std::stoi(Shown(0).substr(5)); }
  screen::Rect Bar() const { return vscHelp().ScreenRect(); }
  // The thumb: the one cell between the arrows that is not the light-shaded track.
  int ThumbRow() const {
    for (int y = Bar().y + 1; y < Bar().y + Bar().height - 1; ++y)
      if (vt.Screen().At(Bar().x, y).ch != screen::glyph::kLightShade) return y;
    ADD_FAILURE() << "no thumb on the bar";
    return Bar().y + 1;
  }
  void ExpectTop(int top, const char* what) {
    EXPECT_EQ(TopLineShown(), top) << what;
    EXPECT_EQ(vscHelp().Value(), top) << what;
    EXPECT_EQ(help::HELP::intTopLine, top) << what;
    EXPECT_TRUE(help::HELP::pctBackground().HasFocus()) << what;
  }
};

TEST_F(HelpScrollBarsTest, ArrowsTrackThumbAndWheel) {
  Then([this] {
    EXPECT_TRUE(vscHelp().Shown());
    EXPECT_FALSE(help::HELP::hscHelp().Shown()) << "the horizontal bar stays hidden";
    vt.Click(Bar().x, Bar().y + Bar().height - 1);
  });
  Then([this] {
    ExpectTop(2, "down arrow");
    vt.Click(Bar().x, Bar().y);
  });
  Then([this] {
    ExpectTop(1, "up arrow");
    vt.Click(Bar().x, Bar().y + Bar().height - 2);
  });
  Then([this] {
    ExpectTop(16, "track below the thumb");  // a page of 15 rows
    vt.Wheel(TextArea().x + 5, TextArea().y + 5, false);
  });
  Then([this] {
    ExpectTop(19, "wheel down over the text");
    vt.Drag(Bar().x, ThumbRow(), Bar().x, Bar().y + Bar().height - 2);
  });
  Then([this] {
    ExpectTop(46, "thumb dragged to the end");
    EXPECT_EQ(Shown(14), "line 60");
    vt.Key(term::key::Escape);
  });
  EXPECT_EQ(RunJourney().status, 0);
}

}  // namespace
}  // namespace qx::test
