#pragma once
// Searching as a reader would by hand: the file read line by line as the registration
// splits it (CR LF, CR or LF), each text line matched on its own, by the units the
// screen shows: bytes in code page 437; in UTF-8 characters, and bytes that are none
// each on its own. Link marks are dropped from the query and skipped in the line. The
// searches, which scan blocks of bytes, must find exactly this; their tests and their
// fuzzer share the model.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "helpfile/all_topics_search.h"
#include "helpfile/help_file_scan.h"
#include "helpfile/text_query.h"
#include "helpfile/topic_search.h"
#include "helpfile/topic_text.h"
#include "platform/lang/text.h"
#include "platform/lang/utf8.h"

namespace qx::support {

// The file's lines from offset on.
inline std::vector<std::string_view> FileLines(std::string_view bytes, std::size_t offset = 0) {
  std::vector<std::string_view> lines;
  for (std::size_t p = offset; p < bytes.size();) {
    std::size_t end = bytes.find_first_of("\r\n", p);
    if (end == std::string_view::npos) end = bytes.size();
    lines.push_back(bytes.substr(p, end - p));
    p = end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

// A unit of text as the screen shows it, with its bytes; a byte that is no character
// is a unit that equals only the same byte.
struct ModelUnit {
  char32_t value = 0;
  bool byte = false;
  std::size_t begin = 0, end = 0;
  bool operator==(const ModelUnit& o) const { return value == o.value && byte == o.byte; }
};

inline std::vector<ModelUnit> ModelUnits(std::string_view text, lang::Encoding encoding) {
  std::vector<ModelUnit> units;
  for (std::size_t p = 0; p < text.size();) {
    const std::size_t begin = p;
    const auto b = static_cast<unsigned char>(text[p]);
    if (encoding == lang::Encoding::CodePage437 || b < 0x80) {
      ++p;
      units.push_back({b, encoding == lang::Encoding::CodePage437, begin, p});
      continue;
    }
    const char32_t c = lang::utf8::Next(text, p);
    const bool none = c == lang::utf8::kReplacement && p == begin + 1;
    units.push_back({none ? b : c, none, begin, p});
  }
  return units;
}

// Whether letter case counts: the query holds a capital letter.
inline bool ModelCaseCounts(const std::vector<ModelUnit>& query, lang::Encoding encoding) {
  for (const ModelUnit& u : query) {
    if (encoding == lang::Encoding::Utf8) {
      if (!u.byte && lang::utf8::IsCapital(u.value)) return true;
      continue;
    }
    for (int c = 0; c < 256; ++c) {
      if (c != static_cast<int>(u.value) && lang::UpperChar(static_cast<unsigned char>(c)) == u.value) return true;
    }
  }
  return false;
}

inline ModelUnit ModelFolded(ModelUnit u, lang::Encoding encoding) {
  if (encoding == lang::Encoding::CodePage437) {
    u.value = lang::UpperChar(static_cast<unsigned char>(u.value));
  } else if (!u.byte) {
    u.value = lang::utf8::Fold(u.value);
  }
  return u;
}

// The typed text as the model compares it.
struct ModelQuery {
  ModelQuery(std::string_view typed, lang::Encoding encoding) : encoding(encoding) {
    for (const ModelUnit& u : ModelUnits(typed, encoding)) {
      if (u.value == '\r' || u.value == '\n') lineEnd = true;
      if (u.value != 17 && u.value != 16) units.push_back(u);
    }
    fold = !ModelCaseCounts(units, encoding);
  }
  lang::Encoding encoding;
  std::vector<ModelUnit> units;
  bool lineEnd = false, fold = true;
};

// Every match of the query in one line (without its line end), in order.
inline std::vector<helpfile::MatchSpan> LineMatches(std::string_view line, const ModelQuery& query) {
  std::vector<helpfile::MatchSpan> spans;
  if (query.units.empty() || query.lineEnd) return spans;
  std::vector<ModelUnit> text;
  for (const ModelUnit& u : ModelUnits(line, query.encoding)) {
    if (u.value != 17 && u.value != 16) text.push_back(query.fold ? ModelFolded(u, query.encoding) : u);
  }
  std::vector<ModelUnit> wanted = query.units;
  if (query.fold) {
    for (ModelUnit& u : wanted) u = ModelFolded(u, query.encoding);
  }
  for (std::size_t i = 0; i + wanted.size() <= text.size(); ++i) {
    std::size_t k = 0;
    while (k < wanted.size() && text[i + k] == wanted[k]) ++k;
    if (k == wanted.size()) spans.push_back({text[i].begin, text[i + k - 1].end});
  }
  return spans;
}

inline std::vector<helpfile::MatchSpan> LineMatches(std::string_view line, std::string_view typed,
                                                    lang::Encoding encoding) {
  return LineMatches(line, ModelQuery(typed, encoding));
}

inline std::size_t TextStart(std::string_view bytes, lang::Encoding encoding) {
  return encoding == lang::Encoding::Utf8 && lang::StartsWithByteOrderMark(bytes) ? lang::kByteOrderMark.size() : 0;
}

inline std::vector<helpfile::FoundTopic> AllTopicsByLines(std::string_view bytes, std::string_view typed,
                                                          lang::Encoding encoding = lang::Encoding::CodePage437) {
  const ModelQuery query(typed, encoding);
  std::vector<helpfile::FoundTopic> found;
  bool inTopic = false, nameNext = false, counted = false;
  std::string name;
  for (const std::string_view line : FileLines(bytes, TextStart(bytes, encoding))) {
    if (nameNext) {
      name = line;
      nameNext = false;
    } else if (helpfile::IsHeaderLine(line)) {
      inTopic = nameNext = true;
      counted = false;
    } else if (inTopic) {
      const auto spans = LineMatches(line, query);
      if (spans.empty()) continue;
      if (!counted) {
        found.push_back({name, 0, helpfile::KeptLine(line, spans[0].begin, spans[0].end, encoding)});
        counted = true;
      }
      found.back().matches += static_cast<std::int64_t>(spans.size());
    }
  }
  return found;
}

// The places (from 0) at which each unit of line starts as the topic shows it, tabs
// expanded to the stops of the columns shown, indexed by the unit's first byte; the
// line's length so shown at line.size().
inline std::vector<std::int32_t> ModelPlaces(std::string_view line, lang::Encoding encoding) {
  std::vector<std::int32_t> places(line.size() + 1, 0);
  std::int32_t place = 0, columns = 0;
  for (const ModelUnit& u : ModelUnits(line, encoding)) {
    places[u.begin] = place;
    if (u.value == '\t') {
      const std::int32_t spaces = 4 - (columns + 1) % 4;
      place += spaces;
      columns += spaces;
    } else {
      place += static_cast<std::int32_t>(u.end - u.begin);
      const bool wide = encoding == lang::Encoding::Utf8 && u.value >= 0x80;
      columns += wide ? lang::utf8::Width(u.byte ? lang::utf8::kReplacement : u.value) : 1;
    }
  }
  places[line.size()] = place;
  return places;
}

// The matches of the count lines from offset on, as a topic search gives them: places
// of the line with its tabs expanded.
inline std::vector<helpfile::TopicMatch> TopicByLines(std::string_view bytes, std::size_t offset, std::int64_t count,
                                                      std::string_view typed,
                                                      lang::Encoding encoding = lang::Encoding::CodePage437) {
  const ModelQuery query(typed, encoding);
  std::vector<helpfile::TopicMatch> matches;
  const auto lines = FileLines(bytes, offset);
  for (std::int64_t j = 0; j < count && j < static_cast<std::int64_t>(lines.size()); ++j) {
    const std::string_view line = lines[static_cast<std::size_t>(j)];
    const auto spans = LineMatches(line, query);
    if (spans.empty()) continue;
    const std::vector<std::int32_t> places = ModelPlaces(line, encoding);
    for (const auto& s : spans) {
      matches.push_back({static_cast<std::int32_t>(j + 1), places[s.begin] + 1, places[s.end] - places[s.begin]});
    }
  }
  return matches;
}

}  // namespace qx::support
