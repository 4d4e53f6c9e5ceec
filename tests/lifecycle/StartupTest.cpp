#include "lifecycle/Startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "lifecycle/OptionSwitches.h"
#include "settings/SettingsStore.h"
#include "lifecycle/StartupErrors.h"
#include "tests/support/LifecycleFakes.h"

namespace zd::test {
namespace {

namespace fs = std::filesystem;

// The order of the members matters: the journal is built before the window and steps that record
// into it, and options comes after the store, state and window it is given. The constructor's body
// writes both files once all members exist.
class StartupTest : public ::testing::Test {
 protected:
  StartupTest() {
    folder.write("ZD.ini", kInstalledSettings);
    folder.write("Current.zdc", kInstalledInformation);
  }

  std::string settings(const char* section, const char* key) {
    return store.GetINIValue(section, key, state.paths.settingsFile);
  }
  std::string information(const char* section, const char* key) {
    return store.GetINIValue(section, key, state.paths.informationFile);
  }
  void setSetting(const char* section, const char* key, const std::string& value) {
    store.SetINIValue(section, key, value, state.paths.settingsFile);
  }

  // The services are put together anew for each run, but store, state, window and journal carry
  // over. A test that runs more than once must therefore reset what it compares.
  bool run(std::optional<InstallFailure> installFailure = {}) {
    StartupServices services{store,   window,  dialogs, steps, workingFolder, country,
                             options, systemSettingsFile, installFailure};
    return RunStartup(services, state);
  }

