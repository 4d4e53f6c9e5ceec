/*
 * Checks where the program keeps the player's files. ChooseProgramFolder takes an optional home,
 * the program's own folder and a user folder, plus a function that says whether a folder can be
 * written to. The home comes first, then the program folder if it is writable and carries no
 * install mark, then the user folder. The folders to choose from lie under a TempProgramFolder, so
 * creation and links behave as on disk.
 */
#include "lifecycle/ProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/support/LifecycleFakes.h"

namespace zd::test {
namespace {

namespace fs = std::filesystem;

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
    // The answer comes from the table, so a read-only program folder needs no changed permissions,
    // which root would pass over. The check inside keeps the rule that no folder but the program's
    // is asked about.
    const auto writable = [&](const fs::path& p) {
      EXPECT_EQ(p, program);
      return c.programWritable;
    };
    const fs::path chosen = ChooseProgramFolder({c.home, program, user}, writable);
    EXPECT_EQ(chosen, c.expected);
    EXPECT_TRUE(fs::is_directory(chosen)) << "created";
  }
}

// The folders are real and the test's user can write to both, as root can to
// an installed copy's folder: only the install mark sets them apart.
TEST(ProgramFolderTest, AnInstalledCopyKeepsThePlayersFilesInTheUserFolderThoughItsFolderIsWritable) {
  TempProgramFolder temp;
  const fs::path program = temp.path();
  const fs::path user = temp.outside() / "user";
  ASSERT_TRUE(IsWritableFolder(program));
  EXPECT_EQ(ChooseProgramFolder({std::nullopt, program, user}, IsWritableFolder), program)
      << "an unpacked copy keeps them beside itself";

  struct Mark {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  // The mark counts by its name being there, not by its contents: an empty file and a link to
  // nothing both select the user folder.
  const Mark marks[] = {
      {"the installed file", [&](const fs::path&) { temp.write(kInstalledCopyMark, "installed copy\n"); }},
      {"an empty file", [&](const fs::path&) { temp.write(kInstalledCopyMark, ""); }},
      {"a dangling link", [&](const fs::path& mark) { fs::create_symlink(temp.outside() / "none", mark); }},
  };
  for (const Mark& m : marks) {
    SCOPED_TRACE(m.name);
    const fs::path mark = program / kInstalledCopyMark;
    m.make(mark);
    EXPECT_EQ(ChooseProgramFolder({std::nullopt, program, user}, IsWritableFolder), user);
    EXPECT_EQ(ChooseProgramFolder({program / "mine", program, user}, IsWritableFolder), program / "mine")
        << "--home still wins";
    // The next form needs the name free again; remove takes away a link itself, not what it points
    // to.
    fs::remove(mark);
  }
}

TEST(ProgramFolderTest, RelativeHomeBecomesAbsolute) {
  TempProgramFolder temp;
  // A relative home is resolved against the working folder, which is shared by the whole process.
  fs::current_path(temp.outside());
  const fs::path chosen = ChooseProgramFolder({fs::path("mine"), temp.path(), temp.path()},
                                              [](const fs::path&) { return true; });
  EXPECT_EQ(chosen, temp.outside() / "mine");
}

}  // namespace
}  // namespace zd::test
