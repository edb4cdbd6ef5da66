/*
 * Plays a queue of timed steps to the program and keeps the last frame it presented. The script
 * calls append at the back, stamped with clock_, while Take removes from the front and carries
 * now_ forward; Next and Poll are both Take, with and without waiting. The two clocks are
 * separate, so a whole script can be written before the program runs and still arrive in its own
 * time. Mouse gestures push clock_ on after themselves, whereas keys leave it alone and so arrive
 * as one burst unless Pause comes between.
 */
#include "platform/term/virtual_terminal.h"

#include <algorithm>
#include <utility>

#include "platform/lang/utf8.h"
#include "platform/term/typed_char.h"

namespace qx::term {

namespace {
// Far apart enough that separate clicks are never taken for a double click.
constexpr std::uint64_t kUnrelatedGapMs = 1000;
}  // namespace

VirtualTerminal::VirtualTerminal(int width, int height)
    : width_(width), height_(height), screen_(width, height) {}

void VirtualTerminal::Present(const screen::ScreenBuffer& frame) {
  screen_ = frame;
  ++presents_;
  // Judged at the moment of the frame: a checkpoint at the front of the queue does not count as
  // waiting.
  if (Pending()) ++presentsWhileWaiting_;
}

std::optional<InputEvent> VirtualTerminal::Take(bool wait) {
  while (!script_.empty() && (wait || script_.front().at <= now_)) {
    // The step leaves the queue before it runs, so a check may add steps itself or ask ScriptDone
    // without meeting its own entry.
    Step step = std::move(script_.front());
    script_.pop_front();
    // SetClockStep may have carried the program's clock past the step: with now_ at 1500, a step
    // stamped 1200 leaves it at 1500, so time does not run back.
    now_ = std::max(now_, step.at);
    if (auto* check = std::get_if<std::function<void()>>(&step.what)) {
      (*check)();
      continue;
    }
    InputEvent event = std::get<InputEvent>(std::move(step.what));
    // The size changes when the event is handed over, not when Resize is scripted, so Width and
    // Height agree with what the program has been told.
    if (const auto* resize = std::get_if<ResizeEvent>(&event)) {
      width_ = resize->width;
      height_ = resize->height;
    }
    return event;
  }
  return std::nullopt;
}

InputEvent VirtualTerminal::Next() {
  // Checkpoints left at the end of the script still run here before the throw.
  if (std::optional<InputEvent> event = Take(true)) return *event;
  throw ScriptExhausted();
}

std::optional<InputEvent> VirtualTerminal::Poll() { return Take(false); }

std::uint64_t VirtualTerminal::NowMs() {
  // Steps before it answers: from 1000 with a step of 5, the first look gives 1005. This is also
  // what lets Poll reach later steps while the program is busy.
  now_ += clockStep_;
  return now_;
}

// A checkpoint is the test looking at the screen: input behind it is not waiting yet.
bool VirtualTerminal::Pending() {
  return !script_.empty() && std::holds_alternative<InputEvent>(script_.front().what) && script_.front().at <= now_;
}

VirtualTerminal& VirtualTerminal::Key(int code, int shift) {
  KeyEvent e{code, 0, shift, clock_};
  const bool plain = (shift & (shift::Ctrl | shift::Alt)) == 0;
  // Shift alone still counts as plain. Button::HandleKey looks at ch and not at code, so Enter and
  // Space must carry their character here.
  if (plain && (code == key::Backspace || code == key::Tab || code == key::Enter ||
                code == key::Escape || code == key::Space)) {
    e.ch = code;
  }
  Add(e);
  return *this;
}

VirtualTerminal& VirtualTerminal::Char(int ch) {
  KeyEvent e = CharKey(ch);
  e.timeMs = clock_;
  Add(e);
  return *this;
}

VirtualTerminal& VirtualTerminal::Type(std::string_view text) {
  // Unsigned, so that bytes from 0x80 up stay 128 to 255 where char is signed.
  for (unsigned char c : text) Char(c);
  return *this;
}

VirtualTerminal& VirtualTerminal::TypeUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = lang::utf8::Next(text, pos);
    std::optional<KeyEvent> e = c < 0x80 ? CharKey(static_cast<int>(c)) : NonAsciiCharKey(c);
    // What is no character to type adds no step; Next has already moved pos past it.
    if (!e) continue;
    e->timeMs = clock_;
    Add(*e);
  }
  return *this;
}

