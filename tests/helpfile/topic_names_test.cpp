// Topic names as the viewer looks them up, in each encoding: one comparison and one hash
// for the topic table and the check's index of names, which must agree with each other.
#include "helpfile/topic_names.h"

#include <gtest/gtest.h>

#include <string>

namespace qx::helpfile {
namespace {

constexpr auto kCp437 = lang::Encoding::CodePage437;
constexpr auto kUtf8 = lang::Encoding::Utf8;

struct NamePair {
  const char* what;
  std::string a, b;
  lang::Encoding encoding;
  bool same;
};

const NamePair kPairs[] = {
    {"letter case aside", "Contents", "CONTENTS", kCp437, true},
    {"blanks count", "Contents ", "Contents", kCp437, false},
    {"longer than a word", "Caf\x82 and a longer name", "CAF\x90 AND A LONGER NAME", kCp437, true},
    {"a word of bytes beyond ASCII", std::string(8, '\x82'), std::string(8, '\x90'), kCp437, true},
    {"only letters change case", "a[", "A{", kCp437, false},
    {"UTF-8 bytes in a code page 437 file are bytes", "caf\xC3\xA9", "CAF\xC3\x89", kCp437, false},
    {"ASCII in a UTF-8 file", "Contents", "cONTENTS", kUtf8, true},
    {"ASCII of other letters", "Contents", "Content", kUtf8, false},
    {"accented letters", "Caf\xC3\xA9 and a longer name", "CAF\xC3\x89 AND A LONGER NAME", kUtf8, true},
    {"Greek, final sigma", "\xCE\xA3\xCE\x91\xCE\xA3", "\xCF\x83\xCE\xB1\xCF\x82", kUtf8, true},
    {"the Kelvin sign folds to k", "\xE2\x84\xAA", "K", kUtf8, true},
    {"the long s folds to s", "\xC5\xBFun", "SUN", kUtf8, true},
    {"bytes that are no character each read as U+FFFD", "Caf\x82", "Caf\x90", kUtf8, true},
    {"a capital in one, a different letter in the other", "\xC3\x89t\xC3\xA9", "\xC3\xA9t\xC3\xA8", kUtf8, false},
    {"full folding is not used: sharp s is not ss", "Stra\xC3\x9F" "e", "STRASSE", kUtf8, false},
};

TEST(TopicNames, SameNameAsTheViewerLooksItUp) {
  for (const NamePair& p : kPairs) {
    SCOPED_TRACE(p.what);
    EXPECT_EQ(SameName(p.a, p.b, p.encoding), p.same);
    EXPECT_EQ(SameName(p.b, p.a, p.encoding), p.same);
    if (p.same) {
      EXPECT_EQ(NameHash(p.a, p.encoding), NameHash(p.b, p.encoding));
    }
  }
}

// The index finds a name by any spelling that SameName takes for it, and only by those;
// the first topic of a name stays its topic.
TEST(TopicNames, TheIndexFindsWhatSameNameTakes) {
  for (const NamePair& p : kPairs) {
    SCOPED_TRACE(p.what);
    NameIndex names(2, 64, p.encoding);
    EXPECT_EQ(names.Add(p.a, NameHash(p.a, p.encoding), 0), 0);
    EXPECT_EQ(names.Find(p.b), p.same ? 0 : -1);
    EXPECT_EQ(names.Add(p.b, NameHash(p.b, p.encoding), 1), p.same ? 0 : 1);
    EXPECT_EQ(names.Find(p.a), 0);
    EXPECT_EQ(names.Find(p.b), p.same ? 0 : 1);
  }
}

}  // namespace
}  // namespace qx::helpfile
