#pragma once
// Golden screens: a whole screen compared with a literal, its glyphs as UTF-8 rows of one
// character a cell and, where colours matter, a map of the same shape with one key a
// cell. A failure shows the expected and the actual screen side by side, the rows that
// differ marked, so that what moved can be seen at a glance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/lang/cp437.h"
#include "platform/lang/utf8.h"
#include "platform/screen/buffer.h"

namespace qx::support {

using Rows = std::span<const std::string_view>;
// The colours an attribute map names, a key each.
using Legend = std::span<const std::pair<char, screen::Attr>>;

inline std::vector<std::string> GlyphRows(const screen::ScreenBuffer& screen) {
  std::vector<std::string> rows;
  for (int y = 0; y < screen.Height(); ++y) {
    std::string row;
    for (int x = 0; x < screen.Width(); ++x) {
      const screen::Cell& c = screen.At(x, y);
      if (c.wide != 0) {
        lang::utf8::Append(row, c.wide);
      } else {
        lang::utf8::Append(row, lang::Cp437ToUnicode(c.ch));
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// A colour the legend does not name shows as '?'.
inline std::vector<std::string> ColourRows(const screen::ScreenBuffer& screen, Legend legend) {
  std::vector<std::string> rows;
  for (int y = 0; y < screen.Height(); ++y) {
    std::string row;
    for (int x = 0; x < screen.Width(); ++x) {
      char key = '?';
      for (const auto& [k, attr] : legend) {
        if (attr == screen.At(x, y).attr) {
          key = k;
          break;
        }
      }
      row += key;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

namespace detail {

inline int Cells(std::string_view utf8) {
  int n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

inline ::testing::AssertionResult SameRows(const char* what, const Rows& expected,
                                           const std::vector<std::string>& actual) {
  const int width = actual.empty() ? 0 : Cells(actual.front());
  for (std::size_t y = 0; y < expected.size(); ++y) {
    if (Cells(expected[y]) != width) {
      return ::testing::AssertionFailure() << "expected " << what << " row " << y << " has "
                                           << Cells(expected[y]) << " cells, not " << width;
    }
  }
  bool same = expected.size() == actual.size();
  for (std::size_t y = 0; same && y < actual.size(); ++y) same = expected[y] == actual[y];
  if (same) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  failure << what << " differ: expected on the left, actual on the right, '>' marks a row that differs\n";
  const std::string blank(static_cast<std::size_t>(width), ' ');
  for (std::size_t y = 0; y < std::max(expected.size(), actual.size()); ++y) {
    const std::string_view e = y < expected.size() ? expected[y] : std::string_view(blank);
    const std::string_view a = y < actual.size() ? std::string_view(actual[y]) : std::string_view(blank);
    failure << (e == a ? ' ' : '>') << (y < 10 ? " " : "") << y << " |" << e << "| |" << a << "|\n";
  }
  return failure;
}

}  // namespace detail

// Every cell's glyph as the rows expect.
inline ::testing::AssertionResult ShowsGlyphs(const screen::ScreenBuffer& screen, const Rows& expected) {
  return detail::SameRows("glyphs", expected, GlyphRows(screen));
}

// Every cell's colours as the rows expect, by the legend's keys.
inline ::testing::AssertionResult ShowsColours(const screen::ScreenBuffer& screen, const Rows& expected,
                                               Legend legend) {
  return detail::SameRows("colours", expected, ColourRows(screen, legend));
}

}  // namespace qx::support
