/*
 * Matches a whole name against a pattern in one loop without recursion, remembering only the
 * latest '*' to fall back to.
 */
#include "common/FileNamePattern.h"

#include "common/Ascii.h"

namespace zd {

namespace {

char folded(char c, LetterCase letterCase) {
  return letterCase == LetterCase::Ignored ? asciiLower(c) : c;
}

}  // namespace

bool matchesWildcard(std::string_view pattern, std::string_view name, LetterCase letterCase) {
  // Greedy, returning to just after the last '*' when the rest does not match.
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t star = std::string_view::npos;
  std::size_t resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() &&
        (pattern[p] == '?' || (pattern[p] != '*' && folded(pattern[p], letterCase) == folded(name[n], letterCase)))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      // The last '*' takes one more character: "*ab" on "aab" fails at the second 'a', then
      // matches from there.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // An empty name thus matches "" or "*", but not "?".
  return p == pattern.size();
}

}  // namespace zd
