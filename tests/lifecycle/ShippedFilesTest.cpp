/*
 * Checks InstallDefaults on real files: it fills a player's folder from an installed one without
 * losing what the player has there. The fixture builds a small installed folder and an empty
 * target, fresh for each test, and the tests then put the target into some earlier state, run the
 * install and compare bytes or single INI values. A false result from InstallDefaults means
 * success; a true one carries the file and the reason. The failure test passes in a set of write
 * calls that breaks at a chosen step, then installs again without it.
 */
#include "lifecycle/ShippedFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "settings/IniDocument.h"
#include "tests/support/FailingWriteCalls.h"
#include "tests/support/LifecycleFakes.h"

namespace zd::test {
namespace {

namespace fs = std::filesystem;

// Names in the folder that start with a dot: a temporary or partial copy.
std::vector<std::string> hiddenFiles(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    // The iterator leaves out "." and "..", so an untouched folder gives an empty list.
    if (entry.path().filename().string().front() == '.') names.push_back(entry.path().filename());
  }
  return names;
}

const char* const kShippedSettings = "[Options]\r\nsplash=1\r\nsound=1\r\n[Log]\r\ncounter=0\r\n";
// Release 5 is the number the upgrade cases are measured against, and del=0 differs from the del=2
// they put in the folder, so an overwritten list would show.
const char* const kShippedInformation =
    "[Zorvane Dice]\r\nrelease=5\r\ndate=May 2\r\n[Website]\r\nmain=https://new/\r\n"
    "[Resources]\r\npack=new.lbfp\r\ndel=0\r\n[Global]\r\npo1=900\r\n";
// Must name the same files as the fixture writes for copying; a name added here alone would have
// no installed bytes to compare with.
const char* const kShippedFiles[] = {"ZD.ini", "Current.zdc", "global.zdc", "dice.wav",
                                     "Zorvanes and swirls II.zdcs", "swirls.jpg"};

class InstallDefaultsTest : public ::testing::Test {
 protected:
  InstallDefaultsTest() {
    fs::create_directories(installed / "docs");
    putBytes(installed / "ZD.ini", kShippedSettings);
    putBytes(installed / "Current.zdc", kShippedInformation);
    putBytes(installed / "global.zdc", "Anna,1\r\n");
    putBytes(installed / "dice.wav", "RIFF");
    putBytes(installed / "Zorvanes and swirls II.zdcs", "[Colset]\r\n");
    putBytes(installed / "swirls.jpg", "jpeg");
    putBytes(installed / "zorvane-dice", "ELF");
    // The program, the dot file and the docs folder are there to be left behind: the first-start
    // test expects none of them in the target.
    fs::permissions(installed / "zorvane-dice", fs::perms::owner_exec, fs::perm_options::add);
    putBytes(installed / ".hidden", "x");
    putBytes(installed / "docs" / "manual.txt", "x");
    fs::create_directories(target);
  }

