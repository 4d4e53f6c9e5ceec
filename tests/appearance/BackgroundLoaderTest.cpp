/*
 * Drives a BackgroundLoader over real settings and background files in a scratch folder, with one
 * recording view and recording boxes in place of the window. A typical test writes a background
 * file, tells the view that its picture can be loaded, runs the load, then reads the settings back
 * through the store and compares the view's journal. The failure tests pin how far a load gets:
 * the picture's path is stored, the picture is shown, the scheme is stored, and only then are its
 * values applied one by one.
 */
#include "appearance/BackgroundLoader.h"

#include <gtest/gtest.h>

#include "appearance/ColourScheme.h"
#include "common/CodedError.h"
#include "settings/SettingsStore.h"
#include "tests/appearance/AppearanceDoubles.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/RecordingModalBoxes.h"

namespace zd {
namespace {

using test::readBytes;
using test::writeBytes;

// The entry c10 names a dice set while the others are colour numbers. The bad-value test finds an
// entry by the newlines around it, so one entry per line matters.
constexpr const char* kScheme =
    "c1=16777215\nc2=255\nc3=65535\nc4=8421504\nc5=12632256\nc6=1\nc7=65280\nc8=2\nc9=3\nc10=GOLD\n"
    "c11=4\nc12=5\nc13=6\nc14=7\n";

class BackgroundLoaderTest : public ::testing::Test {
 protected:
  // The old values are there to be told from new ones: a test that still finds old.zdcs or c1=0
  // knows that the load did not get to that step. This body runs after the members are built, so
  // the loader exists before the settings file is written.
  BackgroundLoaderTest() {
    writeBytes(settingsFile, "[Path]\nbg=old.zdcs\nbgpic=old.jpg\n[Color]\nc1=0\n");
  }

  std::string writeBackground(const std::string& name, const std::string& picture, const std::string& scheme) {
    const std::string path = folder.file(name);
    writeBytes(path, "[Colset]\npicture=" + picture + "\nversion=2\n" + scheme);
    return path;
  }
  std::string ini(const char* section, const std::string& key) {
    return store.GetINIValue(section, key, settingsFile);
  }

