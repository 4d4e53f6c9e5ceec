#include "app/IniGameSettings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/ScratchFolder.h"

namespace zd {
namespace {

TEST(IniGameSettingsTest, ReadsAndWritesTheGamesKeysOfTheSettingsFile) {
  test::ScratchFolder folder;
  std::string ini = folder.file("ZD.ini");
  test::writeBytes(ini, "[Warnings]\r\nzero=1\r\nnew=0\r\n[Log]\r\ncounter=41\r\n");
  SettingsStore store;
  IniGameSettings settings(store, ini);
  EXPECT_EQ(settings.ZeroPointsWarning(), "1");
  EXPECT_EQ(settings.NewGameWarning(), "0");
  EXPECT_EQ(settings.GamesCounter(), "41");

  settings.SetGamesCounter("42");
  EXPECT_EQ(test::readBytes(ini), "[Warnings]\r\nzero=1\r\nnew=0\r\n[Log]\r\ncounter=42\r\n");

  // Read again at every use: a change made meanwhile counts at once.
  ASSERT_TRUE(store.SetINIValue("Warnings", "new", "1", ini));
  EXPECT_EQ(settings.NewGameWarning(), "1");
}

// The game has no error path for its settings: a file that cannot be read
// reads as a missing one (so the warnings ask) and a write to it is dropped.
TEST(IniGameSettingsTest, AnUnreadableFileReadsAsEmptyAndTakesNoWrite) {
  test::ScratchFolder folder;
  std::string ini = folder.file("ZD.ini");
  std::filesystem::create_directory(ini);
  SettingsStore store;
  IniGameSettings settings(store, ini);
  EXPECT_EQ(settings.ZeroPointsWarning(), "");
  EXPECT_EQ(settings.NewGameWarning(), "");
  EXPECT_EQ(settings.GamesCounter(), "");
  EXPECT_NO_THROW(settings.SetGamesCounter("1"));
  EXPECT_TRUE(std::filesystem::is_directory(ini));
}

}  // namespace
}  // namespace zd