  // Must stay ahead of the two paths, which are initialised from it in order of declaration.
  TempProgramFolder temp;
  fs::path installed = temp.path();
  fs::path target = temp.outside() / "home";
};

TEST_F(InstallDefaultsTest, FirstStartCopiesEveryShippedFile) {
  // The expected order is by byte value, capitals before small letters, so "ZD.ini" comes before
  // "Zorvanes..." ('D' before 'o') and both before "dice.wav".
  EXPECT_EQ(ShippedFileNames(installed),
            (std::vector<std::string>{"Current.zdc", "ZD.ini", "Zorvanes and swirls II.zdcs",
                                      "dice.wav", "global.zdc", "swirls.jpg"}));
  ASSERT_FALSE(InstallDefaults(installed, target));
  for (const char* name : kShippedFiles) {
    EXPECT_EQ(fileBytes(target / name), fileBytes(installed / name)) << name;
  }
  for (const char* name : {"zorvane-dice", ".hidden", "docs"}) {
    EXPECT_FALSE(fs::exists(target / name)) << name;
  }
  EXPECT_FALSE(InstallDefaults(target, target)) << "a folder has nothing to install into itself";
}

// Whatever an earlier start left, the next one completes it and keeps
// everything of the player's.
TEST_F(InstallDefaultsTest, EveryStartCompletesWhatIsMissingOrEmptied) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> before;  // the folder's files
    std::map<std::string, std::string> after;   // what differs from the shipped file
  };
  // An emptied file is filled again, except global.zdc, which stays empty. Settings merge key by
  // key: counter=77 survives the shipped 0, and the missing [Options] section is added at the end.
  // In the last case [options] and SPLASH count as the shipped names in other capitals, so nothing
  // is added, not even a final line end.
  const std::vector<Case> cases = {
      {"cut short after two copies", {{"Current.zdc", kShippedInformation}, {"dice.wav", "RIFF"}}, {}},
      {"emptied by a power cut",
       {{"ZD.ini", ""}, {"Current.zdc", ""}, {"dice.wav", ""}, {"global.zdc", ""}},
       {{"global.zdc", ""}}},
      {"the player's own files",
       {{"global.zdc", "downloaded"}, {"swirls.jpg", "edited"}, {"ZD.ini", ""}},
       {{"global.zdc", "downloaded"}, {"swirls.jpg", "edited"}}},
      {"a settings file of some keys",
       {{"ZD.ini", "[Log]\r\ncounter=77\r\n[Backgrounds]\r\nantal=0\r\n"}},
       {{"ZD.ini",
         "[Log]\r\ncounter=77\r\n[Backgrounds]\r\nantal=0\r\n[Options]\r\nsplash=1\r\nsound=1\r\n"}}},
      {"every key there already", {{"ZD.ini", "[options]\r\nSPLASH=312\r\nsound=0\r\n[LOG]\r\ncounter=9"}},
       {{"ZD.ini", "[options]\r\nSPLASH=312\r\nsound=0\r\n[LOG]\r\ncounter=9"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without a fresh folder, files completed in the previous case would hide one that this case
    // fails to copy.
    fs::remove_all(target);
    fs::create_directories(target);
    for (const auto& [name, bytes] : c.before) putBytes(target / name, bytes);
    ASSERT_FALSE(InstallDefaults(installed, target));
    for (const char* name : kShippedFiles) {
      SCOPED_TRACE(name);
      // A name not listed in `after` must match the shipped bytes, so an empty map demands a full
      // set.
      const auto changed = c.after.find(name);
      EXPECT_EQ(fileBytes(target / name),
                changed == c.after.end() ? fileBytes(installed / name) : changed->second);
    }
    EXPECT_TRUE(hiddenFiles(target).empty());
  }
}

// A newer release's information file reaches a folder that has one: its
// keys replace the folder's, but for the unpacked-file list the program
// keeps there; keys only the folder has stay.
TEST_F(InstallDefaultsTest, AnOlderInformationFileTakesTheNewReleasesKeys) {
  struct Case {
    const char* name;
    const char* release;  // of the folder's file
    bool upgraded;
  };
  // Against the shipped 5, a missing number and 4 are upgraded, while 5 and 6 keep the folder's
  // values.
  const Case cases[] = {{"no release number", "", true},
                        {"an older release", "release=4\r\n", true},
                        {"the same release", "release=5\r\n", false},
                        {"a newer release", "release=6\r\n", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaves out pack and the [Global] section, to be added whatever the release. DEL2 is in
    // capitals but is read back as del2 below, so the kept list must be recognised without regard
    // to case.
    putBytes(target / "Current.zdc", std::string("[Zorvane Dice]\r\n") + c.release +
                                    "date=Jan 1\r\nedition=99\r\n[Website]\r\nmain=https://old/\r\n"
                                    "[Resources]\r\ndel=2\r\ndel1=a.jpg\r\nDEL2=b.zdcs\r\n");
    putBytes(target / "ZD.ini", "[Options]\r\nsplash=312\r\n");
    ASSERT_FALSE(InstallDefaults(installed, target));
    const fs::path file = target / "Current.zdc";
    EXPECT_EQ(iniValueIn(file, "Website", "main"), c.upgraded ? "https://new/" : "https://old/");
    EXPECT_EQ(iniValueIn(file, "Zorvane Dice", "date"), c.upgraded ? "May 2" : "Jan 1");
    EXPECT_EQ(iniValueIn(file, "Resources", "pack"), "new.lbfp") << "missing keys come in any case";
    EXPECT_EQ(iniValueIn(file, "Global", "po1"), "900");
    EXPECT_EQ(iniValueIn(file, "Zorvane Dice", "edition"), "99");
    EXPECT_EQ(iniValueIn(file, "Resources", "del"), "2");
    EXPECT_EQ(iniValueIn(file, "Resources", "del1"), "a.jpg");
    EXPECT_EQ(iniValueIn(file, "Resources", "del2"), "b.zdcs");
    EXPECT_EQ(iniValueIn(target / "ZD.ini", "Options", "splash"), "312") << "never upgraded";
  }
}

// A copy that fails is gone, reported with the system's reason, and the next
// start copies it again.
TEST_F(InstallDefaultsTest, AFailedCopyIsRemovedReportedAndRepeated) {
  const char* const steps[] = {"create", "write", "sync file", "rename", "sync folder"};
  for (const char* step : steps) {
    SCOPED_TRACE(step);
    fs::remove_all(target);
    fs::create_directories(target);
    FailingWriteCalls calls;
    calls.failing = step;
    // Keeps the fault to one file, so the failure reported must name it and not whichever file is
    // copied first.
    calls.onlyFor = "dice.wav";
    calls.error = ENOSPC;
    const auto failure = InstallDefaults(installed, target, calls);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->file, "dice.wav");
    EXPECT_EQ(failure->reason, std::errc::no_space_on_device);
    // Holds for "sync folder" too, where the file already has its final name: a copy not known to
    // be on disk must not remain.
    EXPECT_FALSE(fs::exists(target / "dice.wav"));
    // ZD.ini sorts before dice.wav in ShippedFileNames, so its absence here shows that copying
    // does not simply follow that list.
    EXPECT_FALSE(fs::exists(target / "ZD.ini")) << "the settings file comes last";
    EXPECT_TRUE(hiddenFiles(target).empty());

    // Runs on the folder as the failure left it, without clearing it, so the files copied before
    // the fault and those never reached must together make the full set.
    ASSERT_FALSE(InstallDefaults(installed, target));
    for (const char* name : kShippedFiles) EXPECT_EQ(fileBytes(target / name), fileBytes(installed / name));
  }
}

}  // namespace
}  // namespace zd::test
