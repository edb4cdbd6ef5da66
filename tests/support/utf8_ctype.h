#pragma once
// A test whose character widths are those of a UTF-8 terminal: LC_CTYPE is C.UTF-8 for
// each test and comes back as it was after it.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace qx::support {

class Utf8CtypeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  }
  void TearDown() override { std::setlocale(LC_CTYPE, saved_.c_str()); }

 private:
  std::string saved_;
};

}  // namespace qx::support
