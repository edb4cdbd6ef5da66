// Any bytes as the text of the first topic, Contents, shown by the help engine. The lines
// it holds must be the file's lines with their tabs expanded (none: its message), and the
// scroll ranges must fit them. Then one page is drawn, at a position the input picks or
// after Tab has selected the first link, and it must show on the virtual terminal exactly
// the bytes of those lines, each in its own cell, with the selected link's name, and
// nothing else, in the link colour. (One page an input: each costs whole frames.)
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "help_file_model.h"
#include "memory_file.h"
#include "help/help.h"
#include "help/help_module.h"
#include "platform/lang/files.h"
#include "platform/term/virtual_terminal.h"
#include "platform/ui/runtime.h"

namespace {

namespace HELP = qx::help::HELP;
using Lines = std::vector<std::string>;

constexpr char kStart = 17, kEnd = 16;

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_topic_page: %s\n", what);
  std::abort();
}

// The first topic's lines as the window holds them, element 0 unused.
Lines TopicLines(std::string_view file) {
  const qx::fuzz::model::HelpFile model = qx::fuzz::model::Read(file);
  Lines lines(1);
  for (const std::string_view line : model.topics.front().lines) lines.push_back(qx::fuzz::model::Expanded(line));
  return lines;
}

struct Page {
  const Lines& lines;
  const qx::term::VirtualTerminal& vt;
  int last = static_cast<int>(lines.size()) - 1;

  int Longest() const {
    std::size_t longest = 0;
    for (const auto& l : lines) longest = std::max(longest, l.size());
    return static_cast<int>(longest);
  }

  // The screen shows lines from top and columns from left in the text area, the
  // selected link's visible name in the link colour, everything else in the text colour.
  void Check(int top, int left) const {
    const qx::ui::PictureBox& box = HELP::pctBackground();
    const qx::screen::Rect area = box.ScreenRect();
    if (HELP::intTopLine != top || HELP::intLeftColumn != left) Fail("position not taken");
    if (HELP::vscHelp().Value() != top || HELP::hscHelp().Value() != left) Fail("scroll bars");
    const int linkLine = HELP::intLinkLine, linkColumn = HELP::intLinkColumn;
    const int linkEnd = linkColumn + static_cast<int>(HELP::strLinkTopic.size());
    const int text = box.ForeColor(), link = HELP::intLinkColor;
    for (int row = 0; row < area.height; ++row) {
      const int line = top + row;
      std::string_view shown;
      if (line <= last) shown = lines[static_cast<std::size_t>(line)];
      for (int x = 0; x < area.width; ++x) {
        const int column = left + x;
        const auto at = static_cast<std::size_t>(column) - 1;
        const char want = at < shown.size() ? shown[at] : ' ';
        const qx::screen::Cell& cell = vt.Screen().At(area.x + x, area.y + row);
        if (cell.ch != static_cast<unsigned char>(want) || cell.wide != 0) Fail("a cell shows another byte");
        const bool named = line == linkLine && column >= linkColumn && column < linkEnd;
        if (qx::screen::ForeOf(cell.attr) != (named ? link : text)) Fail("a cell in the wrong colour");
      }
    }
  }
};

// The start mark that Tab selects first: none, or one that an end mark closes.
bool FirstLinkIsClosed(const Lines& lines) {
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::size_t start = lines[i].find(kStart);
    if (start != std::string::npos) return lines[i].find(kEnd, start + 2) != std::string::npos;
  }
  return false;
}

void CheckSelection(const Lines& lines) {
  const int line = HELP::intLinkLine, column = HELP::intLinkColumn;
  if (line < 1 || line >= static_cast<int>(lines.size()) || column < 2) Fail("no link selected");
  for (int i = 1; i < line; ++i)
    if (lines[static_cast<std::size_t>(i)].find(kStart) != std::string::npos) Fail("a link passed over");
  const std::string& text = lines[static_cast<std::size_t>(line)];
  const std::size_t start = static_cast<std::size_t>(column) - 2;
  if (text[start] != kStart || text.find(kStart) != start) Fail("not the first start mark");
  const std::size_t end = text.find(kEnd, start + 2);
  if (text.substr(start + 1, end - start - 1) != HELP::strLinkTopic) Fail("another target");
}

