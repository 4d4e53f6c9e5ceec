/*
 * Pins down the check value made for a highscore entry, first step by step and then whole. The
 * pure steps come first: composing the value from filled inputs, cutting a total to its leading
 * digits, and turning a month or a version text into numbers. The last test runs MakeEntryCheck on
 * queued dice and a fixed calendar and expects the worked example's value again, so the composed
 * path and the hand-filled one must agree.
 */
#include <gtest/gtest.h>

#include <climits>
#include <regex>
#include <string>

#include "highscores/EntryCheck.h"
#include "tests/highscores/TopTenDoubles.h"
#include "tests/support/ScriptedDice.h"

namespace zd {
namespace {

// Three or four digits, exactly three, four to six.
bool hasTheThreeGroups(const std::string& check) {
  static const std::regex shape("[0-9]{3,4}-[0-9]{3}-[0-9]{4,6}");
  return std::regex_match(check, shape);
}

TEST(EntryCheck, TheDocumentsWorkedExampleHolds) {
  // docs/entry-check.md works this one through by hand.
  EntryCheckInputs in;
  in.scoreDigits = 725;
  in.firstDie = 3;
  in.secondDie = 5;
  in.versionMajor = 4;
  in.versionMinor = 1;
  in.year = 26;
  in.season = 1;
  EXPECT_EQ(composeEntryCheck(in), "1495-839-480219");
}

TEST(EntryCheck, EveryInputGivesTheThreeGroups) {
  EntryCheckInputs in;
  // The struct's own fields are the loop counters: 1000 digit values, 36 dice pairs and 4 version
  // and date sets make 144000 values.
  for (in.scoreDigits = 0; in.scoreDigits <= 999; in.scoreDigits += 1) {
    for (in.firstDie = 1; in.firstDie <= 6; ++in.firstDie) {
      for (in.secondDie = 1; in.secondDie <= 6; ++in.secondDie) {
        for (const auto& [major, minor, year, season] :
             {std::tuple{0, 0, 0, 1}, {4, 1, 26, 1}, {9, 9, 99, 4}, {4, 1, 0, 3}}) {
          in.versionMajor = major, in.versionMinor = minor, in.year = year, in.season = season;
          const std::string check = composeEntryCheck(in);
          // FAIL leaves the test at the first bad value, which keeps a broken shape from printing
          // thousands of lines.
          if (!hasTheThreeGroups(check)) FAIL() << check;
        }
      }
    }
  }
}

TEST(EntryCheck, ScoreDigitsForEveryTotal) {
  struct Case {
    long long total;
    int digits;
  };
  // Short totals are filled up with zeros on the right (7 gives 700) and the sign is dropped.
  // LLONG_MIN is listed because its magnitude does not fit a long long.
  const Case cases[] = {{0, 0},       {7, 700},        {72, 720},   {725, 725},
                        {7253, 725},  {100, 100},      {-725, 725}, {LLONG_MIN, 922},
                        {LLONG_MAX, 922},
                        // Where the digits' count changes: four and five digits.
                        {999, 999},   {1000, 100},     {9999, 999}, {10000, 100},
                        {-1000, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.total);
    EXPECT_EQ(scoreDigitsOf(c.total), c.digits);
  }
}

TEST(EntryCheck, SeasonsAndVersionDigits) {
  // Indexed by month - 1; December wraps round to season 1 with January and February.
  const int seasons[] = {1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 1};
  for (int month = 1; month <= 12; ++month) EXPECT_EQ(seasonOf(month), seasons[month - 1]) << month;

  struct Case {
    const char* text;
    int major;
    int minor;
  };
  const Case cases[] = {{"Version 4.1", 4, 1}, {"Version 5", 5, 0}, {"", 0, 0}, {"v2.x", 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starting at -1 exposes an output that is left unset, which a start of 0 would hide for the
    // empty text.
    int major = -1;
    int minor = -1;
    versionDigitsOf(c.text, major, minor);
    EXPECT_EQ(major, c.major);
    EXPECT_EQ(minor, c.minor);
  }
}

TEST(MakeEntryCheck, ReseedsTheDiceAndTakesTwoFacesAndTheClocksMonth) {
  test::ScriptedDice dice;
  dice.queue({3, 5});
  test::FixedCalendar calendar;
  // Year 2026 and month 1 must become the example's 26 and season 1, as 7253 becomes 725.
  calendar.today = {2026, 1};
  EXPECT_EQ(MakeEntryCheck(7253, dice, calendar, "Version 4.1"), "1495-839-480219");
  EXPECT_EQ(dice.reseeds(), 1);
  EXPECT_TRUE(dice.exhausted());

  for (const long long total : {0LL, 3LL, 9LL, -5LL}) {
    SCOPED_TRACE(total);
    dice.queue({6, 6});
    EXPECT_TRUE(hasTheThreeGroups(MakeEntryCheck(total, dice, calendar, "Version 4.1")));
  }
}

}  // namespace
}  // namespace zd
