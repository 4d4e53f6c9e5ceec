/*
 * Condenses a finished game's total, two dice rolls, the version and the current season into three
 * groups of digits. MakeEntryCheck gathers the inputs and brings them into range, then passes them
 * to composeEntryCheck, which is pure arithmetic: equal inputs give equal text.
 */
#include "highscores/EntryCheck.h"

#include <ctime>

#include "game/GameServices.h"

namespace zd {

CalendarMonth SystemCalendar::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0.
  return {local.tm_year + 1900, local.tm_mon + 1};
}

int scoreDigitsOf(long long total) {
  // Negating as unsigned also works for the lowest long long, whose positive value does not fit
  // the signed type.
  unsigned long long magnitude =
      total < 0 ? 0ULL - static_cast<unsigned long long>(total) : static_cast<unsigned long long>(total);
  // Scale up or down to exactly three digits.
  if (magnitude == 0) return 0;
  while (magnitude >= 1000) magnitude /= 10;
  while (magnitude < 100) magnitude *= 10;
  return static_cast<int>(magnitude);
}

int seasonOf(int month) {
  if (month == 12 || month <= 2) return 1;
  if (month <= 5) return 2;
  if (month <= 8) return 3;
  return 4;
}

void versionDigitsOf(std::string_view versionText, int& major, int& minor) {
  major = minor = 0;
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0;
  while (i < versionText.size() && !isDigit(versionText[i])) ++i;
  if (i == versionText.size()) return;
  // Just one digit is kept, so "12.3" gives 1 and 3.
  major = versionText[i] - '0';
  const std::size_t point = versionText.find('.', i);
  if (point != std::string_view::npos && point + 1 < versionText.size() && isDigit(versionText[point + 1])) {
    minor = versionText[point + 1] - '0';
  }
}

std::string composeEntryCheck(const EntryCheckInputs& in) {
  const int version = in.versionMajor * 10 + in.versionMinor;
  // 173 .. 2626 over the inputs' ranges: three or four digits.
  const int group1 = 100 + in.scoreDigits + 73 * in.firstDie + 11 * version;
  // 100 .. 999.
  const int group2 = 100 + (4 * in.year + (in.season - 1) + 127 * in.secondDie) % 900;
  // A mix of every input, 1000 .. 999999: four to six digits.
  long long mix = in.scoreDigits;
  for (const int value : {in.firstDie, in.secondDie, version, in.year, in.season}) {
    // Multiplying before each addition makes the order of the inputs count; the remainder keeps
    // mix small enough for the next product.
    mix = (mix * 131 + value) % 999983;
  }
  const long long group3 = 1000 + (mix * 7919) % 999000;
  return std::to_string(group1) + "-" + std::to_string(group2) + "-" + std::to_string(group3);
}

std::string MakeEntryCheck(long long total, DiceRandom& dice, CalendarClock& clock,
                           std::string_view versionText) {
  EntryCheckInputs inputs;
  inputs.scoreDigits = scoreDigitsOf(total);
  dice.Reseed();
  inputs.firstDie = dice.RollFace();
  inputs.secondDie = dice.RollFace();
  versionDigitsOf(versionText, inputs.versionMajor, inputs.versionMinor);
  const CalendarMonth today = clock.Today();
  // The second remainder keeps a negative year within 0..99.
  inputs.year = ((today.year % 100) + 100) % 100;
  inputs.season = seasonOf(today.month);
  return composeEntryCheck(inputs);
}

}  // namespace zd
