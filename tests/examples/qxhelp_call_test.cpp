// The caller's helper writes hand-off files that QXHELP reads back as the same topic,
// and refuses names it cannot hand over, leaving nothing behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/lang/files.h"
#include "qxhelp_call.h"
#include "support/temp_dir.h"

namespace {

// Reads one item by a relative name, so the file must lie in the current directory, the scratch
// one each test sets up. Reading takes the quotes off again: "a, b" in quotes comes back as the
// bare topic.
std::string ReadBack() {
  qx::lang::Files& files = qx::lang::FileTable();
  const int number = files.FreeFile();
  files.OpenInput(number, "QXHELP.TMP");
  bool cut = false;
  std::string topic = files.ItemInput(number, std::string::npos, cut);
  files.Close(number);
  return topic;
}

std::size_t Entries() {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("."), {}));
}

TEST(QxhelpCallTest, HandOffFileReadsBackAsTheTopic) {
  const qx::support::CurrentTempDir dir;
  const std::pair<const char*, const char*> cases[] = {
      {"Keys", "Keys\r\n"},
      {"Two words ", "Two words \r\n"},
      {"a, b", "\"a, b\"\r\n"},
      {"  leading blanks", "\"  leading blanks\"\r\n"},
      {"", "\r\n"},
  };
  for (const auto& [topic, bytes] : cases) {
    ASSERT_EQ(qxhelp_write_handoff(topic), 0) << topic;
    EXPECT_EQ(dir.Read("QXHELP.TMP"), bytes) << topic;
    EXPECT_EQ(ReadBack(), topic);
    // The one entry is QXHELP.TMP itself; later cases replace it, so the count stays at 1.
    EXPECT_EQ(Entries(), 1u) << "no temporary file is left";
  }
}

TEST(QxhelpCallTest, NamesThatCannotBeHandedOverAreRefused) {
  const qx::support::CurrentTempDir dir;
  // The third name needs quotes for its comma but holds quotes itself; the fourth would read back
  // as a quoted item.
  for (const char* topic : {"two\r\nlines", "line\nend", "a \"quote\", and a comma", "\"opening quote"}) {
    // Cleared for each name, so that EINVAL must come from this call and not from the one before.
    errno = 0;
    EXPECT_EQ(qxhelp_write_handoff(topic), -1) << topic;
    EXPECT_EQ(errno, EINVAL) << topic;
    EXPECT_EQ(Entries(), 0u) << topic;
  }
}

}  // namespace
