// Any bytes as a help file, read by the registration scan into the topic table. Every
// answer of the table must be the model's (help_file_model.h), whatever the order of the
// requests, which decides how far the table has read: the preamble's and each topic's
// line count, names, text starts, the first topic of each name in any letter case, the
// count and the bounds; and the lines of the first and the last topic must read back
// from their text starts. The input may be put after a plain preamble that ends the
// scan's first read inside it, so that its lines also cross from one block into the next.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "help_file_model.h"
#include "helpfile/line_reader.h"
#include "helpfile/topic_table.h"
#include "helpfile/topic_text.h"
#include "memory_file.h"
#include "platform/lang/text.h"

namespace {

using qx::helpfile::TopicTable;
using qx::fuzz::model::HelpFile;

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_topic_table: %s\n", what);
  std::abort();
}

// Plain lines, a few of each kind and then long ones, cut to the length that puts the
// end of the scan's first read at the given offset into the input.
std::string Preamble(std::size_t blockOffset) {
  std::string preamble = "preamble\r\n.TOPIC: not a header\r\n\ttab\nlone CR\r";
  const std::size_t size = qx::helpfile::LineReader::kFirstRead - blockOffset;
  while (preamble.size() < size) preamble.append(1000, 'p').append("\r\n");
  preamble.resize(size);
  return preamble;
}

// Names the lookups are asked for: each topic's own, in other letter cases, and near
// misses, which must find the first topic of the same name or none.
std::vector<std::string> Queries(const HelpFile& model) {
  std::vector<std::string> queries = {"", "Contents", "no such topic"};
  for (const auto& topic : model.topics) {
    const std::string& name = topic.name;
    std::string flipped = name;
    for (char& c : flipped) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    queries.insert(queries.end(), {name, flipped, name + " ", qx::lang::UpperCase(name)});
    if (!name.empty()) queries.push_back(name.substr(0, name.size() - 1));
  }
  return queries;
}

void CheckLookups(TopicTable& table, const HelpFile& model, const std::vector<std::string>& queries) {
  for (const std::string& query : queries)
    if (table.Lookup(query) != model.Lookup(query)) Fail("a lookup differs");
}

void CheckEntries(TopicTable& table, const HelpFile& model, int fd) {
  if (table[0].lineCount != model.preamble) Fail("the preamble's lines");
  for (std::size_t i = 0; i < model.topics.size(); ++i) {
    const auto& want = model.topics[i];
    const qx::helpfile::TopicEntry got = table[static_cast<std::int64_t>(i) + 1];
    if (got.name != want.name) Fail("a name differs");
    if (got.textStart != want.textStart) Fail("a text start differs");
    if (got.lineCount != static_cast<std::int64_t>(want.lines.size())) Fail("a line count differs");
    // One topic at each end of the file: reading them all would cost more than the scan,
    // and topic pages have a fuzzer of their own.
    if (i != 0 && i + 1 != model.topics.size()) continue;
    qx::helpfile::TopicText text(fd, got.textStart);
    if (text.Count() != got.lineCount) Fail("the topic's index counts other lines");
    for (std::size_t j = 0; j < want.lines.size(); ++j)
      if (text.Line(static_cast<std::int64_t>(j) + 1) != qx::fuzz::model::Expanded(want.lines[j]))
        Fail("a line reads back otherwise");
  }
}

void CheckBounds(TopicTable& table, const HelpFile& model) {
  const auto topics = static_cast<std::int64_t>(model.topics.size());
  if (table.Count() != topics) Fail("the topic count");
  if (table.HasTopics() != (topics > 0)) Fail("whether there are topics");
  // A file without topics keeps the empty places of a new table.
  if (table.UpperBound() != (topics > 0 ? topics : TopicTable::kGrowth)) Fail("the upper bound");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto order = input.ConsumeIntegral<std::uint8_t>();
  const auto blockOffset = input.ConsumeIntegral<std::uint8_t>();
  std::string bytes = input.ConsumeRemainingBytesAsString();
  if (order & 4) bytes.insert(0, Preamble(blockOffset));

  const HelpFile model = qx::fuzz::model::Read(bytes);
  const std::vector<std::string> queries = Queries(model);
  const qx::fuzz::MemoryFile file(bytes);
  TopicTable table(file.fd());
  switch (order & 3) {
    case 0:  // lookups first: each reads only up to the topic it finds
      CheckLookups(table, model, queries);
      CheckEntries(table, model, file.fd());
      CheckBounds(table, model);
      break;
    case 1:  // entries one by one, then the lookups among what has been read
      CheckEntries(table, model, file.fd());
      CheckLookups(table, model, queries);
      CheckBounds(table, model);
      break;
    case 2:  // the whole file at once
      CheckBounds(table, model);
      CheckLookups(table, model, queries);
      CheckEntries(table, model, file.fd());
      break;
    default:  // only as far as the first topic, as registration reads
      if (table.HasTopics() != !model.topics.empty()) Fail("whether there are topics");
      CheckLookups(table, model, queries);
      CheckBounds(table, model);
      CheckEntries(table, model, file.fd());
      break;
  }
  return 0;
}
