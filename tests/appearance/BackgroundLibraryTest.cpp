/*
 * Runs a scan for background files over a real scratch folder tree and checks what it leaves
 * behind: the numbered list in the settings file, the random-background switch and the calls made
 * on a recording view. The fixture builds the tree and the settings file, each test adds files and
 * scans, and the list is then read back through the same store the library writes to. That store
 * reaches the disk through a counting layer, so a test can also tell how many times the settings
 * file was replaced.
 */
#include "appearance/BackgroundLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/Files.h"
#include "settings/SettingsStore.h"
#include "tests/appearance/AppearanceDoubles.h"
#include "tests/support/ScratchFolder.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using test::writeBytes;

// Counts the replacements of each file, passing everything on to the disk.
class CountingFileAccess : public FileAccess {
 public:
  std::optional<FileIdentity> stat(const std::string& path) override { return localFileAccess().stat(path); }
  std::optional<FileSnapshot> read(const std::string& path) override { return localFileAccess().read(path); }
  std::optional<FileIdentity> replace(const std::string& path, std::string_view bytes,
                                      std::error_code& failure) override {
    // Counted before the call is passed on, so a replacement that fails counts too.
    ++writes;
    return localFileAccess().replace(path, bytes, failure);
  }
  int writes = 0;
};

class BackgroundLibraryTest : public ::testing::Test {
 protected:
  BackgroundLibraryTest() {
    fs::create_directories(root);
    // The settings file lies beside the scanned root, not in it, so the scan never meets it.
    writeBytes(settingsFile, "[Options]\nrandombg=1\n[Backgrounds]\nantal=0\n");
  }
  void file(const std::string& relative) {
    fs::create_directories((root / relative).parent_path());
    writeBytes((root / relative).string(), "[Colset]\n");
  }
  int scan() { return library.BackgroundScan(root.string()); }
  // Reads the count first, then bg1 up to that number; entries beyond the count are not looked at.
  // A missing or non-numeric count makes std::stoi throw and fails the test.
  std::vector<std::string> listed() {
    std::vector<std::string> paths;
    const int count = std::stoi(store.GetINIValue("Backgrounds", "antal", settingsFile));
    for (int i = 1; i <= count; ++i) paths.push_back(store.GetINIValue("Backgrounds", "bg" + std::to_string(i), settingsFile));
    return paths;
  }
  std::string under(const std::string& relative) { return (root / relative).string(); }

  // The order of these members matters: root and settingsFile are built from folder, store from
  // files, and library from the store, path and view above it.
  test::ScratchFolder folder;
  fs::path root = folder.path() / "Games";
  std::string settingsFile = folder.file("ZD.ini");
  CountingFileAccess files;
  SettingsStore store{files};
  test::RecordingAppearanceView view;
  BackgroundLibrary library{{store, settingsFile, view, view}};
};

TEST_F(BackgroundLibraryTest, ListsAFoldersFilesBeforeItsSubfoldersDepthFirstAsFound) {
  file("a.zdcs");
  file("Skins/b.zdcs");
  file("Skins/C.ZDCS");
  file("Skins/Deep/d.zdcs");
  file("Other/e.zdcs");
  file("Skins/readme.txt");

  EXPECT_EQ(scan(), 5);
  const std::vector<std::string> paths = listed();
  ASSERT_EQ(paths.size(), 5u);
  EXPECT_EQ(paths[0], under("a.zdcs"));
  // Skins' two files side by side, then Deep; Other before or after that run.
  const auto skins = std::find(paths.begin(), paths.end(), under("Skins/b.zdcs")) - paths.begin();
  const auto capital = std::find(paths.begin(), paths.end(), under("Skins/C.ZDCS")) - paths.begin();
  // A directory yields its entries in no fixed order, so either of the two files may come first.
  const auto first = std::min(skins, capital);
  ASSERT_EQ(std::max(skins, capital), first + 1);
  // If Other comes last, the pair is at 1 and 2 and Deep's file at 3; if Other comes first, they
  // move to 2, 3 and 4.
  EXPECT_EQ(paths[static_cast<std::size_t>(first + 2)], under("Skins/Deep/d.zdcs"));
  EXPECT_TRUE(paths[1] == under("Other/e.zdcs") || paths[4] == under("Other/e.zdcs"));
  EXPECT_TRUE(view.enabled[AppearanceItem::RandomBackground]);
  EXPECT_EQ(store.GetINIValue("Options", "randombg", settingsFile), "1");  // left as start-up set it
  // Skins, Deep and Other make three; the root adds no round of its own.
  EXPECT_EQ(view.eventRounds, 3);  // after each subfolder
  EXPECT_FALSE(view.busy);
  EXPECT_EQ(view.journal.front(), "busy");
}

TEST_F(BackgroundLibraryTest, PassesOverHiddenEntriesDottedFoldersLinksToFoldersAndUnstorableNames) {
  file("a.zdcs");
  file("old.skins/x.zdcs");
  file(".hidden/y.zdcs");
  file(".z.zdcs");
  file("line\nbreak.zdcs");
  fs::create_directories(root / "Real");
  file("Real/r.zdcs");
  fs::create_directory_symlink(root / "Real", root / "Linked");
  // A scan that followed this link would come back to the root again and again.
  fs::create_directory_symlink(root, root / "Real" / "Loop");
  fs::create_symlink(root / "a.zdcs", root / "Real" / "alias.zdcs");  // a link to a file is a file
  fs::create_directory(root / "folder.zdcs");

  EXPECT_EQ(scan(), 3);
  std::vector<std::string> paths = listed();
  // Sorted because the scan's order is the directory's; capitals sort before small letters, so
  // Real precedes a.zdcs.
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{under("Real/alias.zdcs"), under("Real/r.zdcs"), under("a.zdcs")}));
}

TEST_F(BackgroundLibraryTest, FewerThanTwoFilesTurnTheRandomBackgroundOff) {
  for (int found = 0; found <= 2; ++found) {
    SCOPED_TRACE(found);
    // Files add up over the passes, so each pass scans exactly `found` of them.
    if (found > 0) file("n" + std::to_string(found) + ".zdcs");
    // Switched on again each time, since the pass before may have left it off.
    store.SetINIValue("Options", "randombg", "1", settingsFile);
    view.checked[AppearanceItem::RandomBackground] = true;
    EXPECT_EQ(scan(), found);
    EXPECT_EQ(store.GetINIValue("Backgrounds", "antal", settingsFile), std::to_string(found));
    const bool usable = found >= 2;
    EXPECT_EQ(view.enabled[AppearanceItem::RandomBackground], usable);
    EXPECT_EQ(view.checked[AppearanceItem::RandomBackground], usable);
    EXPECT_EQ(store.GetINIValue("Options", "randombg", settingsFile), usable ? "1" : "0");
  }
}

TEST_F(BackgroundLibraryTest, TheWholeScanIsOneWriteAndAMissingRootListsNothing) {
  // Five folders, F0 to F4, with six files each.
  for (int i = 0; i < 30; ++i) file("F" + std::to_string(i % 5) + "/s" + std::to_string(i) + ".zdcs");
  files.writes = 0;
  EXPECT_EQ(scan(), 30);
  EXPECT_EQ(files.writes, 1);

  // The 30 entries of the scan before must not survive in the count.
  EXPECT_EQ(library.BackgroundScan(folder.file("nowhere")), 0);
  EXPECT_EQ(store.GetINIValue("Backgrounds", "antal", settingsFile), "0");
}

}  // namespace
}  // namespace zd
