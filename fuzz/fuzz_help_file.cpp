// Any bytes as QX.HLP: the registration scan and the topic table must agree with an
// independent count of the file's lines, every topic's own index must find exactly the
// lines the scan counted and read them back, and the whole program must show the file,
// follow its links and close again without an error of its own.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "helpfile/help_file.h"
#include "helpfile/topic_text.h"
#include "platform/lang/text.h"
#include "platform/lang/utf8.h"
#include "platform/term/virtual_terminal.h"
#include "scratch_dir.h"
#include "shell/qxhelp.h"
#include "support/reader_walk.h"

namespace {

using qx::term::VirtualTerminal;

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_help_file: %s\n", what);
  std::abort();
}

// Lines of the file: CR LF, CR and a lone LF end one; a last line may end at the end.
std::int64_t CountLines(std::string_view bytes) {
  std::int64_t lines = 0;
  std::size_t i = 0, start = 0;
  while (i < bytes.size()) {
    if (bytes[i] == '\r' || bytes[i] == '\n') {
      ++lines;
      if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  return lines + (start < bytes.size() ? 1 : 0);
}

void CheckScan(std::string_view bytes) {
  const int fd = open("QX.HLP", O_RDONLY);
  if (fd < 0) Fail("cannot open QX.HLP");
  // A file that starts with the byte order mark is UTF-8, and read from past the mark.
  const bool utf8 = qx::lang::StartsWithByteOrderMark(bytes);
  const auto encoding = utf8 ? qx::lang::Encoding::Utf8 : qx::lang::Encoding::CodePage437;
  const auto same = [utf8](std::string_view a, std::string_view b) {
    return utf8 ? qx::lang::utf8::Fold(a) == qx::lang::utf8::Fold(b)
                : qx::lang::UpperCase(a) == qx::lang::UpperCase(b);
  };
  qx::helpfile::HelpFile help(fd);
  if (help.Encoding() != encoding) Fail("the help file's encoding is not the one its first bytes tell");
  qx::helpfile::TopicTable& table = help.Topics();
  const std::int64_t topics = table.Count();
  std::int64_t counted = table[0].lineCount + 2 * topics;
  for (std::int64_t i = 1; i <= topics; ++i) {
    const qx::helpfile::TopicEntry entry = table[i];
    counted += entry.lineCount;
    const std::int64_t found = table.Lookup(entry.name);
    if (found < 1 || found > i) Fail("a topic's own name does not find it or an earlier one");
    if (!same(table[found].name, entry.name)) Fail("lookup found a different name");
    if (entry.textStart < 1 || entry.textStart > static_cast<std::int64_t>(bytes.size()) + 1) {
      Fail("a text start outside the file");
    }
    // The topic's own index finds the lines the registration counted.
    qx::helpfile::TopicText text(fd, entry.textStart, 0, encoding);
    if (text.Count() != entry.lineCount) Fail("the topic's index and the table count different lines");
    std::int64_t widest = 0;
    for (std::int64_t j = text.Count(); j >= 1; --j) {
      const std::string& line = text.Line(j);
      if (line.find_first_of("\r\n\t") != std::string::npos) Fail("a line end or tab kept");
      widest = std::max(widest, static_cast<std::int64_t>(utf8 ? qx::lang::utf8::Columns(line) : line.size()));
    }
    if (widest != text.Widest()) Fail("the widest line is not the one measured");
  }
  // A header as the very last line has no name line after it.
  const std::int64_t lines_in_file = CountLines(utf8 ? bytes.substr(qx::lang::kByteOrderMark.size()) : bytes);
  if (counted != lines_in_file && counted != lines_in_file + 1) Fail("lines lost or invented");
  close(fd);
}

// The reader's walk through the window, Esc until it closes.
void RunProgram() {
  VirtualTerminal vt(80, 25);
  qx::support::ScriptReaderWalk(vt);
  std::remove("QXHELP.TMP");
  try {
    const qx::shell::Outcome outcome = qx::shell::RunQxHelp(vt, vt);
    if (outcome.status != 0) {
      std::fprintf(stderr, "untrapped error: %s\n", outcome.message.c_str());
      Fail("a help file made the program fail");
    }
  } catch (const qx::term::ScriptExhausted&) {
    Fail("the program did not close on Esc");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const qx::fuzz::InScratch scratch;
  qx::fuzz::WriteFile("QX.HLP", data, size);
  CheckScan(std::string_view(reinterpret_cast<const char*>(data), size));
  RunProgram();
  return 0;
}
