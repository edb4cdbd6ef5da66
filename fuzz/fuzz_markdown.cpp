// Any bytes as a Markdown document: what the conversion writes must pass the check
// without an error, as the tool promises of every conversion.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "qxhlp/check.h"
#include "qxhlp/markdown_convert.h"

namespace {

void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz_markdown: %s\n%s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Two documents, so that links between them are made too.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::size_t half = text.find('\f');
  std::vector<qx::qxhlp::MarkdownDocument> documents = {{"a.md", text.substr(0, half)}};
  if (half != std::string::npos) documents.push_back({"b.md", text.substr(half + 1)});
  qx::qxhlp::HelpBook book;
  qx::qxhlp::ConvertMarkdown(documents, book, {});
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
