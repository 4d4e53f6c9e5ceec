// Tells whoever receives a mailed top-ten row whether its check value can
// have come from the game: it recomputes the check for the mailed points and
// version with every pair of random digits, year and season, and lists those
// that give the mailed value. docs/entry-check.md describes the arrangement.
//
//   verify-entry-check POINTS CHECK [VERSION]     (VERSION: "Version 4.1")
//
// Exit status 0 when some inputs give the check, 1 when none do, 2 for a
// usage error.
#include <cstdio>
#include <string>

#include "common/NumberReading.h"
#include "highscores/EntryCheck.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: verify-entry-check POINTS CHECK [VERSION]\n");
    return 2;
  }
  const auto points = zd::readWholeNumber(argv[1]);
  if (!points) {
    std::fprintf(stderr, "verify-entry-check: the points must be a whole number\n");
    return 2;
  }
  const std::string check = argv[2];
  zd::EntryCheckInputs inputs;
  inputs.scoreDigits = zd::scoreDigitsOf(*points);
  zd::versionDigitsOf(argc == 4 ? argv[3] : "Version 4.1", inputs.versionMajor, inputs.versionMinor);

  static const char* const kSeasons[] = {"winter (Dec-Feb)", "spring (Mar-May)", "summer (Jun-Aug)",
                                         "autumn (Sep-Nov)"};
  int matches = 0;
  for (inputs.year = 0; inputs.year <= 99; ++inputs.year) {
    for (inputs.season = 1; inputs.season <= 4; ++inputs.season) {
      for (inputs.firstDie = 1; inputs.firstDie <= 6; ++inputs.firstDie) {
        for (inputs.secondDie = 1; inputs.secondDie <= 6; ++inputs.secondDie) {
          if (zd::composeEntryCheck(inputs) != check) continue;
          ++matches;
          std::printf("matches: year ..%02d, %s, random digits %d and %d\n", inputs.year,
                      kSeasons[inputs.season - 1], inputs.firstDie, inputs.secondDie);
        }
      }
    }
  }
  if (matches == 0) std::printf("no match: the check value was not made for %lld points\n", *points);
  return matches > 0 ? 0 : 1;
}
