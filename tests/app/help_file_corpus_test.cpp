// Every help file kept in the whole-program fuzzer's corpus, the inputs it once failed
// on among them, goes through the fuzzer's walk of the window: the program ends normally
// with nothing left open.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_fixture.h"
#include "support/reader_walk.h"

namespace qx::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> CorpusFiles() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(QX_HELP_FILE_CORPUS))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class HelpFileCorpusTest : public AppTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(HelpFileCorpusTest, ReaderWalkEndsNormally) {
  fs::copy_file(fs::path(QX_HELP_FILE_CORPUS) / GetParam(), Dir() / "QX.HLP");
  support::ScriptReaderWalk(vt);
  try {
    const shell::Outcome outcome = shell::RunQxHelp(vt, vt);
    EXPECT_EQ(outcome.status, 0) << outcome.message;
  } catch (const term::ScriptExhausted&) {
    ADD_FAILURE() << "the program did not close on Esc";
  }
  EXPECT_FALSE(AnyFileOpen());
}

// Test names may hold only letters, digits and underscores.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& c : name)
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Files, HelpFileCorpusTest, ::testing::ValuesIn(CorpusFiles()), TestName);

}  // namespace
}  // namespace qx::test
