/*
 * Checks that ParseWholeNumber accepts a text just when all of it, apart from blanks around it, is
 * one signed decimal number.
 */
#include "settings/WholeNumber.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

TEST(WholeNumberTest, OnlyPlainDecimalWholeNumbers) {
  struct Case {
    const char* text;
    std::optional<long long> value;
  };
  // 0312 gives 312, so a leading zero does not mean octal. The twenty-digit case exceeds the range
  // of long long.
  for (const Case& c : {Case{"41", 41}, Case{" 7 ", 7}, Case{"-3", -3}, Case{"+5", 5}, Case{"0312", 312},
                        Case{"", std::nullopt}, Case{"  ", std::nullopt}, Case{"abc", std::nullopt},
                        Case{"12abc", std::nullopt}, Case{"1.5", std::nullopt}, Case{"1 2", std::nullopt},
                        Case{"+", std::nullopt}, Case{"+-1", std::nullopt}, Case{"0x10", std::nullopt},
                        Case{"99999999999999999999", std::nullopt}}) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(ParseWholeNumber(c.text), c.value);
  }
}

}  // namespace
}  // namespace zd