  // Members are built in this order: the folder must precede settingsFile, which asks it for a
  // path, and the loader stays last because it is given the store, the view and the boxes.
  test::ScratchFolder folder;
  std::string settingsFile = folder.file("ZD.ini");
  SettingsStore store;
  test::RecordingAppearanceView view;
  test::RecordingModalBoxes boxes;
  int returnsToProgramFolder = 0;
  // The same view fills three of the loader's arguments, so pictures, colours and dice land in one
  // journal whose order can be compared.
  BackgroundLoader loader{{store, settingsFile, view, view, view, boxes, [this] { ++returnsToProgramFolder; }}};
};

// The folder part ends at the last slash or backslash and is kept as written; only openablePath
// turns backslashes into slashes. A background without a picture value therefore yields its bare
// folder, "/p/".
TEST(PicturePath, IsTheFilesFolderAndThePictureNameWithEitherSeparator) {
  struct Case {
    const char* name;
    const char* file;
    const char* picture;
    const char* path;
    const char* opened;
  };
  const Case cases[] = {
      {"windows path", "C:\\Games\\Skins\\sea.zdcs", "sea.jpg", "C:\\Games\\Skins\\sea.jpg", "C:/Games/Skins/sea.jpg"},
      {"posix path", "/home/p/Skins/Sea.zdcs", "Sea.JPG", "/home/p/Skins/Sea.JPG", "/home/p/Skins/Sea.JPG"},
      {"mixed, last separator counts", "/home/p\\skins/x\\sea.zdcs", "a\\b.jpg", "/home/p\\skins/x\\a\\b.jpg",
       "/home/p/skins/x/a/b.jpg"},
      {"no folder", "sea.zdcs", "sea.jpg", "sea.jpg", "sea.jpg"},
      {"no picture value", "/p/sea.zdcs", "", "/p/", "/p/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(picturePathOf(c.file, c.picture), c.path);
    EXPECT_EQ(openablePath(c.path), c.opened);
  }
}

// Red is the lowest byte: 65280 is 255 * 256, so green, and 16711680 is 255 * 65536, so blue.
// Blanks around a number are accepted, but trailing letters, hexadecimal text and numbers too big
// for 64 bits give no colour.
TEST(ColourValue, IsRedGreenBlueInZeroTo16777215) {
  struct Case {
    const char* text;
    std::optional<Rgb> colour;
  };
  const Case cases[] = {
      {"255", Rgb{255, 0, 0}}, {"65280", Rgb{0, 255, 0}}, {"16711680", Rgb{0, 0, 255}},
      {"8421504", Rgb{128, 128, 128}}, {" 0 ", Rgb{0, 0, 0}}, {"16777215", Rgb{255, 255, 255}},
      {"16777216", std::nullopt}, {"-1", std::nullopt}, {"", std::nullopt}, {"12ab", std::nullopt},
      {"&HFF", std::nullopt}, {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(readColour(c.text), c.colour);
  }
}

// Ties two data files together: a change to the colours in one of them must be made in the other
// too.
TEST(ShippedScheme, IsTheDefaultBackgroundsScheme) {
  SettingsStore store;
  const ColourScheme shipped = ColourScheme::read(store, "Color", ZD_SOURCE_DIR "/data/ZD.ini");
  const ColourScheme background =
      ColourScheme::read(store, "Colset", ZD_SOURCE_DIR "/data/Zorvanes and swirls II.zdcs");
  EXPECT_EQ(shipped.values, background.values);
  EXPECT_EQ(shipped.value(ColourScheme::kDiceSet), "GOLD");
}

TEST_F(BackgroundLoaderTest, LoadShowsThePictureCopiesTheSchemeAndAppliesItInItsOrder) {
  const std::string file = writeBackground("sea.zdcs", "sea.jpg", kScheme);
  // The view double loads just the paths listed here; without this line the load would end with
  // error 53.
  view.pictures.insert(folder.file("sea.jpg"));

  loader.LoadBackgroundFile(file);

  EXPECT_EQ(ini("Path", "bgpic"), folder.file("sea.jpg"));
  EXPECT_EQ(ini("Path", "bg"), file);
  for (int n = 1; n <= ColourScheme::kValues; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(ini("Color", ColourScheme::key(n)), store.GetINIValue("Colset", ColourScheme::key(n), file));
  }
  using G = SchemeGroup;
  auto colour = [](G g) { return "colour " + std::to_string(static_cast<int>(g)); };
  // The order is not that of the numbers: c13 comes right after c3, the Roll button's c7 sits
  // among the colours, and c10, the dice set, comes last.
  const std::vector<std::string> expected = {
      "picture " + folder.file("sea.jpg"), colour(G::CategoryLabels), colour(G::Deselect), colour(G::Info),
      colour(G::Total), colour(G::TableWords), colour(G::GlobalDate), colour(G::Subtotal), "roll button",
      colour(G::RollsLeft), colour(G::RollsLeftCaption), colour(G::TableRows), colour(G::BonusTag),
      colour(G::YatzyTag), "dice GOLD"};
  EXPECT_EQ(view.journal, expected);
  EXPECT_EQ(view.rollButton, (Rgb{0, 255, 0}));  // c7 = 65280: a green Roll button
  // Each cN of the scheme differs from every other, so a group given
  // another's colour shows here.
  const std::pair<G, int> groups[] = {
      {G::CategoryLabels, 1}, {G::Deselect, 2}, {G::Info, 3},       {G::TableWords, 4}, {G::GlobalDate, 5},
      {G::Subtotal, 6},       {G::RollsLeft, 8}, {G::RollsLeftCaption, 9}, {G::TableRows, 11},
      {G::BonusTag, 12},      {G::Total, 13},   {G::YatzyTag, 14}};
  for (const auto& [group, number] : groups) {
    SCOPED_TRACE("c" + std::to_string(number));
    EXPECT_EQ(view.colours[group], readColour(store.GetINIValue("Colset", ColourScheme::key(number), file)));
  }
  // The loop above uses readColour on both sides in effect, so this fixed value, c2 = 255 as pure
  // red, checks the result independently.
  EXPECT_EQ(view.colours[G::Deselect], (Rgb{255, 0, 0}));
  EXPECT_EQ(returnsToProgramFolder, 2);
  EXPECT_FALSE(view.shownStretched);
}

TEST_F(BackgroundLoaderTest, APictureThatDoesNotLoadStopsAfterStoringItsPath) {
  struct Case {
    const char* name;
    bool exists;
    int code;
  };
  // The missing case has to run first, since the view keeps its broken pictures between rounds and
  // the path would otherwise count as present.
  for (const Case& c : {Case{"missing", false, 53}, Case{"no picture", true, 481}}) {
    SCOPED_TRACE(c.name);
    const std::string file = writeBackground("sea.zdcs", "sea.jpg", kScheme);
    if (c.exists) view.brokenPictures.insert(folder.file("sea.jpg"));
    try {
      loader.LoadBackgroundFile(file);
      ADD_FAILURE() << "no failure";
    } catch (const CodedError& error) {
      EXPECT_EQ(error.code(), c.code);
    }
    EXPECT_EQ(ini("Path", "bgpic"), folder.file("sea.jpg"));
    // The background's own path and the scheme are stored only once the picture is shown, so both
    // still hold the old values.
    EXPECT_EQ(ini("Path", "bg"), "old.zdcs");
    EXPECT_EQ(ini("Color", "c1"), "0");
    EXPECT_TRUE(view.colours.empty());
    EXPECT_EQ(returnsToProgramFolder, 0);
  }
}

// A file that is not there gives an empty picture value, so the path becomes the folder with its
// separator. That path is stored before the load fails.
TEST_F(BackgroundLoaderTest, AMissingBackgroundFileLoadsItsFolderAsPictureAndFails) {
  EXPECT_THROW(loader.LoadBackgroundFile(folder.file("gone.zdcs")), CodedError);
  EXPECT_EQ(ini("Path", "bgpic"), folder.path().string() + "/");
}

TEST_F(BackgroundLoaderTest, ABadValueStopsApplyingWhereItStandsAfterTheSchemeWasStored) {
  struct Case {
    const char* name;
    const char* key;
    const char* value;
    int code;
    std::size_t appliedBefore;  // journal entries after the picture
  };
  // The counts follow the applying order, not the key numbers. For c13 the entries before it are
  // c1, c2 and c3, hence 3; for c14 only the dice set would still follow, hence 12.
  const Case cases[] = {
      {"no number in c3", "c3", "blue", 13, 2},
      {"colour above 16777215 in c13", "c13", "16777216", 13, 3},
      {"negative roll button colour", "c7", "-1", 13, 7},
      {"no set in c10, after every colour", "c10", "PURPLE", 326, 13},
      {"empty c14", "c14", "", 13, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The view outlives each round, so its records are cleared and a known dice set is planted.
    view.journal.clear();
    view.colours.clear();
    view.diceSet = "STEEL";
    std::string scheme = kScheme;
    const std::string line = std::string(c.key) + "=";
    // For c3 the search finds the newline at 18, so the entry starts at 19 and runs to the newline
    // at 27; those eight characters become "c3=blue" and the line end stays.
    const std::size_t at = scheme.find("\n" + line) + 1;
    scheme.replace(at, scheme.find('\n', at) - at, line + c.value);
    const std::string file = writeBackground("sea.zdcs", "sea.jpg", scheme);
    view.pictures.insert(folder.file("sea.jpg"));
    try {
      loader.LoadBackgroundFile(file);
      ADD_FAILURE() << "no failure";
    } catch (const CodedError& error) {
      EXPECT_EQ(error.code(), c.code);
    }
    // The scheme is copied as text before any value is read as a colour, so even the bad value is
    // stored.
    EXPECT_EQ(ini("Color", c.key), c.value);
    EXPECT_EQ(ini("Path", "bg"), file);
    const std::size_t applied = view.journal.size() - 1;  // the picture first
    // An unknown dice set still reaches the view and leaves a journal entry before it is refused,
    // which adds one for code 326.
    EXPECT_EQ(applied, c.appliedBefore + (c.code == 326 ? 1 : 0));
    EXPECT_EQ(view.diceSet, "STEEL") << "the set before";
  }
}

TEST_F(BackgroundLoaderTest, LoadCommandLoadsTheChosenFileAndShowsFailuresInItsBox) {
  const std::string file = writeBackground("sea.zdcs", "sea.jpg", kScheme);
  view.pictures.insert(folder.file("sea.jpg"));
  // Each dialog takes the next name, so the first command loads a good file and the second a
  // missing one.
  boxes.chosenFiles = {file, folder.file("gone.zdcs")};

  loader.LoadBackgroundCommand();
  EXPECT_EQ(ini("Path", "bg"), file);
  EXPECT_TRUE(boxes.messages().empty());

  loader.LoadBackgroundCommand();
  ASSERT_EQ(boxes.messages().size(), 1u);
  EXPECT_EQ(boxes.messages()[0].text, "Error (53)\nFile not found");
  EXPECT_EQ(boxes.messages()[0].title, "Error");
  const std::vector<test::Box> dialogs = boxes.ofKind(test::Box::Kind::File);
  ASSERT_EQ(dialogs.size(), 2u);
  for (const test::Box& dialog : dialogs) {
    EXPECT_EQ(dialog.text, "Background files (*.zdcs)|*.zdcs");
    EXPECT_EQ(dialog.title, "");  // no start folder
  }
}

// With no chosen files prepared, the dialog answers as cancelled.
TEST_F(BackgroundLoaderTest, ACancelledDialogOnlyReturnsToTheProgramFolder) {
  const std::string before = readBytes(settingsFile);
  loader.LoadBackgroundCommand();
  EXPECT_EQ(returnsToProgramFolder, 1);
  EXPECT_EQ(readBytes(settingsFile), before);
  EXPECT_TRUE(view.journal.empty());
  EXPECT_TRUE(boxes.messages().empty());
}

TEST_F(BackgroundLoaderTest, StretchTogglesHowThePictureIsShownAndStoresIt) {
  const std::string file = writeBackground("sea.zdcs", "sea.jpg", kScheme);
  view.pictures.insert(folder.file("sea.jpg"));
  loader.LoadBackgroundFile(file);

  // The toggle shows the stored picture again in the new mode, which is why a background is loaded
  // first.
  loader.ToggleStretch();
  EXPECT_TRUE(view.checked[AppearanceItem::Stretch]);
  EXPECT_TRUE(view.shownStretched);
  EXPECT_EQ(ini("Options", "stretch"), "1");

  // A background loaded meanwhile keeps the stretch.
  loader.LoadBackgroundFile(file);
  EXPECT_TRUE(view.shownStretched);

  loader.ToggleStretch();
  EXPECT_FALSE(view.checked[AppearanceItem::Stretch]);
  EXPECT_FALSE(view.shownStretched);
  EXPECT_EQ(ini("Options", "stretch"), "0");
  EXPECT_TRUE(boxes.messages().empty());
}

TEST_F(BackgroundLoaderTest, StretchOfAPictureGoneIsReportedAndChangesNothing) {
  store.SetINIValue("Path", "bgpic", folder.file("gone.jpg"), settingsFile);
  loader.ToggleStretch();
  ASSERT_EQ(boxes.messages().size(), 1u);
  EXPECT_EQ(boxes.messages()[0].text, "Error (53)\nFile not found");
  EXPECT_FALSE(view.checked[AppearanceItem::Stretch]);
  // The settings written at the start have no stretch entry, so empty text proves that nothing was
  // stored.
  EXPECT_EQ(ini("Options", "stretch"), "");
}

}  // namespace
}  // namespace zd