  TempProgramFolder folder;
  SettingsStore store;
  std::vector<std::string> journal;
  RecordingStartupWindow window{journal};
  RecordingSteps steps{journal};
  RecordingModalBoxes dialogs;
  ProcessWorkingFolder workingFolder;
  FixedCountry country;
  LifecycleState state{folder.path()};
  OptionSwitches options{store, state.paths.settingsFile, window, window};
  fs::path systemSettingsFile = folder.outside() / "Win.ini";
};

TEST_F(StartupTest, PreparedFolderRunsEveryStepInOrder) {
  ASSERT_TRUE(run());

  EXPECT_TRUE(dialogs.messages().empty());
  const std::string defaultBackground = (folder.path() / "Zorvanes and swirls II.zdcs").string();
  EXPECT_EQ(journal, (std::vector<std::string>{"unpack", "window", "tables", "game", "send menus",
                                               "scan", "background " + defaultBackground}));
  EXPECT_EQ(fs::current_path(), folder.path());

  // The installed counter is 41, and a start that succeeds raises it by one.
  EXPECT_EQ(settings("Log", "counter"), "42");
  EXPECT_EQ(settings("Path", "bg"), defaultBackground);

  EXPECT_EQ(state.release.releaseDate, "2001-06-15");
  EXPECT_EQ(information("Zorvane Dice", "edition"), "99");
  EXPECT_EQ(information("Zorvane Dice", "version"), "4.1");
  EXPECT_EQ(information("Zorvane Dice", "patch"), "0");
  EXPECT_EQ(information("Zorvane Dice", "platform"), "Windows 95/98");
  EXPECT_EQ(information("Website", "main"), "https://zorvane.example/");

  EXPECT_EQ(window.caption, "Zorvane Dice 99");
  EXPECT_EQ(window.sizeTwips, (std::pair{8370, 6967}));
  EXPECT_TRUE(window.popupRemoved);
  EXPECT_TRUE(window.backgroundTopLeft);
  EXPECT_TRUE(window.startupMenusEnabled);

  // The installed values: zero, new, sound and web on; quit and random background off.
  EXPECT_EQ(window.checks, (std::map<OptionSwitch, bool>{{OptionSwitch::Splash, false},
                                                          {OptionSwitch::Sound, true},
                                                          {OptionSwitch::QuitWarning, false},
                                                          {OptionSwitch::NewGameWarning, true},
                                                          {OptionSwitch::WebWarning, true},
                                                          {OptionSwitch::ZeroWarning, true}}));
  EXPECT_EQ(window.randomBackgroundChecked, false);
  EXPECT_EQ(window.soundOn, true);
  EXPECT_EQ(state.country, "Norway");
}

TEST_F(StartupTest, StoredBackgroundIsLoadedAndKept) {
  setSetting("Path", "bg", "/srv/zd/blue.zdcs");
  ASSERT_TRUE(run());
  EXPECT_EQ(journal.back(), "background /srv/zd/blue.zdcs");
  EXPECT_EQ(settings("Path", "bg"), "/srv/zd/blue.zdcs");
}

TEST_F(StartupTest, SplashValueDecidesSplashModeAndCheckMark) {
  struct Case {
    const char* name;
    const char* splash;
    bool shown;
  };
  // Only 312 hides the splash window. The value 0 still shows it and sets the check mark, unlike a
  // usual on/off setting.
  for (const Case& c : {Case{"312 means no splash", "312", false}, Case{"1", "1", true},
                        Case{"0", "0", true}, Case{"any other number", "7", true}}) {
    SCOPED_TRACE(c.name);
    setSetting("Options", "splash", c.splash);
    // Otherwise the splash window of an earlier pass would still be recorded.
    window.reset();
    ASSERT_TRUE(run());
    EXPECT_EQ(state.splashMode, c.shown);
    EXPECT_EQ(window.splashShown, c.shown);
    EXPECT_EQ(window.checks.at(OptionSwitch::Splash), c.shown);
    if (c.shown) {
      EXPECT_EQ(window.splashDate, "2001-06-15");
    }
  }
}

TEST_F(StartupTest, RandomBackgroundIsHeldAsAWholeNumber) {
  setSetting("Options", "randombg", "2");
  ASSERT_TRUE(run());
  // The number is held as read, not reduced to yes or no: 2 stays 2 while the check mark is off.
  EXPECT_EQ(state.randomBackground, 2);
  EXPECT_EQ(window.randomBackgroundChecked, false);
}

TEST_F(StartupTest, CountryFromSettingsSystemFileOrLocale) {
  struct Case {
    const char* name;
    const char* stored;
    std::optional<std::string> systemFile;
    const char* expected;
  };
  // The search is for the sCountry field wherever it stands, even in the middle of a line and
  // outside any section. Its value ends at a comma, a line end or the end of the file:
  // "sCountry=Sweden,Finland" gives Sweden. No file at all is not the same as an empty one, which
  // stops start-up with error 62.
  const Case cases[] = {
      {"stored country wins", "Denmark", "[intl]\r\nsCountry=Sweden\r\n", "Denmark"},
      {"system file", "", "[windows]\r\nload=\r\n[intl]\r\niCountry=46\r\nsCountry=Sweden\r\n",
       "Sweden"},
      {"field ends at a comma", "", "sLanguage=sve,sCountry=Sweden,Finland\r\n", "Sweden"},
      {"last line without line end", "", "[intl]\nsCountry=Iceland", "Iceland"},
      {"no system file: the locale", "", std::nullopt, "Norway"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setSetting("Reg", "country", c.stored);
    fs::remove(systemSettingsFile);
    if (c.systemFile) {
      std::ofstream(systemSettingsFile, std::ios::binary) << *c.systemFile;
    }
    ASSERT_TRUE(run());
    EXPECT_EQ(state.country, c.expected);
    EXPECT_EQ(settings("Reg", "country"), c.stored) << "start-up does not store the country";
  }
}

// Every value start-up needs as a number, missing or not a number, stops it
// with the message, before the next switch and before the game is prepared.
TEST_F(StartupTest, MissingOrNonNumericValueStopsStartupThere) {
  struct Key {
    const char* section;
    const char* key;
    std::vector<OptionSwitch> checkedBefore;  // the switches applied before it
  };
  using S = OptionSwitch;
  // Listed in the order start-up reads them. randombg and sound have the same switches before them
  // because the random background is no OptionSwitch and leaves no entry in checks.
  const Key keys[] = {
      {"Log", "counter", {}},
      {"Options", "splash", {}},
      {"Warnings", "zero", {S::Splash}},
      {"Warnings", "new", {S::Splash, S::ZeroWarning}},
      {"Options", "randombg", {S::Splash, S::ZeroWarning, S::NewGameWarning}},
      {"Options", "sound", {S::Splash, S::ZeroWarning, S::NewGameWarning}},
      {"Warnings", "quit", {S::Splash, S::ZeroWarning, S::NewGameWarning, S::Sound}},
      {"Warnings", "web", {S::Splash, S::ZeroWarning, S::NewGameWarning, S::Sound, S::QuitWarning}},
  };
  for (const Key& k : keys) {
    // The whole text must be a whole number: "12abc" is not read as 12, nor "1.5" as 1.
    for (const char* bad : {"", "abc", "12abc", "1.5"}) {
      SCOPED_TRACE(std::string(k.section) + "/" + k.key + "=\"" + bad + "\"");
      folder.write("ZD.ini", kInstalledSettings);
      setSetting(k.section, k.key, bad);
      journal.clear();
      dialogs.shown.clear();
      window.reset();

      EXPECT_FALSE(run());
      ASSERT_EQ(dialogs.messages().size(), 1u);
      EXPECT_EQ(dialogs.messages()[0].text, "Error number 13\nType mismatch");
      EXPECT_EQ(dialogs.messages()[0].title, "Error");
      std::vector<OptionSwitch> applied;
      // checks is a map and gives its keys in sorted order, so the expected list is sorted as
      // well.
      for (const auto& [option, checked] : window.checks) applied.push_back(option);
      std::vector<OptionSwitch> expected = k.checkedBefore;
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(applied, expected);
      // Even a bad counter is noticed only after these three steps, while "game" must not be
      // reached for any of the keys.
      EXPECT_EQ(journal, (std::vector<std::string>{"unpack", "window", "tables"}));
      EXPECT_EQ(settings("Path", "bg"), "");
    }
  }
}

TEST_F(StartupTest, CounterThatCannotBeRaisedIsAnOverflow) {
  // The largest signed 64-bit number: adding one would overflow, so start-up stops and the stored
  // value stays as it was.
  setSetting("Log", "counter", "9223372036854775807");
  EXPECT_FALSE(run());
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, "Error number 6\nOverflow");
  EXPECT_EQ(settings("Log", "counter"), "9223372036854775807");
}

TEST_F(StartupTest, WorkingFolderNamedByDir) {
  const fs::path other = folder.outside() / "games";
  fs::create_directories(other);
  store.SetINIValue("Zorvane Dice", "dir", other.string(), state.paths.informationFile);
  ASSERT_TRUE(run());
  EXPECT_EQ(fs::current_path(), other);
}

TEST_F(StartupTest, DirThatDoesNotExistEndsStartupSilently) {
  store.SetINIValue("Zorvane Dice", "dir", (folder.outside() / "gone").string(),
                    state.paths.informationFile);
  EXPECT_FALSE(run());
  EXPECT_TRUE(dialogs.messages().empty());
  EXPECT_TRUE(journal.empty());
  // Neither the counter nor the release's facts have been written, so the working folder is
  // entered before both.
  EXPECT_EQ(settings("Log", "counter"), "41");
  EXPECT_EQ(information("Zorvane Dice", "edition"), "");
}

// Only a folder that is not there ends start-up silently; one that is there
// but cannot be entered (a loop of links here, which holds also for root) is
// reported.
TEST_F(StartupTest, DirThatCannotBeEnteredStopsStartupWithAMessage) {
  const fs::path loop = folder.outside() / "loop";
  // A link may be made before its target exists; the second link then points back at this one and
  // closes the loop.
  fs::create_directory_symlink(folder.outside() / "back", loop);
  fs::create_directory_symlink(loop, folder.outside() / "back");
  store.SetINIValue("Zorvane Dice", "dir", loop.string(), state.paths.informationFile);
  EXPECT_FALSE(run());
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, "Error number 75\nPath/File access error");
  EXPECT_TRUE(journal.empty());
}

TEST_F(StartupTest, SystemFileFailuresStopStartupWithTheirMessage) {
  struct Case {
    const char* name;
    const char* contents;
    const char* message;
  };
  for (const Case& c : {Case{"no sCountry field", "[intl]\r\niCountry=46\r\n",
                             "Error number 62\nInput past end of file"},
                        Case{"empty file", "", "Error number 62\nInput past end of file"}}) {
    SCOPED_TRACE(c.name);
    dialogs.shown.clear();
    std::ofstream(systemSettingsFile, std::ios::binary | std::ios::trunc) << c.contents;
    EXPECT_FALSE(run());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, c.message);
    // The country is looked up before the counter is raised, so this failed start is not counted.
    EXPECT_EQ(settings("Log", "counter"), "41");
  }
}

