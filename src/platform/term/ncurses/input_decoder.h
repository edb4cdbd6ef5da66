#pragma once
// From the bytes the terminal sends to input events: typed characters (UTF-8, or the
// single bytes of the locale's character set), keys as escape sequences, and mouse
// reports in both encodings. Where each key or report ends is decided here, so reports
// that arrive together in one read are each their own events, as if they had come
// alone. Pure: the backend reads, and tells the time.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/term/events.h"

namespace qx::term::ncurses {

class InputDecoder {
 public:
  // Bytes 0x80 to 0xFF as the characters of a locale that is not UTF-8 (0: none).
  using HighBytes = std::array<char32_t, 128>;

  // An Esc with nothing after it for this long is the Esc key.
  static constexpr std::uint64_t kEscDelayMs = 25;
  // A sequence that has begun (ESC [, ESC O and a digit, a character's first bytes) is
  // waited for this long, then dropped whole: its bytes are never typed characters.
  static constexpr std::uint64_t kSequenceWaitMs = 500;
  // The rest of a sequence whose Esc came alone and was taken for the Esc key may still
  // come this long after the Esc: it is taken and dropped.
  static constexpr std::uint64_t kLateRestMs = 100;

  // Without high bytes the input is UTF-8.
  explicit InputDecoder(std::optional<HighBytes> high = std::nullopt) : high_(high) {}

  // Bytes read at nowMs: the events they complete, in order.
  std::vector<InputEvent> Feed(std::string_view bytes, std::uint64_t nowMs);
  // When the bytes kept, the start of a key or report, are decided without their rest;
  // nothing when none are kept.
  std::optional<std::uint64_t> Deadline() const;
  // The deadline has passed: a lone Esc is the Esc key (ESC O is Alt+O), a begun
  // sequence is dropped.
  std::vector<InputEvent> Expire(std::uint64_t nowMs);
  // Until when bytes may still come that belong to what has been read: at the end they
  // are taken, so that none is left for the caller to read.
  std::optional<std::uint64_t> RestDue(std::uint64_t nowMs) const;
  // The mouse button held down, 0 when none: the backend asks for motion reports meanwhile.
  int Held() const { return held_; }

 private:
  void Decode(std::uint64_t nowMs, std::vector<InputEvent>& events);
  void Emit(std::optional<InputEvent> event, std::vector<InputEvent>& events);
  std::optional<char32_t> Character(std::string_view bytes) const;
  std::optional<InputEvent> Meaning(int kind, std::string_view frame, std::uint64_t nowMs);

  std::optional<HighBytes> high_;
  std::string kept_;
  std::uint64_t keptSince_ = 0;
  bool keptBegun_ = false;        // kept_ waits the long wait, not the Esc delay
  bool orphan_ = false;           // kept_ is the late rest of an Esc already taken
  bool skipping_ = false;         // inside a sequence too long to keep: its bytes go
  std::uint64_t lateRestUntil_ = 0;
  int held_ = 0;
};

}  // namespace qx::term::ncurses
