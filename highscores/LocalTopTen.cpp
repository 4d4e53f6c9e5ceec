/*
 * Moves the local top ten between the settings file and memory and finds where a new total
 * belongs. Loading, shifting and inserting go through setRow, so the limit on row 10 holds on each
 * of these paths. No state is kept here: the caller owns the table, asks PlaceForScore for a
 * place, passes it to insertEntry on the same table and then saves.
 */
#include "highscores/LocalTopTen.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#include "common/NumberReading.h"
#include "settings/SettingsStore.h"

namespace zd {

namespace {


// Keeps points within -32768 to 32767, so 40000 becomes 32767 instead of wrapping round.
long long clampToRowTen(long long points) {
  constexpr long long low = std::numeric_limits<std::int16_t>::min();
  constexpr long long high = std::numeric_limits<std::int16_t>::max();
  return points < low ? low : points > high ? high : points;
}

}  // namespace

void LocalTopTen::setRow(int place, HighScoreEntry entry) {
  if (place == kTopTenRows) entry.points = clampToRowTen(entry.points);
  // A place outside 1 to 10 throws std::out_of_range: place 0 turns into a huge index, which at()
  // refuses.
  rows.at(static_cast<std::size_t>(place - 1)) = std::move(entry);
}

std::string topTenKey(std::string_view prefix, int place) {
  // 10 % 10 is 0, so "po" gives "po0" for place 10 and "po3" for place 3.
  return std::string(prefix) + std::to_string(place % kTopTenRows);
}

LocalTopTenReading LoadLocalTopTen(SettingsStore& store, const std::string& settingsFile) {
  LocalTopTenReading reading;
  const auto get = [&](std::string_view key) { return store.GetINIValue(keys::kLocalTopTenSection, key, settingsFile); };
  const auto points = [&](const std::optional<long long>& value) {
    // One bad value marks the whole reading, but loading goes on and the other rows keep their
    // values.
    if (!value) reading.damaged = true;
    return value.value_or(0);
  };
  for (int place = 1; place <= kTopTenRows; ++place) {
    HighScoreEntry entry;
    entry.name = get(topTenKey("na", place));
    const std::string text = get(topTenKey("po", place));
    entry.points = points(place == kTopTenRows ? readNumberRounded(text) : readNumberFractionDropped(text));
    entry.check = get(topTenKey("ke", place));
    // A hand-written 40000 under "po0" is therefore already held as 32767 after loading.
    reading.table.setRow(place, std::move(entry));
  }
  reading.table.nick = get("nick");
  reading.table.defaultEntry.name = get(keys::kDefaultRowName.name);
  reading.table.defaultEntry.points = points(readNumberFractionDropped(get(keys::kDefaultRowPoints.name)));
  reading.table.defaultEntry.check = get(keys::kDefaultRowCheck.name);
  return reading;
}

std::error_code SaveLocalTopTen(SettingsStore& store, const std::string& settingsFile, const LocalTopTen& table) {
  try {
    SettingsStore::Batch batch(store);
    for (int place = 1; place <= kTopTenRows; ++place) {
      const HighScoreEntry& entry = table.row(place);
      store.SetINIValue(keys::kLocalTopTenSection, topTenKey("na", place), entry.name, settingsFile);
      store.SetINIValue(keys::kLocalTopTenSection, topTenKey("po", place), std::to_string(entry.points), settingsFile);
      store.SetINIValue(keys::kLocalTopTenSection, topTenKey("ke", place), entry.check, settingsFile);
    }
    batch.commit();
  } catch (const SettingsError& error) {
    // The file exists but cannot be read: the code is the system's.
    return {error.code(), std::generic_category()};
  }
  return store.settle(settingsFile);
}

// With 300, 200, 200, 100 on top, a total of 200 gets place 4: 100 is below it and the 200 above
// is not. In an unordered table of 500, 100, 400 and zeros it also gets 4, though row 2 is already
// below it, because the search starts at the bottom.
int PlaceForScore(const LocalTopTen& table, long long total) {
  // The largest k with p(k) < total <= p(k - 1), p(0) being above every
  // total; in an ordered table the first row whose points are below it.
  for (int place = kTopTenRows; place >= 1; --place) {
    const bool below = table.row(place).points < total;
    const bool withinAbove = place == 1 || total <= table.row(place - 1).points;
    if (below && withinAbove) return place;
  }
  return 0;
}

void insertEntry(LocalTopTen& table, int place, HighScoreEntry entry) {
  // Runs from the bottom up, so each row is copied before it is overwritten. For place 8, row 9
  // goes to 10 and row 8 to 9; for place 10 nothing moves.
  for (int k = kTopTenRows; k > place; --k) table.setRow(k, table.row(k - 1));
  table.setRow(place, std::move(entry));
}

}  // namespace zd
