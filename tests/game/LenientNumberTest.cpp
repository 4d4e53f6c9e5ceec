/*
 * Runs a table of texts through readLenientNumber and compares each result with the expected
 * number, or with nullopt where no digit follows the optional blanks and sign.
 */
#include "game/LenientNumber.h"

#include <gtest/gtest.h>

#include <limits>

namespace zd {
namespace {

TEST(LenientNumber, ReadsTheLeadingNumber) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  struct Case {
    const char* name;
    const char* text;
    std::optional<std::int64_t> expected;
  };
  // Texts beyond 64 bits must clamp to the nearest limit, and the limits themselves must read
  // exactly. The smallest is the sharp case: 9223372036854775808 does not fit a positive signed
  // 64-bit value, so negating only at the end would overflow.
  const Case cases[] = {
      {"zero", "0", 0},
      {"plain", "42", 42},
      {"leading blanks and tab", " \t 7", 7},
      {"plus sign", "+3", 3},
      {"minus sign", "-12", -12},
      {"minus zero", "-0", 0},
      {"fraction dropped", "3.9", 3},
      {"trailing text ignored", "12abc", 12},
      {"trailing blank", "5 ", 5},
      {"empty", "", std::nullopt},
      {"blanks only", "   ", std::nullopt},
      {"word", "on", std::nullopt},
      {"sign alone", "-", std::nullopt},
      {"blank between sign and digits", "- 4", std::nullopt},
      {"leading fraction point", ".5", std::nullopt},
      {"too large", "99999999999999999999999", kMax},
      {"too small", "-99999999999999999999999", kMin},
      {"largest", "9223372036854775807", kMax},
      {"smallest", "-9223372036854775808", kMin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readLenientNumber(c.text), c.expected);
  }
}

}  // namespace
}  // namespace zd
