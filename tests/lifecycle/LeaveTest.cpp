/*
 * Checks how the program ends: the question before leaving, and the clean-up that deletes listed
 * files and empties the list of backgrounds. The fixture writes the program's files into a
 * temporary folder and its helpers fill the lists through the store; a test then calls
 * LeaveProgram, or RunCleanup when only the deleting matters. The lists live in those files: del
 * holds a count and del1, del2 and so on the names in the information file, with antal and bg1,
 * bg2 and so on in the settings file. Later tests put names into the first list that must not be
 * followed.
 */
#include "lifecycle/Leave.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lifecycle/Cleanup.h"
#include "lifecycle/ProgramFolder.h"
#include "settings/SettingsStore.h"
#include "tests/support/LifecycleFakes.h"

namespace zd::test {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh folder with both settings files and the table, a store and a fake for the
// dialogs.
class LeaveTest : public ::testing::Test {
 protected:
  LeaveTest() {
    folder.write("ZD.ini", kInstalledSettings);
    folder.write("Current.zdc", kInstalledInformation);
    folder.write("global.zdc", "Anna,900\r\n");
  }

  // Lists the names as unpacked at the last start-up.
  void unpacked(const std::vector<std::string>& names, const std::string& count) {
    // Names are numbered from 1. The count is passed on its own, as text, so that a test can make
    // it disagree with the list or be no number at all.
    for (std::size_t i = 0; i < names.size(); ++i) {
      info("del" + std::to_string(i + 1), names[i]);
    }
    info("del", count);
  }
  void info(const std::string& key, const std::string& value) {
    store.SetINIValue("Resources", key, value, paths.informationFile);
  }
  std::string info(const std::string& key) {
    return store.GetINIValue("Resources", key, paths.informationFile);
  }
  // Writes bg1 up to the count, each with a full path into the program folder, and then the count
  // itself. The files named are not created, only listed.
  void backgrounds(int count) {
    for (int i = 1; i <= count; ++i) {
      store.SetINIValue("Backgrounds", "bg" + std::to_string(i),
                        (folder.path() / ("b" + std::to_string(i) + ".zdcs")).string(), paths.settingsFile);
    }
    store.SetINIValue("Backgrounds", "antal", std::to_string(count), paths.settingsFile);
  }
  std::string setting(const std::string& section, const std::string& key) {
    return store.GetINIValue(section, key, paths.settingsFile);
  }

