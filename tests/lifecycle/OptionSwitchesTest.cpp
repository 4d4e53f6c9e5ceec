#include "lifecycle/OptionSwitches.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "settings/SettingsStore.h"
#include "lifecycle/StartupErrors.h"
#include "tests/support/LifecycleFakes.h"

namespace zd::test {
namespace {

struct Use {
  bool checked;
  const char* written;
};

struct SwitchCase {
  const char* start;      // the value in the settings file at start-up
  bool checkedAtStart;
  Use first;
  Use second;
};

struct Switch {
  const char* name;
  OptionSwitch option;
  const char* section;
  const char* key;
  std::vector<SwitchCase> cases;
};

// Decided by the check mark: the value held does not matter.
const std::vector<SwitchCase> kByCheckMark = {
    {"0", false, {true, "1"}, {false, "0"}},
    {"1", true, {false, "0"}, {true, "1"}},
    {"2", false, {true, "1"}, {false, "0"}},
};
// Decided by the value held: only 0 turns it on, whatever the check mark shows.
const std::vector<SwitchCase> kByValueHeld = {
    {"0", false, {true, "1"}, {false, "0"}},
    {"1", true, {false, "0"}, {true, "1"}},
    {"2", false, {false, "0"}, {true, "1"}},
};

TEST(OptionSwitchesTest, EachSwitchFromEachStartingValue) {
  const Switch switches[] = {
      {"splash", OptionSwitch::Splash, "Options", "splash",
       {{"312", false, {true, "1"}, {false, "312"}},
        {"1", true, {false, "312"}, {true, "1"}},
        {"0", true, {false, "312"}, {true, "1"}}}},
      {"sound", OptionSwitch::Sound, "Options", "sound", kByValueHeld},
      {"quit", OptionSwitch::QuitWarning, "Warnings", "quit", kByCheckMark},
      {"new", OptionSwitch::NewGameWarning, "Warnings", "new", kByValueHeld},
      {"web", OptionSwitch::WebWarning, "Warnings", "web", kByCheckMark},
      {"zero", OptionSwitch::ZeroWarning, "Warnings", "zero", kByValueHeld},
  };
  for (const Switch& s : switches) {
    for (const SwitchCase& c : s.cases) {
      SCOPED_TRACE(std::string(s.name) + " starting at " + c.start);
      TempProgramFolder folder;
      const std::string file = (folder.path() / "ZD.ini").string();
      folder.write("ZD.ini", kInstalledSettings);
      SettingsStore store;
      store.SetINIValue(s.section, s.key, c.start, file);
      std::vector<std::string> journal;
      RecordingStartupWindow menu{journal};
      OptionSwitches options{store, file, menu, menu};

      if (s.option == OptionSwitch::Splash) {
        EXPECT_EQ(options.ReadSplashAtStartup(), c.checkedAtStart);
      } else {
        options.ReadAtStartup(s.option);
      }
      EXPECT_EQ(menu.checks.at(s.option), c.checkedAtStart);

      for (const Use& use : {c.first, c.second}) {
        options.Toggle(s.option);
        EXPECT_EQ(menu.checks.at(s.option), use.checked);
        EXPECT_EQ(options.IsChecked(s.option), use.checked);
        EXPECT_EQ(store.GetINIValue(s.section, s.key, file), use.written);
        EXPECT_EQ(std::to_string(options.Held(s.option)), use.written);
        if (s.option == OptionSwitch::Sound) {
          EXPECT_EQ(menu.soundOn, use.checked);
        }
      }
      EXPECT_EQ(menu.checks.size(), 1u) << "one switch must not touch another";
    }
  }
}

// The switches over the installed settings file.
class OptionSwitchesFileTest : public ::testing::Test {
 protected:
  OptionSwitchesFileTest() { folder.write("ZD.ini", kInstalledSettings); }

  TempProgramFolder folder;
  const std::string file = (folder.path() / "ZD.ini").string();
  SettingsStore store;
  std::vector<std::string> journal;
  RecordingStartupWindow menu{journal};
  OptionSwitches options{store, file, menu, menu};
};

TEST_F(OptionSwitchesFileTest, SoundPlayerFollowsTheValueHeldNotTheCheckMark) {
  for (const auto& [held, on] : {std::pair{"1", true}, std::pair{"2", false}, std::pair{"0", false}}) {
    SCOPED_TRACE(held);
    store.SetINIValue("Options", "sound", held, file);
    options.ReadAtStartup(OptionSwitch::Sound);
    EXPECT_EQ(menu.soundOn, on);
  }
}

// A settings file that turned unreadable (replaced by a folder here, which
// also holds for root) must not take the menu command down with it: the
// switch changes in memory and on the menu, the write is passed over.
TEST_F(OptionSwitchesFileTest, AnUnreadableSettingsFileLeavesTheSwitchWorking) {
  options.ReadAtStartup(OptionSwitch::QuitWarning);
  options.ReadAtStartup(OptionSwitch::Sound);
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);

  EXPECT_NO_THROW(options.Toggle(OptionSwitch::QuitWarning));
  EXPECT_TRUE(menu.checks.at(OptionSwitch::QuitWarning));
  EXPECT_NO_THROW(options.Toggle(OptionSwitch::Sound));
  EXPECT_EQ(menu.soundOn, false);
  EXPECT_EQ(options.Held(OptionSwitch::Sound), 0);
}

}  // namespace
}  // namespace zd::test
