/*
 * Loads background schemes into a real window over a temporary program folder and checks what the
 * player would see. A test writes a picture and a scheme file, has the appearance load it, then
 * reads the result back from grabbed pixels, label palettes, recorded message boxes and ZD.ini.
 * The last tests do the same with the backgrounds in the source tree: they compare the window's
 * edges with the picture, and measure the contrast of the texts and the difference between a held
 * and a plain die. The colour formulas behind those measurements stand just above them, and the
 * colour difference has a test of its own.
 */
#include "window/appearance/QtAppearance.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <lcms2.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>
#include <iterator>

#include "game/Categories.h"
#include "lifecycle/Startup.h"
#include "settings/SettingsStore.h"
#include "tests/support/LifecycleFakes.h"
#include "tests/window/GameWindow.h"
#include "window/DicePictures.h"

namespace zd::test {
namespace {

namespace fs = std::filesystem;

// Stands for the lowest possible draw, which picks the first entry of a list, so tests can name
// the background they expect.
class FixedUnitRandom : public UnitRandom {
 public:
  double draw() override { return 0.0; }
};

// The window with its real appearance, over a program folder of its own.
class QtAppearanceTest : public ::testing::Test {
 protected:
  // The appearance below is already built when this body writes the file, so the settings are
  // there for its later calls but not for its constructor.
  QtAppearanceTest() { temp.write("ZD.ini", "[Options]\r\nrandombg=1\r\n"); }

  std::string file(const std::string& name) const { return (temp.path() / name).string(); }
  // Saves as BMP whatever the name ends in. A failed ASSERT returns from this helper only, not
  // from the test.
  void writePicture(const std::string& name, QSize size, QColor colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(QString::fromStdString(file(name)), "BMP"));
  }
  // Writes a scheme with colours c1 to c14 and returns its full path. `dice` goes to c10 as the
  // name of a dice set, `roll` to c7 as a decimal colour number, and the other twelve are white.
  // The picture is given by its bare name, as it lies in the same folder.
  std::string writeBackground(const std::string& name, const std::string& picture, const std::string& dice,
                              const std::string& roll = "65280") {
    std::string scheme = "[Colset]\r\npicture=" + picture + "\r\n";
    for (int n = 1; n <= 14; ++n) {
      // 16777215 is 0xFFFFFF, white; the default 65280 for c7 is 0x00FF00, the pure green that the
      // Roll button is checked for.
      const std::string value = n == 10 ? dice : n == 7 ? roll : "16777215";
      scheme += "c" + std::to_string(n) + "=" + value + "\r\n";
    }
    temp.write(name, scheme);
    return file(name);
  }
  // Grabbing paints the widget, so the pixels show size and stretching as drawn, not just the file
  // that was loaded.
  QImage shownBackground() {
    QWidget* skinpic = w.find<QWidget>("skinpic");
    return skinpic->grab().toImage();
  }