  TempProgramFolder folder;
  // Built from folder, so it has to be declared after it: members are initialised in the order of
  // their declaration.
  ProgramPaths paths{folder.path()};
  SettingsStore store;
  RecordingModalBoxes dialogs;
};

// A yes to the question ends the program before any clean-up, so the files, the list and its count
// must all be as they were set up.
TEST_F(LeaveTest, QuitWarningYesEndsAtOnceWithoutCleanup) {
  folder.write("a.jpg", "jpg");
  folder.write("b.zdcs", "[Colset]\r\n");
  unpacked({"a.jpg", "b.zdcs"}, "2");
  backgrounds(2);
  dialogs.yesNoAnswers = {true};

  EXPECT_EQ(LeaveProgram(true, dialogs, store, paths), LeaveOutcome::EndAtOnce);

  ASSERT_EQ(dialogs.questions().size(), 1u);
  EXPECT_EQ(dialogs.questions()[0].text, "Exit the game. Are you sure?");
  EXPECT_EQ(dialogs.questions()[0].title, "Warning");
  EXPECT_TRUE(folder.has("a.jpg"));
  EXPECT_TRUE(folder.has("b.zdcs"));
  EXPECT_EQ(info("del"), "2");
  EXPECT_EQ(info("del1"), "a.jpg");
  EXPECT_EQ(setting("Backgrounds", "antal"), "2");
}

// Here too nothing may be cleaned, since the game goes on and may still need the unpacked files.
TEST_F(LeaveTest, QuitWarningNoCancels) {
  folder.write("a.jpg", "jpg");
  unpacked({"a.jpg"}, "1");
  dialogs.yesNoAnswers = {false};
  EXPECT_EQ(LeaveProgram(true, dialogs, store, paths), LeaveOutcome::Cancelled);
  EXPECT_TRUE(folder.has("a.jpg"));
  EXPECT_EQ(info("del"), "1");
}

// With no question asked, the clean-up runs at once. It deletes the two listed files, leaves
// keep.jpg, which is on no list, and empties both lists together with their counts.
TEST_F(LeaveTest, WithoutWarningCleansUpAndEnds) {
  folder.write("a.jpg", "jpg");
  folder.write("b.zdcs", "[Colset]\r\n");
  folder.write("keep.jpg", "mine");
  unpacked({"a.jpg", "b.zdcs"}, "2");
  backgrounds(3);

  EXPECT_EQ(LeaveProgram(false, dialogs, store, paths), LeaveOutcome::EndAfterCleanup);

  EXPECT_TRUE(dialogs.questions().empty());
  EXPECT_FALSE(folder.has("a.jpg"));
  EXPECT_FALSE(folder.has("b.zdcs"));
  EXPECT_TRUE(folder.has("keep.jpg"));
  EXPECT_EQ(info("del1"), "");
  EXPECT_EQ(info("del2"), "");
  EXPECT_EQ(info("del"), "0");
  for (const char* key : {"bg1", "bg2", "bg3"}) EXPECT_EQ(setting("Backgrounds", key), "") << key;
  EXPECT_EQ(setting("Backgrounds", "antal"), "0");
  // The rest of both files is untouched.
  EXPECT_EQ(setting("Log", "counter"), "41");
  EXPECT_EQ(store.GetINIValue("Website", "main", paths.informationFile), "https://zorvane.example/");
  // And all of it is on disk, not only in the store's memory.
  SettingsStore fresh;
  EXPECT_EQ(fresh.GetINIValue("Resources", "del", paths.informationFile), "0");
  EXPECT_EQ(fresh.GetINIValue("Resources", "del2", paths.informationFile), "");
  EXPECT_EQ(fresh.GetINIValue("Backgrounds", "antal", paths.settingsFile), "0");
  EXPECT_EQ(fresh.GetINIValue("Backgrounds", "bg3", paths.settingsFile), "");
}

// The count decides how far the list is read: with "1" and two names, b.jpg goes and c.jpg stays.
// A count that is empty, negative, not a number or too large deletes nothing, yet del is set back
// to 0 in every row.
TEST_F(LeaveTest, CleanupPassesOverMissingFilesAndCountsThatAreNoNumber) {
  struct Case {
    const char* name;
    std::vector<std::string> listed;
    const char* count;
    std::vector<std::string> gone;
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {"a listed file already gone", {"missing.jpg", "b.jpg"}, "2", {"b.jpg"}, {}},
      {"count is no number", {"b.jpg"}, "two", {}, {"b.jpg"}},
      {"count is empty", {"b.jpg"}, "", {}, {"b.jpg"}},
      {"count below the list", {"b.jpg", "c.jpg"}, "1", {"b.jpg"}, {"c.jpg"}},
      {"negative count", {"b.jpg"}, "-1", {}, {"b.jpg"}},
      {"count beyond any list", {"b.jpg"}, "99999999999", {}, {"b.jpg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written again for each row, since the row before may have deleted them.
    folder.write("b.jpg", "b");
    folder.write("c.jpg", "c");
    unpacked(c.listed, c.count);
    RunCleanup(store, paths);
    for (const auto& name : c.gone) EXPECT_FALSE(folder.has(name)) << name;
    for (const auto& name : c.kept) EXPECT_TRUE(folder.has(name)) << name;
    EXPECT_EQ(info("del"), "0");
  }
}

// Clean-up reports nothing: a file it cannot read is passed over, the other
// one is still cleaned, and the program still ends.
TEST_F(LeaveTest, CleanupPassesOverAFileThatCannotBeRead) {
  struct Case {
    const char* name;
    bool informationReadable;
  };
  for (const Case& c : {Case{"information file unreadable", false},
                        Case{"settings file unreadable", true}}) {
    SCOPED_TRACE(c.name);
    // Both files are written anew because the round before put a folder in the place of one of
    // them.
    folder.write("ZD.ini", kInstalledSettings);
    folder.write("Current.zdc", kInstalledInformation);
    folder.write("a.jpg", "jpg");
    // The lists must be filled while both files can still be written, so this comes before one of
    // them is replaced.
    unpacked({"a.jpg"}, "1");
    backgrounds(2);
    const fs::path unreadable = c.informationReadable ? paths.settingsFile : paths.informationFile;
    // A folder takes the place of the file, which makes it unreadable even for root.
    fs::remove(unreadable);
    fs::create_directory(unreadable);

    EXPECT_EQ(LeaveProgram(false, dialogs, store, paths), LeaveOutcome::EndAfterCleanup);

    // Only the file that can still be read is checked: the information file must have its listed
    // file deleted and its count reset, or the settings file its backgrounds emptied.
    if (c.informationReadable) {
      EXPECT_FALSE(folder.has("a.jpg"));
      EXPECT_EQ(info("del"), "0");
    } else {
      EXPECT_EQ(setting("Backgrounds", "bg2"), "");
      EXPECT_EQ(setting("Backgrounds", "antal"), "0");
    }
    // Removes the folder, so that the next round can write a file under this name.
    fs::remove(unreadable);
  }
}

// Each row lists one entry, runs the clean-up and looks at three groups: the player's files, of
// which only those named in gone may vanish, the program's own files, and files in places the
// entry might lead to. The files called x lie where "../x" and the absolute path point, and
// inner.jpg lies in the subfolder.
TEST_F(LeaveTest, HostileEntriesDeleteNothingOutsideTheProgramFolder) {
  const fs::path sub = folder.path() / "sub";
  fs::create_directories(sub);
  std::ofstream(sub / "inner.jpg") << "inner";
  std::ofstream(folder.outside() / "x") << "outside";
  std::ofstream(folder.path().parent_path() / "x") << "parent";
  folder.write("zorvane-dice", "program");
  fs::permissions(folder.path() / "zorvane-dice", fs::perms::owner_exec, fs::perm_options::add);
  // Deleted, a later copy would lock a new file while the running one holds the old.
  folder.write(kRunningCopyLock, "");
  // These must survive every row, the plain star included.
  const std::vector<std::string> own = {"ZD.ini", "Current.zdc", "global.zdc", "zorvane-dice", kRunningCopyLock};

  struct Case {
    const char* name;
    std::string entry;
    std::vector<std::string> gone;  // of a.jpg, b.zdcs, notes.txt
  };
  // A pattern has to match the whole name: "*.zdc" does not take b.zdcs, and "?.zdcs" takes it
  // because exactly one character stands before the dot. Names are compared without regard to case
  // where the program's own files are concerned, as "zd.INI" shows.
  const Case cases[] = {
      {"parent folder", "../x", {}},
      {"absolute path", (folder.outside() / "x").string(), {}},
      {"Windows separator", "..\\x", {}},
      {"into a subfolder", "sub/inner.jpg", {}},
      {"the settings file", "ZD.ini", {}},
      {"the settings file in other letters", "zd.INI", {}},
      {"the table file", "global.zdc", {}},
      {"the program file", "zorvane-dice", {}},
      {"the running copy's lock", kRunningCopyLock, {}},
      {"dot dot alone", "..", {}},
      {"star", "*", {"a.jpg", "b.zdcs", "notes.txt"}},
      {"star dot star", "*.*", {"a.jpg", "b.zdcs", "notes.txt"}},
      {"extension pattern", "*.jpg", {"a.jpg"}},
      {"question mark", "?.zdcs", {"b.zdcs"}},
      {"pattern for the own files", "*.zdc", {}},
      {"pattern with a folder", "../*", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> mine = {"a.jpg", "b.zdcs", "notes.txt"};
    for (const auto& name : mine) folder.write(name, name);
    unpacked({c.entry}, "1");

    RunCleanup(store, paths);

    for (const auto& name : mine) {
      // Checked both ways, so a row fails when a file is deleted that should stay and also when
      // one stays that should go.
      const bool expectGone = std::find(c.gone.begin(), c.gone.end(), name) != c.gone.end();
      EXPECT_EQ(folder.has(name), !expectGone) << name;
    }
    for (const auto& name : own) EXPECT_TRUE(folder.has(name)) << name;
    EXPECT_TRUE(fs::exists(sub / "inner.jpg"));
    EXPECT_TRUE(fs::exists(folder.outside() / "x"));
    EXPECT_TRUE(fs::exists(folder.path().parent_path() / "x"));
    // The entry is taken off the list even when it was refused, so it is not tried again at the
    // next clean-up.
    EXPECT_EQ(info("del1"), "");
  }
}

// A NUL ends a name early for the system, so the file deleted would not be the
// one checked: no name with a control byte is deleted. What the program ships
// is kept like its own files, whether named or matched by a pattern (an
// unpacking never replaces it), and so is the history of the player's games.
TEST_F(LeaveTest, ControlBytesAndPatternsNeverDeleteTheProgramsFiles) {
  const fs::path installed = folder.outside() / "installed";
  fs::create_directories(installed);
  // Each of these exists in the installed folder and in the program folder, which is what marks
  // the second one as shipped.
  for (const char* shipped : {"ZD.ini", "dice.wav", "Zorvanes and swirls II.bmp"}) {
    std::ofstream(installed / shipped) << "shipped";
    folder.write(shipped, "shipped");
  }
  // The fixture's own paths name no installed folder, so the clean-up here is given paths that do.
  const ProgramPaths withShipped(folder.path(), installed);
  struct Case {
    const char* name;
    std::string entry;
    std::vector<std::string> gone;  // of a.jpg, b.zdcs, dice.wav, the picture
  };
  // The entries with a NUL are built with an explicit length, because a string made from the bare
  // literal would stop at the NUL. For "Current.zdc" the 12 covers its 11 characters and the NUL.
  // Even a.jpg, which the star may delete, stays when its name is followed by one.
  const Case cases[] = {
      {"NUL after the settings file", std::string("ZD.ini\0.jpg", 10), {}},
      {"NUL after the information file", std::string("Current.zdc\0", 12), {}},
      {"NUL after the table file", std::string("global.zdc\0x", 12), {}},
      {"NUL after an unpacked file", std::string("a.jpg\0", 6), {}},
      {"star", "*", {"a.jpg", "b.zdcs"}},
      {"pattern for the sounds", "*.wav", {}},
      {"pattern for the picture", "Zorvanes*", {}},
      {"a shipped file by its name", "dice.wav", {}},
      {"the history by its name", "history.sqlite", {}},
      {"the history's log in other letters", "HISTORY.SQLITE-WAL", {}},
      {"pattern for the history", "history*", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Besides the history and its log, the list holds a broken history that was set aside under a
    // dated name; "history*" and the star match it too, and it must stay.
    const std::vector<std::string> files = {"a.jpg", "b.zdcs", "dice.wav", "Zorvanes and swirls II.bmp",
                                            "history.sqlite", "history.sqlite-wal",
                                            "history.sqlite.broken-2027-01-02"};
    for (const auto& name : files) folder.write(name, name);
    folder.write("ZD.ini", kInstalledSettings);
    std::string information = kInstalledInformation;
    // The entry goes into the text of the file directly and not through the store, so that its
    // bytes reach the clean-up just as a file on disk would hold them. The 5 is the length of
    // "del=0", which becomes a count of 1 and a line with the entry.
    information.replace(information.find("del=0"), 5, "del=1\r\ndel1=" + c.entry);
    folder.write("Current.zdc", information);

    RunCleanup(store, withShipped);

    for (const auto& name : files) {
      const bool expectGone = std::find(c.gone.begin(), c.gone.end(), name) != c.gone.end();
      EXPECT_EQ(folder.has(name), !expectGone) << name;
    }
    // A fresh store reads the files from disk, so these checks do not depend on what the first
    // store remembers. A counter of 41 shows that ZD.ini was neither deleted nor cut short.
    SettingsStore fresh;
    EXPECT_EQ(fresh.GetINIValue("Log", "counter", paths.settingsFile), "41") << "the settings file is whole";
    EXPECT_EQ(fresh.GetINIValue("Website", "main", paths.informationFile), "https://zorvane.example/");
    EXPECT_TRUE(folder.has("global.zdc"));
    EXPECT_EQ(fresh.GetINIValue("Resources", "del", paths.informationFile), "0");
  }
}

}  // namespace
}  // namespace zd::test
