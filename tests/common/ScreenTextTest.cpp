/*
 * Checks the conversion of stored bytes to UTF-8 for display, and the counting and cutting of
 * characters in such text. Valid UTF-8 passes unchanged; other bytes are read as Windows-1252,
 * where an undefined one becomes U+FFFD.
 */
#include "common/ScreenText.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

TEST(ScreenText, Utf8StaysAndOtherBytesAreWindows1252) {
  struct Case {
    const char* name;
    std::string stored;
    std::string shown;
  };
  const Case cases[] = {
      {"ascii", "Bob", "Bob"},
      {"utf-8 kept", "J\xC3\xB6rg", "J\xC3\xB6rg"},
      {"latin-1 o umlaut", "J\xF6rg", "J\xC3\xB6rg"},
      {"euro sign of 1252", "\x80 5", "\xE2\x82\xAC 5"},
      {"undefined 1252 byte", "a\x81", "a\xEF\xBF\xBD"},
      {"truncated sequence", "\xC3", "\xC3\x83"},
      {"overlong slash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
      {"four bytes kept", "\xF0\x9F\x8E\xB2", "\xF0\x9F\x8E\xB2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(toScreenText(c.stored), c.shown);
    EXPECT_TRUE(isValidUtf8(toScreenText(c.stored)));
  }
}

TEST(ScreenText, CutsCountCharactersAndNeverSplitOne) {
  const std::string snowmen = "\xE2\x98\x83\xE2\x98\x83\xE2\x98\x83";  // three snowmen
  EXPECT_EQ(characterCount(snowmen), 3u);
  EXPECT_EQ(firstCharacters(snowmen, 2), "\xE2\x98\x83\xE2\x98\x83");
  EXPECT_EQ(firstCharacters("\xC3\x85sa", 1), "\xC3\x85");
  EXPECT_EQ(firstCharacters("abc", 15), "abc");
  // The single byte F6 counts as one character and comes out as the two bytes C3 B6, so the cut to
  // two characters returns three bytes.
  EXPECT_EQ(characterCount("J\xF6rg"), 4u);
  EXPECT_EQ(firstCharacters("J\xF6rg", 2), "J\xC3\xB6");
}

}  // namespace
}  // namespace zd
