// Any bytes as a text file read by items and by lines, and as the hand-off file. Items
// must match a direct reading of the rules over the bytes, and so must the lines of the
// help file's block reader cut into tiny blocks, and the hand-off file must give its
// first item and be gone afterwards.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "helpfile/line_reader.h"
#include "platform/lang/files.h"
#include "platform/lang/utf8.h"
#include "scratch_dir.h"
#include "shell/qxhelp_module.h"

namespace {

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_item_input: %s\n", what);
  std::abort();
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The item rules applied to the bytes: blanks skipped; a quoted item runs to the closing
// quote and the rest of its field is dropped; a field ends at a comma or a line end,
// which is consumed (CR LF as one).
struct ItemModel {
  std::string_view bytes;
  std::size_t pos = 0;

  void SkipField(std::string* into) {
    while (pos < bytes.size()) {
      const char c = bytes[pos++];
      if (c == ',') return;
      if (IsLineEnd(c)) {
        if (c == '\r' && pos < bytes.size() && bytes[pos] == '\n') ++pos;
        return;
      }
      if (into) *into += c;
    }
  }

  std::string Next() {
    while (pos < bytes.size() && bytes[pos] == ' ') ++pos;
    std::string item;
    if (pos < bytes.size() && bytes[pos] == '"') {
      const std::size_t close = bytes.find('"', pos + 1);
      item = bytes.substr(pos + 1, close == std::string_view::npos ? std::string_view::npos
                                                                   : close - pos - 1);
      pos = close == std::string_view::npos ? bytes.size() : close + 1;
      if (close != std::string_view::npos) SkipField(nullptr);
    } else {
      SkipField(&item);
    }
    return item;
  }
};

void CheckItems(std::string_view bytes) {
  qx::lang::Files& files = qx::lang::FileTable();
  const int number = files.FreeFile();
  files.OpenInput(number, "ITEMS.TXT");
  ItemModel model{bytes};
  bool cut = false;
  while (model.pos < bytes.size())
    if (files.ItemInput(number, std::string::npos, cut) != model.Next()) Fail("item differs from the rules");
  if (lseek(files.Descriptor(number), 0, SEEK_CUR) != static_cast<off_t>(bytes.size()))
    Fail("bytes left after the last item");
  if (!files.ItemInput(number, std::string::npos, cut).empty()) Fail("an item at the end of the file");
  files.Close(number);
}

// The line rules applied to the bytes: a line ends at CR LF, CR or a lone LF.
struct LineModel {
  std::string_view bytes;
  std::size_t pos = 0;

  bool AtEnd() const { return pos >= bytes.size(); }
  std::string Next() {
    std::string line;
    while (pos < bytes.size() && !IsLineEnd(bytes[pos])) line += bytes[pos++];
    if (pos < bytes.size() && bytes[pos++] == '\r' && pos < bytes.size() && bytes[pos] == '\n') ++pos;
    return line;
  }
};

void CheckLines(std::string_view bytes) {
  const int fd = open("ITEMS.TXT", O_RDONLY);
  if (fd < 0) Fail("cannot open the file");
  qx::helpfile::LineReader blocks(fd, 0, 3);
  LineModel model{bytes};
  for (;;) {
    std::string line;
    const bool more = blocks.Next([&line](std::string_view piece) { line.append(piece); });
    if (more == model.AtEnd()) Fail("the reader and the rules disagree on the end");
    if (!more) break;
    if (line != model.Next()) Fail("a line differs from the rules");
    if (blocks.Offset() != static_cast<std::int64_t>(model.pos)) Fail("the reader and the rules disagree on position");
  }
  close(fd);
}

void CheckHandOff(const std::uint8_t* data, std::size_t size) {
  qx::fuzz::WriteFile("QXHELP.TMP", data, size);
  std::string topic;
  qx::shell::GetHelpTopic(topic);
  // An editor's byte order mark at the start is no part of the name.
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (qx::lang::StartsWithByteOrderMark(text)) text.remove_prefix(qx::lang::kByteOrderMark.size());
  ItemModel model{text};
  if (topic != (size == 0 ? std::string("Contents") : model.Next())) Fail("hand-off topic");
  if (access("QXHELP.TMP", F_OK) == 0) Fail("the hand-off file survived");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const qx::fuzz::InScratch scratch;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  qx::fuzz::WriteFile("ITEMS.TXT", data, size);
  CheckItems(bytes);
  CheckLines(bytes);
  CheckHandOff(data, size);
  return 0;
}
