// Any input as what a terminal sends, through the input decoder as the backend feeds it:
// reads of any size, each at its time, and Expire when a deadline has passed. The input
// is a list of keys and mouse reports (escape sequences, Alt and a key, typed characters
// in UTF-8, SGR and X10 reports, the Esc key) or raw noise. Until the first noise, what
// is sent must give exactly the events that each key or report gives when it comes alone,
// however the bytes are cut into reads, and each must be complete by itself; noise or
// not, every event must be one the runtime can take (known shift bits, a key code, a
// typed character only where its key types it and never a control character but
// Backspace, Tab, Enter and Esc, a mouse cell on no negative row or column), and the
// decoder must never keep bytes without a deadline for them.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "platform/lang/utf8.h"
#include "platform/term/event_compare.h"
#include "platform/term/ncurses/input_decoder.h"

namespace {

using qx::term::InputEvent;
using qx::term::KeyEvent;
using qx::term::MouseEvent;
using qx::term::ncurses::InputDecoder;
using Events = std::vector<InputEvent>;

constexpr char kEsc = '\033';
// Long enough for every wait of the decoder to have passed.
constexpr std::uint64_t kPause = 10 * InputDecoder::kSequenceWaitMs;

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_input_decoder: %s\n", what);
  std::abort();
}

void CheckEvent(const InputEvent& e) {
  if (const auto* m = std::get_if<MouseEvent>(&e)) {
    if (m->x < 0 || m->y < 0) Fail("a mouse cell off the screen");
    return;
  }
  const auto* k = std::get_if<KeyEvent>(&e);
  if (k == nullptr) Fail("an event the bytes cannot give");
  if ((k->shift & ~(qx::term::shift::Shift | qx::term::shift::Ctrl | qx::term::shift::Alt)) != 0)
    Fail("unknown shift bits");
  if (k->code < 0 || k->code > 127) Fail("a code outside the key codes");
  if (k->ch == 0) return;
  if (k->ch < 0 || k->ch > 255) Fail("a character outside the code page");
  if (k->code != qx::term::CharKey(k->ch).code) Fail("a character typed by another key");
  if (k->ch < 32 && k->ch != 8 && k->ch != 9 && k->ch != 13 && k->ch != 27) Fail("a control character typed");
}

void Append(Events& to, const Events& events) {
  for (const InputEvent& e : events) CheckEvent(e);
  to.insert(to.end(), events.begin(), events.end());
}

// The backend's side: reads at a time, and the deadline kept.
struct Reader {
  InputDecoder decoder;
  std::uint64_t now = 1000;
  Events events;

  void Read(std::string_view bytes) { Append(events, decoder.Feed(bytes, now)); }
  // Nothing more comes for a while: what is kept is decided by its deadline.
  void Pause() {
    if (const auto due = decoder.Deadline()) {
      if (*due < now) Fail("a deadline in the past");
      Append(events, decoder.Expire(*due));
    }
    now += kPause;
    if (decoder.Deadline()) Fail("bytes kept after their deadline");
  }
};

std::string Utf8(char32_t c) {
  std::string out;
  qx::lang::utf8::Append(out, c);
  return out;
}

std::string Number(FuzzedDataProvider& in, int most) { return std::to_string(in.ConsumeIntegralInRange(1, most)); }

// An escape sequence that ends at its final byte: CSI with parameters, or SS3 with a
// modifier digit or not.
std::string NextSequence(FuzzedDataProvider& in) {
  constexpr std::string_view kFinals = "ABCDEFHPQRSZ~^@";
  if (in.ConsumeBool()) {
    std::string key = "\033O";
    if (in.ConsumeBool()) key += static_cast<char>('0' + in.ConsumeIntegralInRange(0, 9));
    key += static_cast<char>(in.ConsumeIntegralInRange(0x40, 0x7E));
    return key;
  }
  std::string key = "\033[";
  const int parameters = in.ConsumeIntegralInRange(0, 8);
  for (int p = 0; p < parameters; ++p)
    key += in.ConsumeBool() ? ';' : static_cast<char>('0' + in.ConsumeIntegralInRange(0, 9));
  if (parameters > 0 && in.ConsumeBool()) return key + '$';  // rxvt's Shift
  return key + kFinals[in.ConsumeIntegralInRange<std::size_t>(0, kFinals.size() - 1)];
}

struct Key {
  std::string bytes;
  bool escKey = false;  // the Esc key alone: only the time after it tells it from Alt
};

// One key or report as a terminal sends it.
Key NextKey(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 6)) {
    case 0:
      return {NextSequence(in)};
    case 1:  // Alt and a key's sequence
      return {kEsc + NextSequence(in)};
    case 2: {  // Alt and a character
      const auto c = static_cast<char>(in.ConsumeIntegralInRange(1, 0x7F));
      return {std::string{kEsc, c == kEsc || c == '[' || c == 'O' ? 'x' : c}};
    }
    case 3: {  // a typed character
      auto c = in.ConsumeIntegralInRange<char32_t>(0, 0x10FFFF);
      if (c >= 0xD800 && c <= 0xDFFF) c = U'\u00E9';
      if (c == 27) return {"\033", true};
      return {Utf8(c)};
    }
    case 4:  // an SGR report
      return {"\033[<" + std::to_string(in.ConsumeIntegralInRange(0, 127)) + ";" + Number(in, 300) + ";" +
              Number(in, 300) + (in.ConsumeBool() ? "M" : "m")};
    case 5: {  // an X10 report
      std::string report = "\033[M";
      report += static_cast<char>(32 + in.ConsumeIntegralInRange(0, 95));
      report += static_cast<char>(33 + in.ConsumeIntegralInRange(0, 94));
      report += static_cast<char>(33 + in.ConsumeIntegralInRange(0, 94));
      return {report};
    }
    default:
      return {"\033", true};
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  Reader alone, together;
  std::string pending;  // sent, not yet read by together
  bool noise = false;
  // Reads the pending bytes cut where the input says, all at the same time.
  const auto readPending = [&] {
    while (!pending.empty()) {
      const std::size_t cut = in.ConsumeIntegralInRange<std::size_t>(1, pending.size());
      together.Read(std::string_view(pending).substr(0, cut));
      pending.erase(0, cut);
    }
  };
  while (in.remaining_bytes() > 0) {
    if (in.ConsumeIntegralInRange(0, 15) == 0) {
      noise = true;
      pending += in.ConsumeRandomLengthString(16);
      if (in.ConsumeBool()) {
        readPending();
        together.Pause();
      }
      continue;
    }
    const Key key = NextKey(in);
    if (!noise) {
      alone.Read(key.bytes);
      if (!key.escKey && alone.decoder.Deadline()) Fail("a key not complete by itself");
      if (key.escKey) alone.Pause();
    }
    pending += key.bytes;
    if (key.escKey) {
      readPending();
      together.Pause();
    }
  }
  readPending();
  together.Pause();
  if (!noise && together.events != alone.events) Fail("keys read together act otherwise than alone");
  return 0;
}
