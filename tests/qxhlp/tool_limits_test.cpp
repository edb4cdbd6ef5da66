// The converters held to their bounds, as processes: memory that follows the size of the
// help file written and not the shape of the input, memory that runs out told as such,
// compressed input cut short, inputs that are no regular files, and manual pages whose
// formatting fails among pages that convert.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "qxhlp/tool_child.h"
#include "support/temp_dir.h"

namespace qx::qxhlp {
namespace {

using support::CurrentTempDir;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizers reserve terabytes of address space: no limit of it can hold.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

constexpr rlim_t kMiB = rlim_t{1} << 20;

// size bytes of NUL, as a file with a hole.
void Zeros(const std::string& name, std::uintmax_t size) {
  std::ofstream(name, std::ios::binary).close();
  std::filesystem::resize_file(name, size);
}

// A gzip file of prefix and then size NUL bytes.
void GzipOfZeros(const std::string& name, const std::string& prefix, std::size_t size) {
  gzFile gz = gzopen(name.c_str(), "wb1");
  ASSERT_NE(gz, nullptr);
  gzwrite(gz, prefix.data(), static_cast<unsigned>(prefix.size()));
  const std::string zeros(std::size_t{1} << 20, '\0');
  for (std::size_t done = 0; done < size; done += zeros.size())
    ASSERT_EQ(gzwrite(gz, zeros.data(), static_cast<unsigned>(zeros.size())), static_cast<int>(zeros.size()));
  gzclose(gz);
}

bool TemporaryLeft() {
  for (const auto& entry : std::filesystem::directory_iterator("."))
    if (entry.path().filename().string().find(".tmp-") != std::string::npos) return true;
  return false;
}

// Each input converts under a limit of twice its help file and 64 MB, the help file found
// by a run without the limit.
TEST(ToolLimitsTest, MemoryFollowsTheHelpFileWritten) {
  if (kSanitized) GTEST_SKIP() << "address space limits do not apply under the sanitizers";
  const CurrentTempDir dir;
  Zeros("zeros.md", 100 * kMiB);
  {
    std::ofstream lines("lines.md", std::ios::binary);
    for (int i = 0; lines.tellp() < static_cast<std::streamoff>(20 * kMiB); ++i)
      lines << "word " << i << " of a paragraph that never ends, with *some* `code` and more words\n";
  }
  {
    std::ofstream quotes("quotes.md", std::ios::binary);
    for (int i = 0; i < 100'000; ++i) quotes << "> ";
    quotes << "deep\n";
  }
  const struct {
    const char* name;
    std::vector<std::string> args;
  } cases[] = {
      {"NUL bytes", {"from-markdown", "-o", "out.hlp", "zeros.md"}},
      {"no blank line", {"from-markdown", "-o", "out.hlp", "lines.md"}},
      {"quotes in quotes", {"from-markdown", "-o", "out.hlp", "quotes.md"}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(RunToolChild(c.args).status, 0) << c.name;
    const std::uintmax_t size = std::filesystem::file_size("out.hlp");
    std::filesystem::remove("out.hlp");
    const ChildRun limited = RunToolChild(c.args, AddressSpace(2 * size + 64 * kMiB));
    EXPECT_EQ(limited.status, 0) << c.name << ": " << limited.err;
    EXPECT_EQ(std::filesystem::file_size("out.hlp"), size) << c.name;
  }
}

// An allocation that fails ends the run with a message and status 2, leaving nothing
// behind; text outside any node costs nothing however much of it there is.
TEST(ToolLimitsTest, OutOfMemoryIsReported) {
  if (kSanitized) GTEST_SKIP() << "address space limits do not apply under the sanitizers";
  const CurrentTempDir dir;
  Zeros("zeros.md", 100 * kMiB);
  GzipOfZeros("node.info.gz", "\x1f\nFile: node.info,  Node: Top,  Up: (dir)\n\n", 256 * kMiB);
  GzipOfZeros("bomb.info.gz", "", 256 * kMiB);
  const struct {
    std::vector<std::string> args;
    rlim_t limit;
    const char* err;
  } cases[] = {
      {{"from-markdown", "-o", "out.hlp", "zeros.md"}, 150 * kMiB, "qxhlp: zeros.md: out of memory\n"},
      {{"from-info", "-o", "out.hlp", "node.info.gz"}, 128 * kMiB, "qxhlp: node.info.gz: out of memory\n"},
      {{"from-info", "-o", "out.hlp", "bomb.info.gz"}, 64 * kMiB, "qxhlp: bomb.info.gz: no Info node in it\n"},
  };
  for (const auto& c : cases) {
    const ChildRun run = RunToolChild(c.args, AddressSpace(c.limit));
    EXPECT_EQ(run.signal, 0) << c.args.back();
    EXPECT_EQ(run.status, 2) << c.args.back();
    EXPECT_EQ(run.err, c.err);
    EXPECT_FALSE(std::filesystem::exists("out.hlp")) << c.args.back();
    EXPECT_FALSE(TemporaryLeft()) << c.args.back();
  }
}

// Both are errors of the input, and no help file is written from what came before.
TEST(ToolLimitsTest, CompressedInputCutShort) {
  const CurrentTempDir dir;
  {
    // A gzip stream of a small manual, cut inside its compressed data.
    static const unsigned char kCut[] = {
        0x1f, 0x8b, 0x08, 0x08, 0x96, 0x6d, 0x3c, 0x6b, 0x02, 0xff, 0x67, 0x6f, 0x6f, 0x64, 0x2e, 0x69, 0x6e,
        0x66, 0x6f, 0x00, 0x0b, 0xc9, 0xc8, 0x2c, 0x56, 0x00, 0xa2, 0x12, 0xbd, 0xcc, 0xbc, 0xb4, 0x7c, 0x1d,
        0x85, 0x82, 0xa2, 0xfc, 0x94, 0xd2, 0xe4, 0xd4, 0x14, 0x85, 0xa4, 0x4a, 0x85, 0x8c, 0xc4, 0xbc, 0x14,
        0x3d, 0x2e, 0x2e, 0x79, 0x2e, 0xb7, 0xcc, 0x9c, 0x54, 0x2b, 0xb8, 0x12, 0x05, 0xbf, 0xfc, 0x14, 0x20,
        0x37, 0x24, 0xbf, 0x00};
    std::ofstream("cut.info.gz", std::ios::binary).write(reinterpret_cast<const char*>(kCut), sizeof kCut);
  }
  std::string manual;
  for (int n = 0; n < 2000; ++n)
    manual += "\x1f\nFile: half.info,  Node: Node " + std::to_string(n) + ",  Up: Top\n\nText of node " +
              std::to_string(n) + ", which says a little about it.\n";
  gzFile gz = gzopen("whole.info.gz", "wb");
  ASSERT_NE(gz, nullptr);
  gzwrite(gz, manual.data(), static_cast<unsigned>(manual.size()));
  gzclose(gz);
  std::filesystem::copy_file("whole.info.gz", "half.info.gz");
  std::filesystem::resize_file("half.info.gz", std::filesystem::file_size("whole.info.gz") / 2);
  ASSERT_EQ(RunToolChild({"from-info", "-o", "out.hlp", "whole.info.gz"}).status, 0);
  std::filesystem::remove("out.hlp");
  for (const char* file : {"cut.info.gz", "half.info.gz"}) {
    const ChildRun run = RunToolChild({"from-info", "-o", "out.hlp", file});
    EXPECT_EQ(run.status, 2) << file;
    EXPECT_EQ(run.err, std::string("qxhlp: ") + file + ": unexpected end of compressed data\n");
    EXPECT_FALSE(std::filesystem::exists("out.hlp")) << file;
  }
}

// Opening a FIFO waits for a writer: every converter refuses it before that.
TEST(ToolLimitsTest, OnlyRegularFilesAreRead) {
  const CurrentTempDir dir;
  for (const char* fifo : {"pipe.md", "pipe.info", "pipe.1"}) ASSERT_EQ(::mkfifo(fifo, 0600), 0);
  std::filesystem::create_directory("folder.md");
  const struct {
    std::vector<std::string> args;
    const char* err;
  } cases[] = {
      {{"from-markdown", "pipe.md"}, "qxhlp: pipe.md: not a regular file\n"},
      {{"from-markdown", "folder.md"}, "qxhlp: folder.md: not a regular file\n"},
      {{"from-info", "pipe.info"}, "qxhlp: pipe.info: not a regular file\n"},
      {{"from-man", "./pipe.1"}, "qxhlp: ./pipe.1: not a regular file\n"},
  };
  for (const auto& c : cases) {
    const ChildRun run = RunToolChild(c.args);
    EXPECT_EQ(run.status, 2) << c.args.back() << " signal " << run.signal;
    EXPECT_EQ(run.err, c.err);
  }
}

// A page that groff cannot format is a warning with groff's message; the others are
// converted.
TEST(ToolLimitsTest, PageThatFailsIsLeftOut) {
  const CurrentTempDir dir;
  std::ofstream("self.1") << ".so self.1\n";
  const ChildRun run = RunToolChild({"from-man", "-o", "out.hlp", "./self.1", QX_FIXTURES "/man/widget.1"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string warning = "qxhlp: warning: page not formatted: ./self.1: ";
  ASSERT_EQ(run.err.rfind(warning, 0), 0u) << run.err;
  const std::string message = run.err.substr(warning.size(), run.err.find('\n') - warning.size());
  EXPECT_NE(message.find(".so"), std::string::npos) << message;
  EXPECT_EQ(run.err.find("no such manual page"), std::string::npos);
  EXPECT_NE(run.err.find("qxhlp: 2 topics, 1 links, 3 warnings"), std::string::npos) << run.err;
  std::ifstream out("out.hlp", std::ios::binary);
  const std::string help(std::istreambuf_iterator<char>(out), {});
  EXPECT_NE(help.find(".TOPIC:\r\nwidget(1)\r\n"), std::string::npos);
}

}  // namespace
}  // namespace qx::qxhlp
