#pragma once

#include <array>
#include <string>
#include <system_error>
#include <string_view>

#include "highscores/HighScoreEntry.h"

namespace zd {

class SettingsStore;

inline constexpr int kTopTenRows = 10;

// The local top ten, place 1 first, kept in non-increasing order of points by
// the program (a hand-edited file is taken as it is). Row 10 holds its points
// in a 16-bit field: every change to it goes through setRow, which clamps.
struct LocalTopTen {
  std::array<HighScoreEntry, kTopTenRows> rows;
  HighScoreEntry defaultEntry;  // what a clear puts in every row; never written
  std::string nick;             // the last name typed, cut to 15 characters

  const HighScoreEntry& row(int place) const { return rows.at(static_cast<std::size_t>(place - 1)); }
  void setRow(int place, HighScoreEntry entry);
};

// The key of a row in section "Top10": prefix + "1" … "9" for places 1 to 9,
// prefix + "0" for place 10.
std::string topTenKey(std::string_view prefix, int place);

struct LocalTopTenReading {
  LocalTopTen table;
  // A points value ("po1" … "po0", "podef") was missing or no number and was
  // read as 0.
  bool damaged = false;
};

// Reads the 30 row keys, "nick" and the default entry. Rows 1 to 9 and the
// default drop a points fraction, row 10 rounds. Throws what the store throws.
LocalTopTenReading LoadLocalTopTen(SettingsStore& store, const std::string& settingsFile);

// Writes the 30 row keys in their order as one batch, so the file is replaced
// once; neither the nick nor the default entry. Waits until the file is on
// disk; the system's reason when it could not be written.
std::error_code SaveLocalTopTen(SettingsStore& store, const std::string& settingsFile, const LocalTopTen& table);

// The place a total enters at (1 to 10), or 0 when it does not enter. In an
// ordered table the first row from the top whose points are below the total,
// so a tie goes below the older entry and a total equal to row 10 stays out.
int PlaceForScore(const LocalTopTen& table, long long total);

// Moves places place … 9 down one (row 10's entry drops out) and puts the
// entry at place.
void insertEntry(LocalTopTen& table, int place, HighScoreEntry entry);

}  // namespace zd
