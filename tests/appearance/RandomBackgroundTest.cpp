/*
 * Checks how a random number becomes one of the listed backgrounds, when no draw is made at all,
 * and how failures are reported. The random background reads the switch and the count from the
 * settings, picks a list entry and hands its file to a real BackgroundLoader, so a draw is visible
 * as the picture that ends up in the view. The random source is replaced by a fixed value; the
 * real one is tested apart, for its range only.
 */
#include "appearance/RandomBackground.h"

#include <gtest/gtest.h>

#include "appearance/BackgroundLoader.h"
#include "settings/SettingsStore.h"
#include "tests/appearance/AppearanceDoubles.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/RecordingModalBoxes.h"

namespace zd {
namespace {

using test::writeBytes;

// Returns the value a test has set, so each draw is known in advance.
class FixedDraw : public UnitRandom {
 public:
  double draw() override { return r; }
  double r = 0.0;
};

class RandomBackgroundTest : public ::testing::Test {
 protected:
  // Five backgrounds, each with its own picture.
  RandomBackgroundTest() {
    // Builds the list as a scan would store it: a count, then bg1 to bg5, each with a picture
    // whose number tells which file was drawn.
    std::string list = "[Backgrounds]\nantal=5\n";
    for (int i = 1; i <= 5; ++i) {
      const std::string n = std::to_string(i);
      writeBytes(folder.file("b" + n + ".zdcs"),
                 "[Colset]\npicture=p" + n + ".jpg\nc1=0\nc2=0\nc3=0\nc4=0\nc5=0\nc6=0\nc7=0\nc8=0\nc9=0\n"
                 "c10=GOLD\nc11=0\nc12=0\nc13=0\nc14=0\n");
      view.pictures.insert(folder.file("p" + n + ".jpg"));
      list += "bg" + n + "=" + folder.file("b" + n + ".zdcs") + "\n";
    }
    writeBytes(settingsFile, "[Options]\nrandombg=1\n" + list);
  }
  void set(const char* section, const char* key, const std::string& value) {
    store.SetINIValue(section, key, value, settingsFile);
  }

  test::ScratchFolder folder;
  std::string settingsFile = folder.file("ZD.ini");
  SettingsStore store;
  test::RecordingAppearanceView view;
  test::RecordingModalBoxes boxes;
  BackgroundLoader loader{{store, settingsFile, view, view, view, boxes, [] {}}};
  FixedDraw random;
  // Shares the store, the view and the boxes with the loader above, so the effects of both are
  // seen in one place.
  RandomBackground background{{store, settingsFile, loader, view, boxes, random}};
};

TEST_F(RandomBackgroundTest, EachOfTheListedFilesHasTheSameShareOfDraws) {
  // k = whole part of N × r, plus 1: each fifth of [0, 1) picks one file.
  const std::pair<double, int> draws[] = {{0.0, 1}, {0.1999, 1}, {0.2, 2}, {0.5, 3}, {0.7999, 4}, {0.8, 5},
                                          {0.99999999999999989, 5}};
  // 0.1999 × 5 = 0.9995 gives file 1, and 0.2 × 5 = 1 gives file 2. The last value is the largest
  // double below 1 and must still give 5, not 6.
  for (const auto& [r, k] : draws) {
    SCOPED_TRACE(r);
    random.r = r;
    background.LoadRandomBackground();
    EXPECT_EQ(view.shownPicture, folder.file("p" + std::to_string(k) + ".jpg"));
  }
  EXPECT_TRUE(boxes.messages().empty());
}

TEST_F(RandomBackgroundTest, NothingIsDrawnWhenSwitchedOffOrWithOneFile) {
  struct Case {
    const char* name;
    const char* randombg;
    const char* antal;
  };
  // Only 1 switches the draw on, so 2 counts as off. At least two files are needed, since one
  // leaves nothing to choose.
  for (const Case& c : {Case{"switch off", "0", "5"}, Case{"switch 2", "2", "5"}, Case{"one file", "1", "1"},
                        Case{"no file", "1", "0"}}) {
    SCOPED_TRACE(c.name);
    set("Options", "randombg", c.randombg);
    set("Backgrounds", "antal", c.antal);
    background.LoadRandomBackground();
    EXPECT_TRUE(view.journal.empty());
    EXPECT_TRUE(boxes.messages().empty());
  }
}

TEST_F(RandomBackgroundTest, FailuresAreShownInTheErrorBoxAndThePictureStays) {
  // Draws file 3 (5 × 0.5 = 2.5, whole part 2, plus 1) while it still exists, so there is a shown
  // picture that the failures must not replace.
  random.r = 0.5;
  background.LoadRandomBackground();
  const std::string shown = view.shownPicture;
  struct Case {
    const char* name;
    const char* randombg;
    const char* antal;
    const char* text;
  };
  const Case cases[] = {
      {"switch no number", "on", "5", "Error (13)\nType mismatch"},
      {"count no number", "1", "five", "Error (13)\nType mismatch"},
      {"drawn file gone", "1", "5", "Error (53)\nFile not found"},
      {"count beyond the list", "1", "40", "Error (53)\nFile not found"},
  };
  // The file that a draw of 0.5 picks, so the third case finds its entry in the list but no file
  // behind it.
  std::remove(folder.file("b3.zdcs").c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The boxes pile up over the cases, so they are cleared for the count of one below.
    boxes.shown.clear();
    set("Options", "randombg", c.randombg);
    set("Backgrounds", "antal", c.antal);
    // 40 × 0.99 = 39.6 gives entry 40, which the list of five does not have. The two cases with
    // bad numbers fail whatever is drawn.
    random.r = c.antal == std::string("40") ? 0.99 : 0.5;
    background.LoadRandomBackground();
    ASSERT_EQ(boxes.messages().size(), 1u);
    EXPECT_EQ(boxes.messages()[0].text, c.text);
    EXPECT_EQ(boxes.messages()[0].title, "Error");
    EXPECT_EQ(view.shownPicture, shown);
  }
}

// The menu mark starts unset although the settings hold 1, and the first toggle stores 1 again:
// the command goes by the mark, not by the stored value.
TEST_F(RandomBackgroundTest, TheCommandTogglesTheSwitchAndStoresIt) {
  background.ToggleRandomBackground();
  EXPECT_TRUE(view.checked[AppearanceItem::RandomBackground]);
  EXPECT_EQ(store.GetINIValue("Options", "randombg", settingsFile), "1");
  background.ToggleRandomBackground();
  EXPECT_FALSE(view.checked[AppearanceItem::RandomBackground]);
  EXPECT_EQ(store.GetINIValue("Options", "randombg", settingsFile), "0");
  EXPECT_TRUE(view.journal.empty());  // the background shown stays until the next game
}

// The draws cannot be predicted, so only the range is checked. The upper bound matters: a draw of
// 1.0 over five files would give file 6.
TEST(ClockSeededUnitRandom, DrawsBelowOne) {
  ClockSeededUnitRandom random;
  for (int i = 0; i < 1000; ++i) {
    const double r = random.draw();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
  }
}

}  // namespace
}  // namespace zd
