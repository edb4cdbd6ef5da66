#include "platform/term/ncurses/input_decoder.h"

#include <algorithm>

#include "platform/term/ncurses/key_decoder.h"
#include "platform/term/ncurses/mouse_decoder.h"

namespace qx::term::ncurses {
namespace {

constexpr char kEsc = '\033';
// Longer than any key or report: what runs on is cut off and skipped.
constexpr std::size_t kLongestSequence = 32;

enum Kind { kChar, kSequence, kSgr, kX10, kDrop };

// The first key or report of some bytes: its length, or 0 while more bytes are needed.
struct Frame {
  std::size_t length = 0;
  Kind kind = kDrop;
  bool begun = false;  // incomplete, and waited for longer than a lone Esc
};

Frame Incomplete(bool begun) { return {0, kDrop, begun}; }

bool Final(unsigned char c) { return c >= 0x40 && c <= 0x7E; }
bool Parameter(unsigned char c) { return c >= 0x20 && c <= 0x3F; }
bool Digit(unsigned char c) { return c >= '0' && c <= '9'; }

std::size_t Utf8Length(unsigned char c) {
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 0;
}

// The continuation bytes that may follow a first byte: no overlong forms, no surrogates,
// nothing beyond U+10FFFF.
bool Continues(unsigned char first, unsigned char second) {
  if ((second & 0xC0) != 0x80) return false;
  switch (first) {
    case 0xE0: return second >= 0xA0;
    case 0xED: return second < 0xA0;
    case 0xF0: return second >= 0x90;
    case 0xF4: return second < 0x90;
    default: return true;
  }
}

char32_t Utf8Value(std::string_view b) {
  const auto first = static_cast<unsigned char>(b[0]);
  if (b.size() == 1) return first;
  char32_t c = first & (0x7F >> b.size());
  for (std::size_t i = 1; i < b.size(); ++i) c = (c << 6) | (static_cast<unsigned char>(b[i]) & 0x3F);
  return c;
}

Frame MeasureCharacter(std::string_view b, bool utf8) {
  const auto first = static_cast<unsigned char>(b[0]);
  if (first < 0x80 || !utf8) return {1, kChar};
  const std::size_t n = Utf8Length(first);
  if (n == 0) return {1, kDrop};
  for (std::size_t i = 1; i < n && i < b.size(); ++i) {
    const auto next = static_cast<unsigned char>(b[i]);
    if (i == 1 ? !Continues(first, next) : (next & 0xC0) != 0x80) return {1, kDrop};
  }
  if (b.size() < n) return Incomplete(true);
  return {n, kChar};
}

// ESC [ ...: a key, a mouse report, or the Linux console's ESC [ [ letter.
Frame MeasureCsi(std::string_view b) {
  if (b.size() == 2) return Incomplete(true);
  const auto third = static_cast<unsigned char>(b[2]);
  if (third == '[') {
    if (b.size() == 3) return Incomplete(true);
    return Final(static_cast<unsigned char>(b[3])) ? Frame{4, kSequence} : Frame{3, kDrop};
  }
  if (third == 'M') return b.size() < 6 ? Incomplete(true) : Frame{6, kX10};
  const bool sgr = third == '<';
  for (std::size_t i = 2; i < b.size(); ++i) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (c == '$' && i > 2 && !sgr) return {i + 1, kSequence};  // rxvt's Shift, as a final byte
    if (Parameter(c)) continue;
    if (Final(c)) return {i + 1, sgr && (c == 'M' || c == 'm') ? kSgr : kSequence};
    // A control byte cuts the sequence short: it is read anew.
    return {i, kDrop};
  }
  return Incomplete(true);
}

// ESC O: a key with an optional modifier digit; alone it is Alt+O.
Frame MeasureSs3(std::string_view b) {
  if (b.size() == 2) return Incomplete(false);
  std::size_t i = 2;
  while (i < b.size() && Digit(static_cast<unsigned char>(b[i]))) ++i;
  if (i == b.size()) return Incomplete(true);
  if (Final(static_cast<unsigned char>(b[i]))) return {i + 1, kSequence};
  return i == 2 ? Frame{2, kSequence} : Frame{i, kDrop};
}

Frame Measure(std::string_view b, bool utf8) {
  if (b[0] != kEsc) return MeasureCharacter(b, utf8);
  if (b.size() == 1) return Incomplete(false);
  const auto second = static_cast<unsigned char>(b[1]);
  if (second == kEsc) {
    // Alt by an Esc before the key's own; an Esc before a report is the Esc key.
    if (b.size() == 2) return Incomplete(false);
    // Of three Escs the first is the Esc key: a run of them never nests deeper.
    if (b[2] == kEsc) return {1, kSequence};
    const Frame inner = Measure(b.substr(1), utf8);
    if (inner.length == 0) return inner;
    if (inner.kind == kSgr || inner.kind == kX10) return {1, kSequence};
    return {1 + inner.length, inner.kind == kDrop ? kDrop : kSequence};
  }
  if (second == '[') return MeasureCsi(b);
  if (second == 'O') return MeasureSs3(b);
  const Frame character = MeasureCharacter(b.substr(1), utf8);
  if (character.length == 0) return character;
  if (character.kind == kDrop) return {1, kSequence};  // the Esc key; the bad byte is dropped
  return {1 + character.length, kSequence};
}

// ESC [ < code ; x ; y M (or m). No terminal is a hundred thousand cells wide.
std::optional<MouseEvent> DecodeSgr(std::string_view frame, int& held, std::uint64_t timeMs) {
  constexpr int kLargest = 100000;
  int values[3] = {0, 0, 0};
  int count = 0;
  bool digits = false;
  for (const char c : frame.substr(3, frame.size() - 4)) {
    if (c == ';') {
      if (!digits || ++count == 3) return std::nullopt;
      digits = false;
    } else if (Digit(static_cast<unsigned char>(c))) {
      int& v = values[count];
      v = v * 10 + (c - '0');
      if (v >= kLargest) return std::nullopt;
      digits = true;
    } else {
      return std::nullopt;
    }
  }
  if (count != 2 || !digits || values[1] < 1 || values[2] < 1) return std::nullopt;
  return DecodeMouseReport(values[0], values[1] - 1, values[2] - 1, frame.back() == 'm', held, timeMs);
}

// ESC [ M and three bytes: the code plus 32, then the cell plus 33.
std::optional<MouseEvent> DecodeX10(std::string_view frame, int& held, std::uint64_t timeMs) {
  const auto byte = [&](std::size_t i) { return static_cast<int>(static_cast<unsigned char>(frame[i])); };
  if (byte(3) < 32) return std::nullopt;
  return DecodeMouseReport(byte(3) - 32, byte(4) - 33, byte(5) - 33, false, held, timeMs);
}

}  // namespace

