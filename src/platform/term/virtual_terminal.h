#pragma once
// A terminal in memory: a cell grid of a given size and a script of input events with
// checkpoints. Checkpoints run inside the event loop when the runtime asks for the next
// event, so a test drives the whole program exactly as a user does and looks at the
// screen and the state on the way.
//
// Time is the script's: each step arrives at the time of the script's clock when it was
// added (Pause moves that clock on), and the terminal's clock shows the arrival of the
// last step taken. Waiting for the next step takes it whenever it arrives; asking
// without waiting (Poll) finds only what has arrived by now. While the program works
// without waiting, time passes only if the test says how fast (SetClockStep).
// The events that have arrived up to the next checkpoint count as waiting together, as
// a burst of keys does on a real terminal: the runtime presents a frame before each
// checkpoint, not after every event.
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "platform/term/backend.h"

namespace qx::term {

// Thrown by Next() when the script has run out while the program still waits for input.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("input script exhausted") {}
};

class VirtualTerminal : public Display, public InputSource {
 public:
  explicit VirtualTerminal(int width = 80, int height = 25);

  // Display
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Present(const screen::ScreenBuffer& frame) override;
  std::optional<screen::ScreenBuffer> Snapshot() override { return snapshot_; }
  void SetClipboard(std::string_view text, lang::Encoding) override { clipboard_ = text; }

  // InputSource
  InputEvent Next() override;
  std::optional<InputEvent> Poll() override;
  std::uint64_t NowMs() override;
  bool Pending() override;

  // The script.
  VirtualTerminal& Key(int code, int shift = 0);     // a key that types nothing
  VirtualTerminal& Char(int ch);                      // a character key (code derived)
  VirtualTerminal& Type(std::string_view text);       // one Char per byte
  // Each character of UTF-8 text typed, as the terminal backend gives it on a UTF-8
  // terminal.
  VirtualTerminal& TypeUtf8(std::string_view text);
  VirtualTerminal& Alt(char letter);
  VirtualTerminal& Click(int x, int y, int button = 1);
  VirtualTerminal& DoubleClick(int x, int y);
  VirtualTerminal& Drag(int fromX, int fromY, int toX, int toY);
  VirtualTerminal& Wheel(int x, int y, bool up);
  VirtualTerminal& Mouse(MouseEvent e);
  VirtualTerminal& Resize(int width, int height);
  VirtualTerminal& Checkpoint(std::function<void()> check);
  // The steps added after it arrive ms later.
  VirtualTerminal& Pause(std::uint64_t ms);
  // Each look at the clock finds it ms later than the look before, as if the program's
  // work between them took that long.
  void SetClockStep(std::uint64_t ms) { clockStep_ = ms; }

  // What the caller's screen held before the program started.
  void SetSnapshot(screen::ScreenBuffer snapshot) { snapshot_ = std::move(snapshot); }

  // The screen as last presented.
  const screen::ScreenBuffer& Screen() const { return screen_; }
  std::string Row(int y) const { return screen_.RowText(y); }
  // Finds text on the screen; the position of its first cell.
  std::optional<screen::Point> Find(std::string_view text) const;
  std::string Text() const;  // all rows joined with '\n'
  const std::string& Clipboard() const { return clipboard_; }
  int Presents() const { return presents_; }
  // Frames presented while scripted input was waiting to be taken.
  int PresentsWhileInputWaits() const { return presentsWhileWaiting_; }
  bool ScriptDone() const { return script_.empty(); }

 private:
  struct Step {
    std::uint64_t at;  // arrival
    std::variant<InputEvent, std::function<void()>> what;
  };
  void Add(InputEvent event) { script_.push_back({clock_, std::move(event)}); }
  // Takes the next step: runs checkpoints on the way, gives the next event; none when
  // the script ends or, unless waiting, when the next step has not arrived yet.
  std::optional<InputEvent> Take(bool wait);
  int width_, height_;
  screen::ScreenBuffer screen_;
  std::optional<screen::ScreenBuffer> snapshot_;
  std::string clipboard_;
  std::deque<Step> script_;
  std::uint64_t clock_ = 1000;  // the script's, for the steps added
  std::uint64_t now_ = 1000;    // the program's
  std::uint64_t clockStep_ = 0;
  int presents_ = 0, presentsWhileWaiting_ = 0;
};

}  // namespace qx::term
