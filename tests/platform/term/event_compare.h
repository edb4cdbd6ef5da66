/*
 * Supplies the == and << that GoogleTest uses on events, in their own namespace so that
 * argument-dependent lookup finds them, also from inside a vector or variant.
 */
#pragma once
// Comparing and printing input events in test expectations.
#include <optional>
#include <ostream>
#include <variant>

#include "platform/term/events.h"

namespace qx::term {

inline bool operator==(const KeyEvent& a, const KeyEvent& b) {
  // The fourth value a KeyEvent is built from is not compared, so keys that differ only there are
  // equal.
  return a.code == b.code && a.ch == b.ch && a.shift == b.shift && a.unicode == b.unicode;
}
inline std::ostream& operator<<(std::ostream& out, const KeyEvent& k) {
  out << "{code " << k.code << ", ch " << k.ch << ", shift " << k.shift;
  // std::hex stays set on the stream, hence the std::dec after it.
  if (k.unicode != 0) out << ", U+" << std::hex << static_cast<unsigned>(k.unicode) << std::dec;
  return out << "}";
}
inline std::ostream& operator<<(std::ostream& out, const std::optional<KeyEvent>& k) {
  if (!k) return out << "no key";
  return out << *k;
}

inline bool operator==(const MouseEvent& a, const MouseEvent& b) {
  return a.kind == b.kind && a.button == b.button && a.x == b.x && a.y == b.y &&
         a.shift == b.shift && a.timeMs == b.timeMs;
}
inline std::ostream& operator<<(std::ostream& out, const MouseEvent& m) {
  // Indexed by the value of kind, so the names must follow the order of the enum.
  constexpr const char* kKinds[] = {"Press", "Release", "Drag", "WheelUp", "WheelDown"};
  return out << "{" << kKinds[static_cast<int>(m.kind)] << " button " << m.button << " at "
             << m.x << "," << m.y << " shift " << m.shift << " t " << m.timeMs << "}";
}

inline bool operator==(const ResizeEvent& a, const ResizeEvent& b) {
  return a.width == b.width && a.height == b.height;
}
inline std::ostream& operator<<(std::ostream& out, const ResizeEvent& r) {
  return out << "{Resize " << r.width << "x" << r.height << "}";
}

inline std::ostream& operator<<(std::ostream& out, const InputEvent& e) {
  // Each alternative needs its own << above: without one it would convert back to InputEvent and
  // recurse.
  std::visit([&](const auto& v) { out << v; }, e);
  return out;
}

}  // namespace qx::term