std::optional<char32_t> InputDecoder::Character(std::string_view bytes) const {
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (first < 0x80) return first;
  if (!high_) return Utf8Value(bytes);
  const char32_t c = (*high_)[first - 0x80];
  if (c == 0) return std::nullopt;
  return c;
}

std::optional<InputEvent> InputDecoder::Meaning(int kind, std::string_view frame,
                                                std::uint64_t nowMs) {
  switch (kind) {
    case kChar: {
      const std::optional<char32_t> c = Character(frame);
      const std::optional<KeyEvent> k = c ? DecodeChar(*c) : std::nullopt;
      if (k) return *k;
      return std::nullopt;
    }
    case kSequence: {
      std::u32string rest;
      for (std::size_t i = 1; i < frame.size();) {
        const std::size_t n = high_ ? 1 : std::max<std::size_t>(1, Utf8Length(static_cast<unsigned char>(frame[i])));
        const std::optional<char32_t> c = Character(frame.substr(i, n));
        if (!c) return std::nullopt;
        rest += *c;
        i += n;
      }
      const std::optional<KeyEvent> k = DecodeAfterEscape(rest);
      if (k) return *k;
      return std::nullopt;
    }
    case kSgr:
      if (const std::optional<MouseEvent> m = DecodeSgr(frame, held_, nowMs)) return *m;
      return std::nullopt;
    case kX10:
      if (const std::optional<MouseEvent> m = DecodeX10(frame, held_, nowMs)) return *m;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

void InputDecoder::Emit(std::optional<InputEvent> event, std::vector<InputEvent>& events) {
  if (orphan_) {
    orphan_ = false;
    return;
  }
  if (event) events.push_back(*event);
}

void InputDecoder::Decode(std::uint64_t nowMs, std::vector<InputEvent>& events) {
  std::size_t start = 0;
  while (start < kept_.size()) {
    const std::string_view rest = std::string_view(kept_).substr(start);
    const auto first = static_cast<unsigned char>(rest[0]);
    if (skipping_) {
      skipping_ = Parameter(first);
      if (skipping_ || Final(first)) ++start;
      continue;
    }
    const Frame frame = Measure(rest, !high_);
    if (frame.length == 0) {
      if (rest.size() > kLongestSequence) {
        Emit(std::nullopt, events);
        skipping_ = true;
        start = kept_.size();
        continue;
      }
      keptBegun_ = frame.begun;
      break;
    }
    Emit(Meaning(frame.kind, rest.substr(0, frame.length), nowMs), events);
    start += frame.length;
  }
  kept_.erase(0, start);
  // What is kept now began with these bytes.
  if (start > 0) keptSince_ = nowMs;
}

std::vector<InputEvent> InputDecoder::Feed(std::string_view bytes, std::uint64_t nowMs) {
  std::vector<InputEvent> events;
  if (bytes.empty()) return events;
  if (kept_.empty()) {
    keptSince_ = nowMs;
    if (nowMs < lateRestUntil_ && bytes[0] == '[') {
      kept_ = kEsc;
      orphan_ = true;
    }
  }
  lateRestUntil_ = 0;
  kept_.append(bytes);
  Decode(nowMs, events);
  return events;
}

std::optional<std::uint64_t> InputDecoder::Deadline() const {
  if (kept_.empty()) return std::nullopt;
  return keptSince_ + (keptBegun_ ? kSequenceWaitMs : kEscDelayMs);
}

std::vector<InputEvent> InputDecoder::Expire(std::uint64_t nowMs) {
  std::vector<InputEvent> events;
  if (kept_.empty()) return events;
  if (keptBegun_) {
    Emit(std::nullopt, events);
  } else {
    const std::optional<InputEvent> e = Meaning(kSequence, kept_, nowMs);
    const auto* k = e ? std::get_if<KeyEvent>(&*e) : nullptr;
    if (k && k->code == key::Escape) lateRestUntil_ = keptSince_ + kLateRestMs;
    Emit(e, events);
  }
  kept_.clear();
  keptBegun_ = false;
  return events;
}

std::optional<std::uint64_t> InputDecoder::RestDue(std::uint64_t nowMs) const {
  std::optional<std::uint64_t> due;
  if (!kept_.empty()) due = keptSince_ + (keptBegun_ ? kSequenceWaitMs : kLateRestMs);
  if (nowMs < lateRestUntil_) due = std::max(due.value_or(0), lateRestUntil_);
  return due;
}

}  // namespace qx::term::ncurses
