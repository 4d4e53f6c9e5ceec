/*
 * Pins down three ways of reading numbers from text, which differ in how they treat odd input. The
 * lenient reader takes the number at the front, ignores what follows and clamps to the 64-bit
 * range. The whole-number reader accepts nothing but blanks around a signed decimal number and
 * gives no value on overflow. The two fraction readers share one table, because they differ only
 * in cutting or rounding the fraction.
 */
#include "common/NumberReading.h"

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
  // A clamped value can't be told from a real one: "99999999999999999999999" and
  // "9223372036854775807" both read as kMax.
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

TEST(WholeNumber, OnlyPlainDecimalWholeNumbers) {
  struct Case {
    const char* text;
    std::optional<long long> value;
  };
  // "0312" is 312, so a leading zero does not switch to octal, and "0x10" is no number at all.
  for (const Case& c : {Case{"41", 41}, Case{" 7 ", 7}, Case{"-3", -3}, Case{"+5", 5}, Case{"0312", 312},
                        Case{"", std::nullopt}, Case{"  ", std::nullopt}, Case{"abc", std::nullopt},
                        Case{"12abc", std::nullopt}, Case{"1.5", std::nullopt}, Case{"1 2", std::nullopt},
                        Case{"+", std::nullopt}, Case{"+-1", std::nullopt}, Case{"0x10", std::nullopt},
                        Case{"99999999999999999999", std::nullopt}}) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(readWholeNumber(c.text), c.value);
  }
}

TEST(NumberWithFraction, DropsOrRoundsTheFraction) {
  struct Case {
    const char* text;
    std::optional<long long> dropped;
    std::optional<long long> rounded;
  };
  // Halves round away from zero: "3.5" gives 4 and "-2.5" gives -3. For "9223372036854775807.9"
  // the cut value still fits into long long, but rounding up would pass the maximum, so only the
  // rounded reading is empty.
  for (const Case& c : {Case{"12", 12, 12}, Case{" 3.7 ", 3, 4}, Case{"3.5", 3, 4}, Case{"3.49", 3, 3},
                        Case{"-2.5", -2, -3}, Case{"-2.4", -2, -2}, Case{".6", 0, 1}, Case{"4.", 4, 4},
                        Case{"+8.0", 8, 8}, Case{"", std::nullopt, std::nullopt},
                        Case{".", std::nullopt, std::nullopt}, Case{"1.2.3", std::nullopt, std::nullopt},
                        Case{"12abc", std::nullopt, std::nullopt}, Case{"1e3", std::nullopt, std::nullopt},
                        Case{"- 1", std::nullopt, std::nullopt},
                        Case{"9223372036854775807.9", 9223372036854775807LL, std::nullopt},
                        Case{"99999999999999999999", std::nullopt, std::nullopt}}) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(readNumberFractionDropped(c.text), c.dropped);
    EXPECT_EQ(readNumberRounded(c.text), c.rounded);
  }
}

}  // namespace
}  // namespace zd
