/*
 * Checks the high score table from the settings file into memory and back. The loading tests write
 * a `[Top10]` section to a scratch folder, read it through a `SettingsStore` and compare the rows,
 * the nick, the default entry and the damaged flag. The saving test compares the whole file byte
 * for byte and counts replacements through a wrapper around the real file access. The remaining
 * tests need no file: they fill a `LocalTopTen` with `setRow`, then ask which place a total earns
 * or push a new entry in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "highscores/LocalTopTen.h"
#include "common/Files.h"
#include "settings/SettingsStore.h"
#include "tests/highscores/TopTenDoubles.h"
#include "tests/support/ScratchFolder.h"

namespace zd {
namespace {

using test::readBytes;
using test::writeBytes;

// The real file access, counting how often a file is replaced.
class CountingFiles : public FileAccess {
 public:
  // Goes up before the call is passed on, so a replacement that fails is counted too.
  int replaced = 0;
  std::optional<FileIdentity> stat(const std::string& path) override { return localFileAccess().stat(path); }
  std::optional<FileSnapshot> read(const std::string& path) override { return localFileAccess().read(path); }
  std::optional<FileIdentity> replace(const std::string& path, std::string_view bytes,
                                      std::error_code& failure) override {
    ++replaced;
    return localFileAccess().replace(path, bytes, failure);
  }
};

// Builds a full section from ten points texts, which go in unparsed so a case can supply malformed
// ones. Keys end in the place modulo 10, so place 10 is stored under digit 0. The `ke` value is a
// 1 followed by the place: "11" for place 1 and "110" for place 10.
std::string topTenSection(const std::vector<std::string>& points) {
  std::string text = "[Top10]\r\n";
  for (int place = 1; place <= 10; ++place) {
    const std::string digit = std::to_string(place % 10);
    text += "na" + digit + "=Player " + std::to_string(place) + "\r\n";
    // `at` throws if a caller passes fewer than ten texts, so a short list cannot go unnoticed.
    text += "po" + digit + "=" + points.at(static_cast<std::size_t>(place - 1)) + "\r\n";
    text += "ke" + digit + "=1" + std::to_string(place) + "\r\n";
  }
  return text + "nick=Nick\r\nnadef=Nobody\r\npodef=5\r\nkedef=0\r\n";
}

TEST(LoadLocalTopTen, ReadsRowsNickAndDefaultEntry) {
  test::ScratchFolder folder;
  const std::string ini = folder.file("ZD.ini");
  writeBytes(ini, topTenSection({"900", "800", "700", "600", "500", "400", "300", "200", "100", "50"}));
  SettingsStore store;
  const LocalTopTenReading reading = LoadLocalTopTen(store, ini);
  EXPECT_FALSE(reading.damaged);
  EXPECT_EQ(reading.table.row(1), (HighScoreEntry{"Player 1", 900, "11"}));
  EXPECT_EQ(reading.table.row(10), (HighScoreEntry{"Player 10", 50, "110"}));  // "na0", "po0", "ke0"
  EXPECT_EQ(reading.table.nick, "Nick");
  EXPECT_EQ(reading.table.defaultEntry, (HighScoreEntry{"Nobody", 5, "0"}));
}

// Row 1 and row 10 follow different number rules, so each text is checked in both. "412.5" gives
// 412 in row 1 but 413 in row 10, "-7.5" gives -7 and -8, and 40000 stays whole in row 1 but stops
// at 32767 in row 10. Clamping does not count as damage; text that is not wholly a number gives 0
// and does.
TEST(LoadLocalTopTen, DropsOrRoundsFractionsAndFlagsBadPoints) {
  struct Case {
    const char* name;
    const char* text;
    long long row1;   // fraction dropped
    long long row10;  // rounded, within 16 bits
    bool damaged;
  };
  const Case cases[] = {
      {"whole", "412", 412, 412, false},
      {"fraction below a half", "412.4", 412, 412, false},
      {"fraction of a half", "412.5", 412, 413, false},
      {"negative fraction", "-7.5", -7, -8, false},
      {"blanks around", " 33 ", 33, 33, false},
      {"above 16 bits", "40000", 40000, 32767, false},
      {"below 16 bits", "-40000", -40000, -32768, false},
      {"empty", "", 0, 0, true},
      {"no number", "lots", 0, 0, true},
      {"number with a tail", "12abc", 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchFolder folder;
    const std::string ini = folder.file("ZD.ini");
    std::vector<std::string> points(10, "1");
    points[0] = points[9] = c.text;
    writeBytes(ini, topTenSection(points));
    SettingsStore store;
    const LocalTopTenReading reading = LoadLocalTopTen(store, ini);
    EXPECT_EQ(reading.table.row(1).points, c.row1);
    EXPECT_EQ(reading.table.row(10).points, c.row10);
    EXPECT_EQ(reading.damaged, c.damaged);
  }
}

TEST(LoadLocalTopTen, MissingKeysAndABadDefaultAreEmptyOrZeroAndDamaged) {
  test::ScratchFolder folder;
  const std::string ini = folder.file("ZD.ini");
  writeBytes(ini, topTenSection(std::vector<std::string>(10, "1")));
  SettingsStore store;
  // The ten rows all hold the valid text "1", so the unreadable default points alone must raise
  // the flag.
  store.SetINIValue("Top10", "podef", "x", ini);
  EXPECT_TRUE(LoadLocalTopTen(store, ini).damaged);

  // The file is rewritten behind the same store, so the second load has to reflect the new bytes
  // and not the values read before.
  writeBytes(ini, "[Top10]\r\n");
  const LocalTopTenReading empty = LoadLocalTopTen(store, ini);
  EXPECT_TRUE(empty.damaged);
  EXPECT_EQ(empty.table.row(3), (HighScoreEntry{"", 0, ""}));
}

TEST(SaveLocalTopTen, WritesTheThirtyRowKeysInOrderInOneReplacement) {
  test::ScratchFolder folder;
  const std::string ini = folder.file("ZD.ini");
  writeBytes(ini, "[Top10]\r\nnick=Kept\r\nnadef=Def\r\npodef=1\r\nkedef=0\r\n");
  CountingFiles files;
  SettingsStore store(files);
  LocalTopTen table;
  for (int place = 1; place <= 10; ++place) {
    table.setRow(place, {"N" + std::to_string(place), 100 - place, "K" + std::to_string(place)});
  }
  // The nick in the table differs from the one on disk, so the comparison below shows that saving
  // leaves `nick` alone.
  table.nick = "not written";
  SaveLocalTopTen(store, ini, table);
  EXPECT_EQ(files.replaced, 1);

  // The four lines already present keep their place and text; the thirty row keys follow them,
  // grouped by place as `na`, `po`, `ke`, with digit 0 last.
  std::string expected = "[Top10]\r\nnick=Kept\r\nnadef=Def\r\npodef=1\r\nkedef=0\r\n";
  for (int place = 1; place <= 10; ++place) {
    const std::string digit = std::to_string(place % 10);
    expected += "na" + digit + "=N" + std::to_string(place) + "\r\npo" + digit + "=" +
                std::to_string(100 - place) + "\r\nke" + digit + "=K" + std::to_string(place) + "\r\n";
  }
  EXPECT_EQ(readBytes(ini), expected);
}

// A total must beat a row to take its place. With 500, 400, 400, 300 at the top, 400 passes
// neither equal row and lands on 4. Place 0 means the total does not enter the table, as with 20
// against a tenth row of 20.
TEST(PlaceForScore, TiesGoBelowAndRowTenIsTheBar) {
  LocalTopTen table;
  const long long points[] = {500, 400, 400, 300, 250, 200, 150, 100, 50, 20};
  for (int place = 1; place <= 10; ++place) table.setRow(place, {"p", points[place - 1], "1"});
  struct Case {
    const char* name;
    long long total;
    int place;
  };
  const Case cases[] = {
      {"above row 1", 501, 1},  {"equal to row 1", 500, 2}, {"equal to two rows", 400, 4},
      {"between rows", 260, 5}, {"above row 10", 21, 10},  {"equal to row 10", 20, 0},
      {"below row 10", 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlaceForScore(table, c.total), c.place);
  }
}

// 200 also beats the 100 in row 1, yet the answer is 3: the 500 in row 2 stands above it, and
// places are judged from the bottom of the table upwards.
TEST(PlaceForScore, AnUnorderedTableTakesTheLowestFittingPlace) {
  LocalTopTen table;
  const long long points[] = {100, 500, 50, 40, 30, 20, 10, 5, 3, 1};
  for (int place = 1; place <= 10; ++place) table.setRow(place, {"p", points[place - 1], "1"});
  EXPECT_EQ(PlaceForScore(table, 200), 3);  // below 500, above 50
}

TEST(InsertEntry, MovesTheRowsBelowDownAndClampsRowTen) {
  LocalTopTen table;
  // Every row is given 40000, but `setRow` limits row 10 to 32767 while rows 1 to 9 keep the full
  // value.
  for (int place = 1; place <= 10; ++place) table.setRow(place, {"p" + std::to_string(place), 40000, "1"});
  EXPECT_EQ(table.row(10).points, 32767);
  insertEntry(table, 3, {"new", 41000, "9"});
  EXPECT_EQ(table.row(2).name, "p2");
  EXPECT_EQ(table.row(3), (HighScoreEntry{"new", 41000, "9"}));
  EXPECT_EQ(table.row(4).name, "p3");
  EXPECT_EQ(table.row(10).name, "p9");  // p10 dropped out
  // The row moved down from place 9 carried 40000, so the limit has to be applied again when it
  // arrives in place 10.
  EXPECT_EQ(table.row(10).points, 32767);
}

}  // namespace
}  // namespace zd