VirtualTerminal& VirtualTerminal::Alt(char letter) {
  // CharKey serves only to derive the code; ch stays 0, so the key types nothing.
  KeyEvent e = CharKey(static_cast<unsigned char>(letter));
  Add(KeyEvent{e.code, 0, shift::Alt, clock_});
  return *this;
}

VirtualTerminal& VirtualTerminal::Click(int x, int y, int button) {
  MouseEvent press{MouseEvent::Kind::Press, button, x, y, 0, clock_};
  MouseEvent release = press;
  release.kind = MouseEvent::Kind::Release;
  Add(InputEvent{press});
  Add(InputEvent{release});
  clock_ += kUnrelatedGapMs;
  return *this;
}

VirtualTerminal& VirtualTerminal::DoubleClick(int x, int y) {
  // Only the event times differ. From clock_ 1000 the presses are timed 1000 and 1100, yet all
  // four events arrive at 1000, and the next step is stamped 2000.
  for (std::uint64_t offset : {0, 100}) {
    MouseEvent press{MouseEvent::Kind::Press, 1, x, y, 0, clock_ + offset};
    MouseEvent release = press;
    release.kind = MouseEvent::Kind::Release;
    Add(InputEvent{press});
    Add(InputEvent{release});
  }
  clock_ += kUnrelatedGapMs;
  return *this;
}

VirtualTerminal& VirtualTerminal::Drag(int fromX, int fromY, int toX, int toY) {
  Add(InputEvent{MouseEvent{MouseEvent::Kind::Press, 1, fromX, fromY, 0, clock_}});
  Add(InputEvent{MouseEvent{MouseEvent::Kind::Drag, 1, toX, toY, 0, clock_ + 10}});
  Add(InputEvent{MouseEvent{MouseEvent::Kind::Release, 1, toX, toY, 0, clock_ + 20}});
  clock_ += kUnrelatedGapMs;
  return *this;
}

VirtualTerminal& VirtualTerminal::Wheel(int x, int y, bool up) {
  const auto kind = up ? MouseEvent::Kind::WheelUp : MouseEvent::Kind::WheelDown;
  Add(InputEvent{MouseEvent{kind, 0, x, y, 0, clock_}});
  clock_ += kUnrelatedGapMs;
  return *this;
}

VirtualTerminal& VirtualTerminal::Mouse(MouseEvent e) {
  // Time 0 means not stamped. An event with its own time keeps it and leaves clock_ alone, so a
  // caller can set the spacing of clicks.
  if (e.timeMs == 0) {
    e.timeMs = clock_;
    clock_ += kUnrelatedGapMs;
  }
  Add(InputEvent{e});
  return *this;
}

VirtualTerminal& VirtualTerminal::Resize(int width, int height) {
  Add(InputEvent{ResizeEvent{width, height}});
  return *this;
}

VirtualTerminal& VirtualTerminal::Checkpoint(std::function<void()> check) {
  script_.push_back({clock_, std::move(check)});
  return *this;
}

VirtualTerminal& VirtualTerminal::Pause(std::uint64_t ms) {
  clock_ += ms;
  return *this;
}

std::optional<screen::Point> VirtualTerminal::Find(std::string_view text) const {
  // An empty text would match at the first cell of any row, so it counts as not found.
  if (text.empty()) return std::nullopt;
  for (int y = 0; y < screen_.Height(); ++y) {
    const std::string row = screen_.RowText(y);
    const size_t at = row.find(text);
    // The offset in the row serves as the column, which relies on RowText giving one byte per
    // cell. Text that runs over a row's end is not found.
    if (at != std::string::npos) return screen::Point{static_cast<int>(at), y};
  }
  return std::nullopt;
}

std::string VirtualTerminal::Text() const {
  std::string all;
  for (int y = 0; y < screen_.Height(); ++y) {
    if (y) all += '\n';
    all += screen_.RowText(y);
  }
  return all;
}

}  // namespace qx::term
