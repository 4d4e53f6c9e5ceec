#include "lifecycle/ProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/LifecycleFakes.h"

namespace zd::test {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void put(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(ProgramFolderTest, PathsUseTheNativeSeparator) {
  const ProgramPaths paths{"/opt/zd"};
  EXPECT_EQ(paths.settingsFile, "/opt/zd/ZD.ini");
  EXPECT_EQ(paths.informationFile, "/opt/zd/Current.zdc");
}

TEST(ProgramFolderTest, ChoosesHomeThenWritableProgramFolderThenUserFolder) {
  TempProgramFolder temp;
  const fs::path program = temp.path();
  const fs::path user = temp.outside() / "user" / "data";
  const fs::path home = temp.outside() / "home";
  struct Case {
    const char* name;
    std::optional<fs::path> home;
    bool programWritable;
    fs::path expected;
  };
  const Case cases[] = {
      {"writable program folder", std::nullopt, true, program},
      {"installed copy", std::nullopt, false, user},
      {"--home wins over a writable folder", home, true, home},
      {"--home wins over the user folder", home, false, home},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto writable = [&](const fs::path& p) {
      EXPECT_EQ(p, program);
      return c.programWritable;
    };
    const fs::path chosen = ChooseProgramFolder({c.home, program, user}, writable);
    EXPECT_EQ(chosen, c.expected);
    EXPECT_TRUE(fs::is_directory(chosen)) << "created";
  }
}

TEST(ProgramFolderTest, RelativeHomeBecomesAbsolute) {
  TempProgramFolder temp;
  fs::current_path(temp.outside());
  const fs::path chosen = ChooseProgramFolder({fs::path("mine"), temp.path(), temp.path()},
                                              [](const fs::path&) { return true; });
  EXPECT_EQ(chosen, temp.outside() / "mine");
}

class InstallDefaultsTest : public ::testing::Test {
 protected:
  InstallDefaultsTest() {
    fs::create_directories(installed / "docs");
    put(installed / "ZD.ini", "[Log]\r\ncounter=0\r\n");
    put(installed / "Current.zdc", "[Zorvane Dice]\r\n");
    put(installed / "global.zdc", "Anna,1\r\n");
    put(installed / "dice.wav", "RIFF");
    put(installed / "Zorvanes and swirls II.zdcs", "[Colset]\r\n");
    put(installed / "swirls.jpg", "jpeg");
    put(installed / "zorvane-dice", "ELF");
    fs::permissions(installed / "zorvane-dice", fs::perms::owner_exec, fs::perm_options::add);
    put(installed / ".hidden", "x");
    put(installed / "docs" / "manual.txt", "x");
    fs::create_directories(target);
  }

  TempProgramFolder temp;
  fs::path installed = temp.path();
  fs::path target = temp.outside() / "home";
};

TEST_F(InstallDefaultsTest, FirstStartCopiesEveryShippedFile) {
  ASSERT_TRUE(InstallDefaults(installed, target));
  for (const char* name : {"ZD.ini", "Current.zdc", "global.zdc", "dice.wav",
                           "Zorvanes and swirls II.zdcs", "swirls.jpg"}) {
    EXPECT_EQ(contents(target / name), contents(installed / name)) << name;
  }
  for (const char* name : {"zorvane-dice", ".hidden", "docs"}) {
    EXPECT_FALSE(fs::exists(target / name)) << name;
  }
}

TEST_F(InstallDefaultsTest, FolderWithSettingsIsNeverOverwritten) {
  put(target / "ZD.ini", "[Log]\r\ncounter=77\r\n");
  put(target / "dice.wav", "mine");
  EXPECT_TRUE(InstallDefaults(installed, target));
  EXPECT_EQ(contents(target / "ZD.ini"), "[Log]\r\ncounter=77\r\n");
  EXPECT_EQ(contents(target / "dice.wav"), "mine");
  EXPECT_FALSE(fs::exists(target / "Current.zdc"));
}

// A folder whose settings file the player deleted (to start afresh) still
// holds their downloaded global table and their own copy of a background.
TEST_F(InstallDefaultsTest, AFileThePlayerAlreadyHasIsKept) {
  put(target / "global.zdc", "mine");
  put(target / "swirls.jpg", "edited");
  ASSERT_TRUE(InstallDefaults(installed, target));
  EXPECT_EQ(contents(target / "global.zdc"), "mine");
  EXPECT_EQ(contents(target / "swirls.jpg"), "edited");
  EXPECT_EQ(contents(target / "ZD.ini"), contents(installed / "ZD.ini"));
  EXPECT_EQ(contents(target / "dice.wav"), contents(installed / "dice.wav"));
  for (const auto& entry : fs::directory_iterator(target)) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << "no copy left half-way";
  }
}

TEST_F(InstallDefaultsTest, NothingToInstallFrom) {
  fs::remove(installed / "ZD.ini");
  EXPECT_FALSE(InstallDefaults(installed, target));
  EXPECT_FALSE(fs::exists(target / "ZD.ini"));
  EXPECT_FALSE(InstallDefaults(target, target)) << "a folder cannot install into itself";
}

}  // namespace
}  // namespace zd::test
