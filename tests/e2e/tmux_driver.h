#pragma once
// The built program in a real terminal: a tmux server of its own (its own socket, so tests
// may run side by side), one pane of a given size running the program in a scratch
// directory, keys and mouse reports sent into the pane, and the pane's screen read back.
// tmux is run with fixed arguments and no shell between. Waits poll the screen until it
// shows what is expected and has stopped changing, within a timeout.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"

namespace qx::e2e {

struct PaneOptions {
  int width = 80, height = 25;
  std::string term = "tmux-256color";  // TERM inside the pane
  // Printed into the pane before the program starts: the caller's screen.
  std::string callerScreen{};
  // The caller goes on after the program: it prints "caller: status N, tty same" (or
  // "tty changed" when the terminal's modes differ from before) and keeps the pane open.
  bool callerContinues = false;
  // Or the caller as a script of its own, run by sh with the program as $0 and a file of
  // callerScreen as $1.
  std::string caller{};
  // Or a calling application of its own, run with its arguments instead of the program.
  std::vector<std::string> program{};
  // NAME=VALUE settings of the program's environment.
  std::vector<std::string> environment{};
};

class TmuxPane {
 public:
  static constexpr std::chrono::milliseconds kTimeout{10000};

  TmuxPane();
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // The program's current directory.
  const std::filesystem::path& Dir() const { return work_.Path(); }
  void WriteFile(const std::string& name, std::string_view bytes) const { work_.Write(name, bytes); }
  std::string ReadFile(const std::string& name) const { return work_.Read(name); }
  bool Exists(const std::string& name) const { return work_.Exists(name); }
  void CopyExample(const std::string& name) const;

  // Starts the built program in the pane.
  void Start(const PaneOptions& options = {});

  // Key names as tmux knows them ("Tab", "BTab", "C-End", "NPage", "M-i", "Escape"), each
  // sent by itself, so that Esc and the next key are never taken for Alt+key.
  void Keys(std::initializer_list<std::string_view> names);
  // Text typed as it is.
  void Type(std::string_view text);
  // Bytes as a terminal sends them, all in one write.
  void Send(std::string_view bytes);
  // A left click on the cell (from 0), encoded as the program asked the terminal for.
  void Click(int x, int y);
  void Resize(int width, int height);
  // Sends the signal to the program (not to a caller that started it).
  void Signal(int signal);

  // The screen's rows; with escapes, the colours and attributes as SGR sequences; with
  // history, the rows scrolled off the top before them.
  std::vector<std::string> Capture(bool escapes = false, bool history = false) const;
  // Waits until done(screen) holds on a screen that has stopped changing; the last
  // screen is reported when it does not. Returns the screen.
  std::vector<std::string> WaitFor(const std::function<bool(const std::vector<std::string>&)>& done,
                                   const std::string& what, bool escapes = false) const;
  std::vector<std::string> WaitForText(std::string_view text) const;
  // Waits for the program to end when it is the pane's own process; its exit status, or
  // none after the timeout or a signal.
  std::optional<int> WaitForExit() const;
  // The pane's state by a tmux format ("#{alternate_on}").
  std::string Query(std::string_view format) const;
  // The terminal's cursor: column and row, from 0.
  std::pair<int, int> Cursor() const;
  // The newest paste buffer (what the program put on the clipboard); none when there is none.
  std::optional<std::string> PasteBuffer() const;

  // Where text is on the screen: column and row, from 0, counted in characters.
  static std::optional<std::pair<int, int>> Find(const std::vector<std::string>& screen,
                                                 std::string_view text);
  // The character (UTF-8) in cell x of row y; "" beyond the row.
  static std::string CharAt(const std::vector<std::string>& screen, int x, int y);
  static bool Shows(const std::vector<std::string>& screen, std::string_view text) {
    return Find(screen, text).has_value();
  }
  static std::string Joined(const std::vector<std::string>& screen);

 private:
  struct Result {
    int status = -1;
    std::string out;
  };
  Result Tmux(std::vector<std::string> args) const;
  void TmuxOk(std::vector<std::string> args) const;

  std::string socket_;
  const support::TempDir work_;
  // The server's configuration and the caller's screen, apart from the program's files.
  const support::TempDir own_;
  bool started_ = false;
};

}  // namespace qx::e2e