// The help window stays shown, modeless, from one input to the next, so that the engine
// draws each topic at once: the runtime is made once per process, and the help file is
// one in memory that each input replaces.
class Window {
 public:
  Window() {
    qx::help::ResetModuleState();
    qx::help::RegisterForms(runtime_);
    runtime_.SetAppearance(qx::ui::Setting::AccessKeyColor, kLinkColour);
  }
  qx::term::VirtualTerminal& Terminal() { return vt_; }
  const qx::fuzz::MemoryFile& File() const { return file_; }

 private:
  static constexpr int kLinkColour = 15;
  qx::fuzz::MemoryFile file_;
  qx::term::VirtualTerminal vt_{80, 25};
  qx::ui::Runtime runtime_{vt_, vt_};
};

// Runs what a handler would and brings its drawing to the screen, as the event loop does
// before it waits for the next key (a scroll bar's Change handler may have done so).
template <class Handler>
void Presented(qx::term::VirtualTerminal& vt, Handler&& handler) {
  const int presents = vt.Presents();
  handler();
  if (vt.Presents() == presents) qx::ui::Runtime::Current().Redraw();
}

void ShowAndCheck(Window& window, const std::uint8_t* data, std::size_t size) {
  qx::term::VirtualTerminal& vt = window.Terminal();
  FuzzedDataProvider input(data, size);
  const bool tab = input.ConsumeBool();
  const int pickTop = input.ConsumeIntegral<std::uint8_t>();
  const int pickLeft = input.ConsumeIntegral<std::uint8_t>();
  const std::string file = ".TOPIC:\r\nContents\r\n" + input.ConsumeRemainingBytesAsString();
  const Lines lines = TopicLines(file);

  window.File().Replace(file);
  std::string name = window.File().Path();
  int registered = 0;
  HELP::HelpRegister(name, registered);
  if (registered == 0) Fail("the help file was not registered");
  // Shown after the first registration, as the first topic shows it, but modeless.
  if (!HELP::frmHelpMain->Visible()) HELP::frmHelpMain->Show(false);

  std::string topic = "Contents";
  if (lines.size() == 1) {
    // No text: the message, which Enter closes; the window stays as it was.
    bool shown = false;
    vt.Checkpoint([&] { shown = vt.Find("has no text") != std::nullopt; }).Key(qx::term::key::Enter);
    HELP::HelpShowTopic(topic);
    if (!shown || !vt.ScriptDone()) Fail("no message for a topic without text");
    return;
  }
  HELP::HelpShowTopic(topic);
  // An input is smaller than a first read: the topic is indexed whole at once.
  if (!HELP::strHelpLine.Indexed()) Fail("a short topic not indexed at once");
  if (HELP::strHelpLine.Count() + 1 != static_cast<std::int64_t>(lines.size())) Fail("the line count differs from the file's");
  for (std::size_t j = 1; j < lines.size(); ++j)
    if (HELP::strHelpLine.Line(static_cast<std::int64_t>(j)) != lines[j]) Fail("the lines held differ from the file's");
  const Page page{lines, vt};
  const qx::ui::PictureBox& box = HELP::pctBackground();
  const int lastTop = std::max(page.last - box.ClientHeight() + 1, 1);
  const int lastLeft = std::max(page.Longest() - box.ClientWidth() + 1, 1);
  if (HELP::vscHelp().Max() != lastTop || HELP::hscHelp().Max() != lastLeft) Fail("scroll ranges");
  if (tab && FirstLinkIsClosed(lines)) {
    Presented(vt, [] { HELP::HelpSelectLink(false); });
    CheckSelection(lines);
    page.Check(HELP::intTopLine, HELP::intLeftColumn);
    return;
  }
  // The first page, or another: picks past the range take the last, so that the fuzzer
  // reaches both edges often.
  const int top = std::clamp(pickTop, 1, lastTop), left = std::clamp(pickLeft, 1, lastLeft);
  Presented(vt, [&] { HELP::HelpDrawPage(top, left); });
  page.Check(top, left);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Window window;
  ShowAndCheck(window, data, size);
  // Each input starts from the engine's state at program start, whatever the one before
  // left, and holds no memory of its own past its end.
  qx::lang::FileTable().CloseAll();
  qx::help::ResetModuleState();
  return 0;
}