// A failed install comes before any step: a start on half the files would
// only fail later with a misleading message, or write files of a few keys.
TEST_F(StartupTest, AFailedInstallIsReportedWithTheSystemsReasonBeforeAnyStep) {
  // With the file gone, the write further down would have to create it, which is what must not
  // happen.
  fs::remove(state.paths.informationFile);
  EXPECT_FALSE(run(InstallFailure{"dice.wav", std::make_error_code(std::errc::no_space_on_device)}));
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, "Error number 28\nCannot install dice.wav: No space left on device");
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(settings("Log", "counter"), "41");
  EXPECT_FALSE(store.SetINIValue("Resources", "del", "0", state.paths.informationFile))
      << "after a failed start, no write creates a file";
  EXPECT_FALSE(fs::exists(state.paths.informationFile));
}

TEST_F(StartupTest, FailureOfASubsystemStopsStartupWithItsCode) {
  struct Case {
    const char* name;
    const char* step;
    std::function<void()> fail;
    const char* message;  // empty: no message
    std::vector<std::string> done;
  };
  // A step that fails does not enter itself in the journal: with "tables" failing, only "unpack"
  // and "window" are done. A SettingsError brings its own number and text, and a detail, if given,
  // becomes a third line. Any other exception is shown as error 51, without its own text "boom".
  const Case cases[] = {
      {"global table missing", "tables", [] { throw StartupError(Failure::FileNotFound); },
       "Error number 53\nFile not found", {"unpack", "window"}},
      {"settings store", "scan",
       [] { throw SettingsError(70, "GetINIValue", "Cannot read from INI File."); },
       "Error number 70\nCannot read from INI File.", {"unpack", "window", "tables", "game", "send menus"}},
      {"settings store naming the file", "scan",
       [] { throw SettingsError(27, "GetINIValue", "Cannot read from INI File.", "/p/ZD.ini: too large"); },
       "Error number 27\nCannot read from INI File.\n/p/ZD.ini: too large",
       {"unpack", "window", "tables", "game", "send menus"}},
      {"path not found is silent", "unpack", [] { throw StartupError(Failure::PathNotFound); },
       "", {}},
      {"anything else", "game", [] { throw std::runtime_error("boom"); },
       "Error number 51\nInternal error", {"unpack", "window", "tables"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder.write("ZD.ini", kInstalledSettings);
    journal.clear();
    dialogs.shown.clear();
    // Replaces the earlier entry, so one step fails in each pass.
    steps.failAt = {{c.step, c.fail}};
    EXPECT_FALSE(run());
    if (*c.message == '\0') {
      EXPECT_TRUE(dialogs.messages().empty());
    } else {
      ASSERT_EQ(dialogs.messages().size(), 1u);
      EXPECT_EQ(dialogs.messages()[0].text, c.message);
      EXPECT_EQ(dialogs.messages()[0].title, "Error");
    }
    EXPECT_EQ(journal, c.done);
    // Holds even when "scan" fails, since the default background is stored only after that step.
    EXPECT_EQ(settings("Path", "bg"), "");
  }
}

}  // namespace
}  // namespace zd::test