  // `appearance` is built from the members above it and has to stay last, so that it is also
  // destroyed first.
  TempProgramFolder temp;
  GameWindow w;
  SettingsStore store;
  ProcessWorkingFolder workingFolder;
  FixedUnitRandom random;
  QtAppearance appearance{{w.form, store, w.dialogs, workingFolder, random, ProgramPaths(temp.path()), {}}};
};

// Die 2 is held and die 4 is not, both with face 5 in BLUE. After the load only die 2 may change,
// so the picture of die 4 is kept beforehand for comparison.
TEST_F(QtAppearanceTest, ASchemeColoursTheBoardAndRedrawsOnlyTheHeldDice) {
  writePicture("sea.bmp", {40, 30}, Qt::blue);
  w.form.setDiceColourSet(QStringLiteral("BLUE"));
  w.form.SetDiceVisible(true);
  w.form.ShowDieHighlighted(2, 5);
  w.form.ShowDieFace(4, 5);
  const QImage freeBefore = w.find("Pic4")->pixmap().toImage();

  appearance.loadBackgroundFile(writeBackground("sea.zdcs", "sea.bmp", "GOLD"));

  QLabel* held = w.find("Pic2");
  // GOLD5 is the set named by c10 followed by the face. The picture is asked for at the label's
  // own pixel ratio, since images of different sizes never compare equal.
  EXPECT_EQ(held->pixmap().toImage(), DicePictures::image(QStringLiteral("GOLD5"), held->devicePixelRatioF()));
  EXPECT_EQ(w.find("Pic4")->pixmap().toImage(), freeBefore);
  EXPECT_EQ(w.find<QPushButton>("Roll")->palette().color(QPalette::Button), QColor(0, 255, 0));
  for (const char* name : {"but01_ones", "but20_yatzy", "info", "total", "Label1", "gtop10b", "po20"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(w.textColour(name), QColor(Qt::white));
  }
  EXPECT_EQ(w.find<QWidget>("blipp1")->palette().color(QPalette::WindowText), QColor(Qt::white));
  // A booked category's caption stays grey.
  EXPECT_EQ(w.find("but01_ones")->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(128, 128, 128));
}

// The picture is 40 by 30, so the point 10, 10 lies on it and 200, 200 lies outside. The second
// point turns red only while the picture is stretched over the area.
TEST_F(QtAppearanceTest, APictureIsShownAtItsOwnSizeUnlessStretched) {
  writePicture("small.bmp", {40, 30}, Qt::red);
  appearance.loadBackgroundFile(writeBackground("small.zdcs", "small.bmp", "GOLD"));
  QAction* stretch = w.form.action(MenuItem::Stretch);
  EXPECT_FALSE(stretch->isChecked());  // every run begins at its own size
  EXPECT_EQ(shownBackground().pixelColor(10, 10), QColor(Qt::red));
  EXPECT_NE(shownBackground().pixelColor(200, 200), QColor(Qt::red));

  appearance.ToggleStretch();
  EXPECT_TRUE(stretch->isChecked());
  EXPECT_EQ(shownBackground().pixelColor(200, 200), QColor(Qt::red));
  EXPECT_EQ(iniValueIn(temp.path() / "ZD.ini", "Options", "stretch"), "1");

  appearance.ToggleStretch();
  EXPECT_NE(shownBackground().pixelColor(200, 200), QColor(Qt::red));
  EXPECT_EQ(iniValueIn(temp.path() / "ZD.ini", "Options", "stretch"), "0");
  EXPECT_TRUE(w.dialogs.messages().empty());
}

// The bytes decide the format, not the name.
TEST_F(QtAppearanceTest, PicturesLoadAsBitmapJpegGifAndPngButNothingElse) {
  struct Case {
    const char* name;
    const char* format;  // nothing: the file holds these bytes
    bool loads;
    const char* bytes = "";
  };
  for (const Case& c : {Case{"p.bmp", "BMP", true}, Case{"p8.bmp", "BMP", true}, Case{"p.jpg", "JPG", true},
                        Case{"p.png", "PNG", true},
                        Case{"png.jpg", "PNG", true}, Case{"p.ppm", "PPM", false},
                        Case{"cut.jpg", nullptr, false, "\xff\xd8\xff\xe0 cut short"},
                        Case{"p.txt", nullptr, false, "no picture"}}) {
    SCOPED_TRACE(c.name);
    // Cleared in each round, so that the count of messages below belongs to this file alone.
    w.dialogs.shown.clear();
    if (c.format != nullptr) {
      QImage picture(8, 8, QImage::Format_RGB32);
      picture.fill(Qt::green);
      // A bitmap of a palette needs Qt's decoder, unlike one of plain pixels.
      if (std::string_view(c.name) == "p8.bmp") picture = picture.convertToFormat(QImage::Format_Indexed8);
      // The format is passed explicitly and overrides the suffix; that is how png.jpg comes to
      // hold PNG bytes.
      ASSERT_TRUE(picture.save(QString::fromStdString(file(c.name)), c.format));
    } else {
      temp.write(c.name, c.bytes);
    }
    // Queues the answer to the file question that the command asks through the dialogs.
    w.dialogs.chosenFiles = {writeBackground("p.zdcs", c.name, "GOLD")};
    appearance.LoadBackgroundCommand();
    if (c.loads) {
      EXPECT_TRUE(w.dialogs.messages().empty());
    } else {
      ASSERT_EQ(w.dialogs.messages().size(), 1u);
      EXPECT_EQ(w.dialogs.messages()[0].text, "Error (481)\nInvalid picture");
    }
  }
  // GIF: Qt reads it but writes none; a one-pixel GIF written by hand.
  const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\x00\xff\x00\xff\xff\xff,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
  // The size comes from the array because the bytes contain zeros, which would end a C string
  // early; the 1 taken off is the closing zero added by the compiler.
  std::ofstream(file("p.gif"), std::ios::binary).write(gif, sizeof gif - 1);
  w.dialogs.shown.clear();
  w.dialogs.chosenFiles = {writeBackground("p.zdcs", "p.gif", "GOLD")};
  appearance.LoadBackgroundCommand();
  EXPECT_TRUE(w.dialogs.messages().empty());
  EXPECT_EQ(shownBackground().pixelColor(0, 0), QColor(0, 255, 0));

  // A bitmap cut short, or whose pixels start past its end, is no picture
  // either, where Qt's reader alone would show it with rows made up.
  writePicture("whole.bmp", QSize(8, 8), Qt::green);
  // The temporary stream lives until the end of this statement, so the whole file has to be read
  // within it.
  std::string whole(std::istreambuf_iterator<char>(std::ifstream(file("whole.bmp"), std::ios::binary).rdbuf()), {});
  std::string misplaced = whole;
  // Bytes 10 to 13 of a BMP hold the offset of its pixels, lowest byte first, so these four make
  // it 0x7FFFFFFF, far beyond the file.
  misplaced.replace(10, 4, "\xff\xff\xff\x7f", 4);
  // The cut takes 8 * 3 = 24 bytes, one row of eight pixels at three bytes each, which needs no
  // padding as 24 divides by four.
  for (const auto& [name, bytes] : {std::pair{"cut.bmp", whole.substr(0, whole.size() - 8 * 3)},
                                    std::pair{"misplaced.bmp", misplaced}}) {
    SCOPED_TRACE(name);
    temp.write(name, bytes);
    w.dialogs.shown.clear();
    w.dialogs.chosenFiles = {writeBackground("p.zdcs", name, "GOLD")};
    appearance.LoadBackgroundCommand();
    ASSERT_EQ(w.dialogs.messages().size(), 1u);
    EXPECT_EQ(w.dialogs.messages()[0].text, "Error (481)\nInvalid picture");
  }
}

// The scan lets the window's timers run between folders. (The player's input
// waits: Qt keeps the window system's events back from such a round, which a
// test cannot queue without Qt's private headers.)
TEST_F(QtAppearanceTest, TheScanOfTheWorkingFolderLetsTimersRun) {
  for (const char* folder : {"A", "B", "C"}) {
    fs::create_directories(temp.path() / folder);
    temp.write(std::string(folder) + "/x.zdcs", "[Colset]\r\n");
  }
  workingFolder.Change(temp.path().string());
  bool timerRan = false;
  // A timer of 0 ms still waits for the event loop, and nothing else between here and the check is
  // meant to run it, so the flag shows that the scan did.
  QTimer::singleShot(0, [&] { timerRan = true; });

  appearance.scanBackgrounds();

  EXPECT_TRUE(timerRan);
  EXPECT_EQ(iniValueIn(temp.path() / "ZD.ini", "Backgrounds", "antal"), "3");
  // rfind() with position 0 can match only at the start, so this asks whether the path begins with
  // the working folder.
  EXPECT_EQ(iniValueIn(temp.path() / "ZD.ini", "Backgrounds", "bg1").rfind(temp.path().string() + "/", 0), 0u);
  EXPECT_TRUE(w.form.action(MenuItem::RandomBackground)->isEnabled());
}

TEST_F(QtAppearanceTest, ANewGameDrawsItsBackgroundFromTheList) {
  writePicture("one.bmp", {20, 20}, Qt::yellow);
  writeBackground("one.zdcs", "one.bmp", "R");
  // gone.zdcs is never written, so drawing the second entry could not give the yellow picture.
  temp.write("ZD.ini", "[Options]\r\nrandombg=1\r\n[Backgrounds]\r\nantal=2\r\nbg1=" + file("one.zdcs") +
                           "\r\nbg2=" + file("gone.zdcs") + "\r\n");
  appearance.newGameBackground().LoadRandomBackground();  // r = 0 draws the first
  EXPECT_EQ(shownBackground().pixelColor(5, 5), QColor(Qt::yellow));
  EXPECT_EQ(iniValueIn(temp.path() / "ZD.ini", "Color", "c10"), "R");
}

// --- every shipped background is readable ------------------------------------

double luminance(QColor c) {
  // Undoes the sRGB curve to get linear light. Values up to 10 of 255 fall on its straight part,
  // as 10 / 255 = 0.039; the rest follow the power. A middle grey of 128 gives about 0.216, not
  // 0.5.
  const auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so black gives 0 and white gives 1.
  return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The CIEDE2000 difference of two screen colours, taken as sRGB.
double colourDifference(QColor a, QColor b) {
  // The handles are C resources without destructors. Both colours must be converted before the
  // transform is deleted, as `convert` uses it.
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM toLab = cmsCreateTransform(srgb, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_ABSOLUTE_COLORIMETRIC, 0);
  const auto convert = [toLab](QColor c) {
    const std::array<std::uint8_t, 3> rgb = {std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())};
    cmsCIELab out;
    cmsDoTransform(toLab, rgb.data(), &out, 1);
    return out;
  };
  const cmsCIELab labA = convert(a), labB = convert(b);
  cmsDeleteTransform(toLab);
  cmsCloseProfile(lab);
  cmsCloseProfile(srgb);
  return cmsCIE2000DeltaE(&labA, &labB, 1, 1, 1);
}

// The body of a die on screen: a point of its flat top where face 1 has no pip.
QColor dieBody(QLabel* die) {
  // The grabbed image is in device pixels while the label's size is not, hence the ratio. For a
  // label 40 by 40 at ratio 2 the point is 40, 20: the middle across, ten units above the middle.
  // The die has to show face 1, whose only pip sits in the centre.
  const QImage shown = die->grab().toImage();
  const qreal ratio = shown.devicePixelRatio();
  return shown.pixelColor(QPointF(die->width() / 2.0 * ratio, (die->height() / 2.0 - 10) * ratio).toPoint());
}

// Fixes both ends of the scale, and shows that 20, the least difference asked of the dice further
// down, rejects a pair that looks too much alike.
TEST(ColourDifference, IsTheCiede2000OfItsReferencePairs) {
  EXPECT_NEAR(colourDifference(QColor(226, 226, 224), QColor(226, 226, 224)), 0.0, 1e-9);
  // Black against white is the lightness scale's whole length.
  EXPECT_NEAR(colourDifference(Qt::black, Qt::white), 100.0, 0.5);
  // The held and plain dice of the old night sky, as a player saw them there.
  EXPECT_LT(colourDifference(QColor(231, 252, 252), QColor(230, 230, 228)), 20.0);
}

// The colour is a copy taken when the entry is made, because one label can appear several times
// with different colours. The label itself still belongs to the form.
struct ShownText {
  QLabel* label;
  QColor colour;
  double needed;  // contrast ratio
};

// The texts of the board with every colour each can show.
std::vector<ShownText> textsOf(Form1& form) {
  std::vector<ShownText> texts;
  const auto add = [&](QLabel* label, QColor colour, double needed) {
    texts.push_back({label, colour, needed});
  };
  // Names the active group outright, so the colour doesn't depend on whether the window has the
  // focus during the test.
  const auto active = [](QLabel* label) { return label->palette().color(QPalette::Active, QPalette::WindowText); };
  for (int k = 0; k < kBoardLabelCount; ++k) add(form.label(static_cast<BoardLabel>(k)), active(form.label(static_cast<BoardLabel>(k))), 4.5);
  for (TableLabel kind : {TableLabel::LocalName, TableLabel::LocalPoints, TableLabel::GlobalName, TableLabel::GlobalPoints}) {
    for (int row = 1; row <= 10; ++row) add(form.tableLabel(kind, row), active(form.tableLabel(kind, row)), 4.5);
  }
  for (const CategoryInfo& info : allCategories()) {
    QLabel* caption = form.categoryLabel(info.id);
    add(caption, active(caption), 4.5);
    add(caption, caption->palette().color(QPalette::Disabled, QPalette::WindowText), 3.0);  // booked
    QLabel* points = form.pointsLabel(info.id);
    for (bool maximum : {false, true}) {
      // Changes the real label before its colour is read, so the form is left with the highlight
      // of the last pass, `maximum` true, on these labels.
      form.SetResultHighlight(info.id, maximum);
      add(points, active(points), 4.5);
    }
  }
  return texts;
}

// The default background and those of the package, as the source tree holds them.
std::vector<std::string> shippedBackgrounds() {
  std::vector<std::string> shipped = {ZD_SOURCE_DIR "/data/Zorvanes and swirls II.zdcs"};
  for (const auto& entry : fs::directory_iterator(ZD_SOURCE_DIR "/data/backgrounds")) {
    if (entry.path().extension() == ".zdcs") shipped.push_back(entry.path().string());
  }
  // The default and at least three more. Without this, a nearly empty folder would let the tests
  // that loop over the list pass with little checked.
  EXPECT_GE(shipped.size(), 4u);
  return shipped;
}

TEST_F(QtAppearanceTest, EveryShippedBackgroundCoversTheClientArea) {
  w.form.backgroundArea()->move(0, 0);  // where start-up places it
  QWidget* board = w.form.centralWidget();
  // The board has to end where the form does; otherwise its last pixels would say nothing about
  // the edge of the client area.
  ASSERT_EQ(board->geometry().bottomRight(), w.form.rect().bottomRight());
  for (const std::string& background : shippedBackgrounds()) {
    SCOPED_TRACE(background);
    appearance.loadBackgroundFile(background);
    // Takes the path that loading recorded in ZD.ini, so the comparison uses the picture actually
    // chosen by the scheme.
    const QImage picture(QString::fromStdString(store.GetINIValue("Path", "bgpic", file("ZD.ini"))));
    const QImage shown = board->grab().toImage();
    // Equal sizes also mean a pixel ratio of 1, so one point can be used for both the grab and the
    // picture.
    ASSERT_EQ(shown.size(), board->size());
    // The far corner, and the middles of the bottom and the right edge.
    const int right = board->width() - 1, bottom = board->height() - 1;
    for (const QPoint at : {QPoint(right, bottom), QPoint(right / 2, bottom), QPoint(right, bottom / 2)}) {
      SCOPED_TRACE(QStringLiteral("%1, %2").arg(at.x()).arg(at.y()).toStdString());
      // Asked before any pixel is read, as a point outside has no valid colour; the corner passes
      // only if the picture is at least as large as the board.
      ASSERT_TRUE(picture.rect().contains(at)) << "the picture is " << picture.width() << " x " << picture.height();
      EXPECT_EQ(shown.pixelColor(at).name().toStdString(), picture.pixelColor(at).name().toStdString());
    }
  }
}

TEST_F(QtAppearanceTest, EveryShippedBackgroundKeepsEveryTextReadable) {
  QWidget* skinpic = w.find<QWidget>("skinpic");
  for (const std::string& background : shippedBackgrounds()) {
    SCOPED_TRACE(background);
    appearance.loadBackgroundFile(background);
    const QImage picture(QString::fromStdString(store.GetINIValue("Path", "bgpic", file("ZD.ini"))));
    ASSERT_FALSE(picture.isNull());
    for (const ShownText& text : textsOf(w.form)) {
      // Goes through screen coordinates, so it holds whatever parent the label has. The result is
      // the label's place on the picture, which is drawn from the top left corner at its own size.
      const QPoint origin = text.label->mapToGlobal(QPoint(0, 0)) - skinpic->mapToGlobal(QPoint(0, 0));
      const QRect area = QRect(origin, text.label->size()).intersected(picture.rect());
      // A label wholly off the picture has no pixels to judge, and the indexing below needs at
      // least one.
      if (area.isEmpty()) continue;
      std::vector<double> ground;
      // QRect's bottom() and right() are the last row and column inside it, hence <=.
      for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) ground.push_back(luminance(picture.pixelColor(x, y)));
      }
      // Sorting turns positions into shares: of 1000 pixels, index 500 is the median, 950 the
      // bound for light text and 50 for dark. Leaving out the outer 5 % keeps a few stray pixels
      // from deciding.
      std::sort(ground.begin(), ground.end());
      const double ink = luminance(text.colour);
      const bool lightText = ink > ground[ground.size() / 2];
      // Light text against the brightest 5 % of what lies behind it, dark text the darkest.
      const double behind = lightText ? ground[ground.size() * 95 / 100] : ground[ground.size() * 5 / 100];
      // The lighter side goes on top, so the ratio is at least 1 and reaches 21 for white on
      // black. White on a grey of 128 gives 1.05 / 0.266, about 3.9: enough for a booked caption
      // at 3.0, too little for the 4.5 of other texts.
      const double ratio = (std::max(ink, behind) + 0.05) / (std::min(ink, behind) + 0.05);
      EXPECT_GE(ratio, text.needed) << text.label->objectName().toStdString() << " in "
                                    << text.colour.name().toStdString();
    }
    // A held die is told from a plain one at a glance.
    w.form.SetDiceVisible(true);
    // Both dice show face 1, as dieBody() needs, so the only difference left to measure is held
    // against plain.
    w.form.ShowDieHighlighted(1, 1);
    w.form.ShowDieFace(2, 1);
    const QColor held = dieBody(w.form.die(1)), plain = dieBody(w.form.die(2));
    EXPECT_GE(colourDifference(held, plain), 20.0)
        << "held " << held.name().toStdString() << ", plain " << plain.name().toStdString() << ", set "
        << store.GetINIValue("Color", "c10", file("ZD.ini"));
  }
}

}  // namespace
}  // namespace zd::test
