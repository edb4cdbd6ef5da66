// Any bytes as an Info manual: the conversion must keep every node as a topic, and what
// it writes must pass the check without an error, as the tool promises of every
// conversion.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "qxhlp/check.h"
#include "qxhlp/info_convert.h"
#include "qxhlp/info_file.h"

namespace {

void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz_info: %s\n%s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  qx::qxhlp::InfoManual manual{"manual", {}, {}, {}};
  std::vector<std::string> subFiles;
  qx::qxhlp::SplitInfoText(text, manual.nodes, subFiles, manual.anchors);
  if (manual.nodes.empty()) return 0;
  qx::qxhlp::HelpBook book;
  qx::qxhlp::ConvertInfo({manual}, book, {});
  if (book.TopicCount() != manual.nodes.size()) Fail("a node was lost", "");
  std::ostringstream out;
  book.Write(out, {});
  const std::string help = out.str();

  const int fd = memfd_create("converted", MFD_CLOEXEC);
  if (fd < 0 || write(fd, help.data(), help.size()) != static_cast<ssize_t>(help.size())) Fail("memfd", "");
  const qx::qxhlp::CheckResult result = qx::qxhlp::CheckHelpFile(fd, std::int64_t{1} << 20, 1);
  close(fd);
  for (const qx::qxhlp::Diagnostic& d : result.diagnostics)
    if (d.error) Fail("the converted file has an error", std::to_string(d.line) + ": " + d.message);
  return 0;
}
