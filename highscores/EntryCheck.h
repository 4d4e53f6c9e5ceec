#pragma once

#include <string>
#include <string_view>

namespace zd {

class DiceRandom;

// The month the clock shows, for the check value's year and season.
struct CalendarMonth {
  int year = 0;
  int month = 1;  // 1..12
};

class CalendarClock {
 public:
  virtual ~CalendarClock() = default;
  virtual CalendarMonth Today() = 0;
};

// The local calendar of the machine.
class SystemCalendar final : public CalendarClock {
 public:
  CalendarMonth Today() override;
};

// Everything the check value is made of. docs/entry-check.md describes the
// arrangement for whoever receives the mails.
struct EntryCheckInputs {
  int scoreDigits = 0;  // the total's first digit and the two after it, 0..999
  int firstDie = 1;     // the two random digits, 1..6
  int secondDie = 1;
  int versionMajor = 0;  // 0..9
  int versionMinor = 0;  // 0..9
  int year = 0;          // the last two digits, 0..99
  int season = 1;        // 1 winter (Dec-Feb), 2 spring, 3 summer, 4 autumn (Sep-Nov)
};

// The total's first three digits as a number of three digits, missing digits
// counted as 0 (7 gives 700, 72 gives 720, 7253 gives 725); the sign is not
// a digit.
int scoreDigitsOf(long long total);
int seasonOf(int month);
// The first digit of the text and the first digit after the point that
// follows it ("Version 4.1" gives 4 and 1); 0 for what is missing.
void versionDigitsOf(std::string_view versionText, int& major, int& minor);

// The fixed arrangement: three groups of digits joined by "-", of 3-4, 3 and
// 4-6 digits.
std::string composeEntryCheck(const EntryCheckInputs& inputs);

// The check value of a finished game: the dice's generator is reseeded and
// gives the two random digits; the version and the clock's month give the
// rest.
std::string MakeEntryCheck(long long total, DiceRandom& dice, CalendarClock& clock,
                           std::string_view versionText);

}  // namespace zd
