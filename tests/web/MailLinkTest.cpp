/*
 * Tests the percent-encoding of single mail fields and the joining of an address, a subject and an
 * optional body into one mailto link.
 */
#include "web/MailLink.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

// Encoding goes byte by byte: the snowman's three UTF-8 bytes give %E2%98%83. A percent sign is
// escaped too, so "%41" becomes "%2541" and decodes back to "%41", not to "A".
TEST(MailLinkTest, EveryDelimiterAndEveryByteBeyondAsciiIsEscaped) {
  const struct {
    const char* name;
    std::string text;
    std::string encoded;
  } cases[] = {
      {"plain", "Zed-2.0_x~", "Zed-2.0_x~"},
      {"blank", "a b", "a%20b"},
      {"a second field", "Bob&cc=x@y", "Bob%26cc%3Dx%40y"},
      {"a query", "?", "%3F"},
      {"a fragment", "#", "%23"},
      {"a percent", "100%", "100%25"},
      {"an escape in the name", "%41", "%2541"},
      {"a plus", "a+b", "a%2Bb"},
      {"line breaks", "a\r\nb", "a%0D%0Ab"},
      {"NUL and DEL", std::string("\0\x7F", 2), "%00%7F"},
      {"UTF-8", "Åsa ☃", "%C3%85sa%20%E2%98%83"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(encodeMailField(row.text), row.encoded);
  }
}

TEST(MailLinkTest, TheAddressIsUsedAsItStands) {
  EXPECT_EQ(mailLink("mailto:author@zorvane-dice.example", "About Zorvane Dice"),
            "mailto:author@zorvane-dice.example?subject=About%20Zorvane%20Dice");
  // The "&" inside the subject turns into %26, while the one before "body" stays bare as the
  // separator.
  EXPECT_EQ(mailLink("mailto:a@b", "S & T", "x=y"), "mailto:a@b?subject=S%20%26%20T&body=x%3Dy");
  EXPECT_EQ(mailLink("", "S"), "?subject=S");
}

}  // namespace
}  // namespace zd
