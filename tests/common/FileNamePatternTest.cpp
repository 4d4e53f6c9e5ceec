/*
 * Runs one table of pattern and name pairs through matchesWildcard twice, with letter case kept
 * and with it ignored, so a row states both answers.
 */
#include "common/FileNamePattern.h"

#include <gtest/gtest.h>

#include <string>

namespace zd {
namespace {

TEST(FileNamePattern, MatchesLikeDosNamesWithOrWithoutLetterCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool exact;    // letter case kept
    bool ignored;  // letter case ignored
  };
  // A star may take nothing, as in "*.zdcs" with ".zdcs", while "?" needs exactly one character,
  // so "a?c" refuses "ac". In "a*c*d" with "abcbd" each star takes one b.
  const Case cases[] = {
      {"*", "a.jpg", true, true},           {"*.jpg", "a.jpg", true, true},
      {"*.jpg", "a.jpg.old", false, false}, {"a?c", "abc", true, true},
      {"a?c", "ac", false, false},          {"*b*", "abc", true, true},
      {"a*c*d", "abcbd", true, true},       {"a*c*d", "abcb", false, false},
      {"abc", "abd", false, false},         {"", "a", false, false},
      {"**", "", true, true},               {"*.zdcs", "C.ZDCS", false, true},
      {"*.zdcs", "x.ZdCs", false, true},    {"*.zdcs", ".zdcs", true, true},
      {"*.zdcs", "azdcs", false, false},    {"*.zdcs", "a.b.zdcs", true, true},
      {"?", "A", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.name);
    EXPECT_EQ(matchesWildcard(c.pattern, c.name, LetterCase::Exact), c.exact);
    EXPECT_EQ(matchesWildcard(c.pattern, c.name, LetterCase::Ignored), c.ignored);
  }
}

}  // namespace
}  // namespace zd
