// Backgrounds made by the program from pictures of every kind: each passes
// its own check, and the game's loader takes exactly the scheme written.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <cmath>
#include <filesystem>
#include <functional>

#include "appearance/ColourScheme.h"
#include "appearance/clsUnPackage.h"
#include "designerapp/BackgroundDesign.h"
#include "designer/BackgroundDocument.h"
#include "designerapp/BoardPreview.h"
#include "lifecycle/Startup.h"
#include "common/Files.h"
#include "settings/SettingsStore.h"
#include "tests/support/LifecycleFakes.h"
#include "tests/support/RecordingModalBoxes.h"
#include "tests/support/ScratchFolder.h"
#include "window/appearance/QtAppearance.h"

namespace zd::test {
namespace {

namespace fs = std::filesystem;

// Runs the designer program as a separate process and judges it by its exit code, its two output
// streams and the files it leaves, then feeds those files to the game's own reader and loader
// inside the test process. The pictures are drawn in code, saved in a scratch folder and handed
// over by path. Exit code 0 stands for success, 1 for a background whose text fails its check, and
// 2 for arguments or files that are refused. The package test calls the packing function directly
// and reads the result back through clsUnPackage.
struct Ran {
  int exitCode;
  QString out;
  QString err;
};

// Each argument reaches the program as one string without a shell, so paths with spaces such as
// "made 0.zdcs" need no quoting.
Ran designer(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(ZD_RUNTIME_DIR "/zorvane-designer"), arguments);
  EXPECT_TRUE(process.waitForFinished(30000)) << arguments.join(' ').toStdString();
  // A crash becomes -1, which equals none of the codes the tests expect (0, 1 and 2), so it cannot
  // pass for a refusal.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// Calls the colour function once for each pixel, row by row, so a picture is fully described by a
// formula in x and y.
QImage drawn(QSize size, const std::function<QColor(int x, int y)>& colour) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) image.setPixelColor(x, y, colour(x, y));
  return image;
}

// A slowly changing pattern between 0 and 1: the two sine terms each add at most 0.25 to the
// middle value 0.5 or take as much away. The photograph-like picture relies on that range to keep
// its channels within 255.
double smooth(double x, double y) { return 0.5 + 0.25 * std::sin(x * 0.031 + std::cos(y * 0.017) * 3) + 0.25 * std::sin(y * 0.023 - x * 0.011); }

// The format serves both as the encoder name given to QImage::save and, in lower case, as the
// ending of the source file. Drawing is put off until the loop reaches the picture, so the list
// itself holds no images.
struct TestPicture {
  const char* name;
  const char* format;
  std::function<QImage()> draw;
};

std::vector<TestPicture> testPictures() {
  const QSize page(800, 600);
  // The fixed seed gives the same noise in each run, so a picture that fails can be drawn again
  // exactly. The mask keeps 24 random bits for the colour, and the top byte stays at full opacity.
  const auto noise = [](quint32 seed, QSize size) {
    QRandomGenerator random(seed);
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, 0xFF000000u | (random.generate() & 0xFFFFFFu));
    return image;
  };
  const auto grey = [](int v) { return QColor(v, v, v); };
  // The formulas stay inside the range QColor accepts. In the light gradient, for example, the
  // last column gives 160 + 799 * 95 / 800 = 254, and the rainbow's last hue is 799 * 359 / 800 =
  // 358, below the limit of 359.
  return {
      {"white page", "PNG", [=] { return drawn(page, [](int, int) { return QColor(Qt::white); }); }},
      {"black page", "BMP", [=] { return drawn(page, [](int, int) { return QColor(Qt::black); }); }},
      {"mid grey", "PNG", [=] { return drawn(page, [=](int, int) { return grey(118); }); }},
      {"yellow page", "JPG", [=] { return drawn(page, [](int, int) { return QColor(255, 240, 60); }); }},
      {"light gradient", "PNG", [=] { return drawn(page, [=](int x, int) { return grey(160 + x * 95 / 800); }); }},
      {"dark gradient", "JPG", [=] { return drawn(page, [](int, int y) { return QColor(0, y * 60 / 600, 20 + y * 40 / 600); }); }},
      {"rainbow", "PNG", [=] { return drawn(page, [](int x, int y) { return QColor::fromHsv(x * 359 / 800, 255, 120 + y * 135 / 600); }); }},
      {"noise", "PNG", [=] { return noise(7, page); }},
      {"noise as a JPEG", "JPG", [=] { return noise(11, page); }},
      {"photograph-like", "JPG", [=] {
         QImage base = noise(5, page);
         for (int y = 0; y < page.height(); ++y)
           for (int x = 0; x < page.width(); ++x) {
             const QColor n = base.pixelColor(x, y);
             const double s = smooth(x, y);
             // Noise divided by 8 adds at most 31, so the largest channel is 200 + 31 = 231 and
             // nothing needs clamping. Blue falls while red and green rise, which varies the hue
             // as well as the brightness.
             base.setPixelColor(x, y, QColor(int(s * 200 + n.red() / 8), int(s * 150 + n.green() / 8), int((1 - s) * 180 + n.blue() / 8)));
           }
         return base;
       }},
      {"pixel checkerboard", "PNG", [=] { return drawn(page, [](int x, int y) { return (x + y) % 2 ? QColor(Qt::white) : QColor(Qt::black); }); }},
      {"fine stripes", "BMP", [=] { return drawn(page, [](int, int y) { return y % 4 < 2 ? QColor(250, 250, 250) : QColor(10, 10, 10); }); }},
      {"vertical stripes", "PNG", [=] { return drawn(page, [](int x, int) { return x % 6 < 3 ? QColor(255, 0, 0) : QColor(0, 0, 255); }); }},
      {"large checkers", "PNG", [=] { return drawn(page, [](int x, int y) { return (x / 40 + y / 40) % 2 ? QColor(240, 240, 240) : QColor(20, 20, 20); }); }},
      {"rings", "PNG", [=] { return drawn(page, [](int x, int y) { return QColor::fromHsv(0, 0, std::hypot(x - 400, y - 300) / 3 > 0 && int(std::hypot(x - 400, y - 300)) % 12 < 6 ? 255 : 0); }); }},
      {"salt and pepper on white", "PNG", [=] {
         QImage image = drawn(page, [](int, int) { return QColor(Qt::white); });
         QRandomGenerator random(3);
         // Draws may hit the same pixel twice, so at most 40000 of the 480000 pixels, one in
         // twelve, turn black.
         for (int k = 0; k < 40000; ++k) image.setPixelColor(random.bounded(800), random.bounded(600), QColor(Qt::black));
         return image;
       }},
      {"half and half", "PNG", [=] { return drawn(page, [](int x, int) { return x < 400 ? QColor(Qt::white) : QColor(Qt::black); }); }},
      {"tiny", "PNG", [] { return drawn(QSize(10, 8), [](int x, int y) { return QColor::fromHsv((x * 30 + y * 40) % 360, 200, 230); }); }},
      {"very wide", "PNG", [] { return drawn(QSize(3000, 200), [](int x, int) { return QColor::fromHsv(x % 360, 255, 255); }); }},
      {"very tall", "BMP", [] { return drawn(QSize(200, 3000), [](int, int y) { return y % 200 < 100 ? QColor(Qt::white) : QColor(200, 0, 0); }); }},
      {"saturated blue", "PNG", [=] { return drawn(page, [](int, int) { return QColor(0, 0, 255); }); }},
      {"transparent", "PNG", [=] {
         QImage image(page, QImage::Format_ARGB32);
         // A new QImage holds undefined memory, so it must be filled before painting. Outside the
         // ellipse the picture stays fully transparent, inside it is half transparent, and PNG
         // keeps both.
         image.fill(Qt::transparent);
         QPainter painter(&image);
         painter.setBrush(QColor(255, 255, 255, 128));
         painter.drawEllipse(QRect(100, 100, 600, 400));
         return image;
       }},
  };
}

// Pictures of every kind, made into backgrounds and loaded by the game.
TEST(MadeBackgrounds, EveryPictureGivesABackgroundThatPassesItsCheckAndLoadsAsWritten) {
  ScratchFolder folder;
  TempProgramFolder game;
  SettingsStore store;
  RecordingModalBoxes boxes;
  ProcessWorkingFolder workingFolder;
  // Every draw is 0, so nothing the loader might pick by chance can differ from one run to the
  // next.
  struct NoDraw : UnitRandom {
    double draw() override { return 0; }
  } random;
  // Supplies both the form that the loader colours and the picture size that the written bitmaps
  // must have.
  BoardPreview board;
  // The loader works on the same form, store and message boxes that the test inspects after each
  // load, and its program folder is the temporary one, so ZD.ini is read from there.
  QtAppearance appearance{{board.form(), store, boxes, workingFolder, random, ProgramPaths(game.path()), {}}};
  const std::vector<TestPicture> pictures = testPictures();
  // Keeps the test from passing on a list that has shrunk to a few pictures, or to none, where the
  // loop below would check nothing.
  ASSERT_GE(pictures.size(), 20u);
  int n = 0;
  for (const TestPicture& picture : pictures) {
    SCOPED_TRACE(picture.name);
    const QString source = QString::fromStdString(folder.file("source" + std::to_string(n) + "." + QByteArray(picture.format).toLower().toStdString()));
    ASSERT_TRUE(picture.draw().save(source, picture.format));
    // The counter goes up here, after the source name has used it. The first picture is source0
    // and "made 0", but n is already 1 in the lines that follow.
    const std::string made = folder.file("made " + std::to_string(n++) + ".zdcs");
    // Every third picture asks for another dice set, starting with the third, where n has become
    // 3. The rest leave the option out and so exercise the default, which the check on value 10
    // expects to be GOLD. The name is given in lower case and must be written as STEEL.
    const QStringList dice = n % 3 == 0 ? QStringList{QStringLiteral("--dice"), QStringLiteral("steel")} : QStringList{};
    const Ran make = designer(QStringList{QStringLiteral("--make"), source, QStringLiteral("--out"), QString::fromStdString(made)} << dice);
    ASSERT_EQ(make.exitCode, 0) << make.err.toStdString();
    const Ran check = designer({QStringLiteral("--check"), QString::fromStdString(made)});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    // The report has sixteen lines whatever the picture, so a check that stops early or leaves out
    // an entry is noticed even when it exits with 0.
    EXPECT_EQ(check.out.count('\n'), 16);

    const std::optional<FileSnapshot> bytes = readFile(made);
    ASSERT_TRUE(bytes.has_value());
    const auto written = readBackgroundFile(bytes->bytes);
    // The reader returns either a background or something else in a variant. std::get below would
    // throw on the other alternative, so the test stops here instead.
    ASSERT_TRUE(std::holds_alternative<BackgroundFile>(written));
    const BackgroundFile& file = std::get<BackgroundFile>(written);
    EXPECT_EQ(file.scheme.value(10), n % 3 == 0 ? "STEEL" : "GOLD");
    // The picture is a plain 24-bit bitmap of the picture area's size.
    const std::optional<FileSnapshot> pictureBytes = readFile(folder.file(file.picture));
    ASSERT_TRUE(pictureBytes.has_value());
    const std::string& bmp = pictureBytes->bytes;
    // A bitmap starts with a 14-byte file header and a 40-byte information header, 54 bytes in
    // all. More than that must be present before byte 28 is read.
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp.substr(0, 2), "BM");
    // The cast matters where char is signed. The field takes two bytes with the low one first, and
    // 24 fits in the low one.
    EXPECT_EQ(static_cast<unsigned char>(bmp[28]), 24u);  // bits a pixel
    // The sources range from 10 x 8 to 3000 x 200 and 200 x 3000, yet each result must have the
    // size of the board's picture area.
    EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(bmp)).size(), board.pictureSize());

    // Drops what earlier rounds may have shown, so the empty list below speaks for this load
    // alone.
    boxes.shown.clear();
    appearance.loadBackgroundFile(made);
    EXPECT_TRUE(boxes.messages().empty());
    // Reads the colours back from the ini file through the store instead of asking the loader, so
    // a value lost or changed on its way to the file would show up here.
    const ColourScheme loaded = ColourScheme::read(store, "Color", (game.path() / "ZD.ini").string());
    EXPECT_EQ(loaded, file.scheme);
    EXPECT_EQ(iniValueIn(game.path() / "ZD.ini", "Path", "bgpic"), folder.file(file.picture));
    const QColor categories = board.form().categoryLabel(CategoryId::Ones)->palette().color(QPalette::Active, QPalette::WindowText);
    // The scheme stores a colour as one decimal number with red in the lowest byte: pure red is
    // 255, and white is 255 + 256 * 255 + 65536 * 255 = 16777215. The label's palette colour is
    // packed the same way before the comparison.
    EXPECT_EQ(QString::number(categories.red() + 256 * categories.green() + 65536 * categories.blue()).toStdString(), file.scheme.value(1));
  }
}

TEST(MadeBackgrounds, TheShippedBackgroundsPassTheirCheck) {
  for (const char* shipped : {"Zorvanes and swirls II.zdcs", "backgrounds/Dark wood.zdcs", "backgrounds/Green felt.zdcs",
                              "backgrounds/Night sky.zdcs"}) {
    SCOPED_TRACE(shipped);
    const Ran check = designer({QStringLiteral("--check"), QStringLiteral(ZD_SOURCE_DIR "/data/") + QLatin1String(shipped)});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
    // An exit code of 0 with an empty or different report would not do: the text must begin with
    // the entry for the category names.
    EXPECT_TRUE(check.out.startsWith(QStringLiteral("Category names"))) << check.out.toStdString();
  }
}

// A file named after the options is opened in the window, as a desktop's
// "open with" starts it; a second one, or one beside --check, is refused.
TEST(MadeBackgrounds, OneFileToOpenMayFollowTheOptions) {
  ScratchFolder folder;
  const QString shipped = QStringLiteral(ZD_SOURCE_DIR "/data/backgrounds/Dark wood.zdcs");
  // Two files are refused both on their own and after --check, which takes one file itself, so
  // that the second one is left over.
  for (const QStringList& refused : {QStringList{shipped, shipped}, QStringList{"--check", shipped, shipped}}) {
    SCOPED_TRACE(refused.join(' ').toStdString());
    const Ran run = designer(refused);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_FALSE(run.err.isEmpty());
  }
  // This process is meant to keep running, so the helper above, which waits for the exit, does not
  // fit.
  QProcess window;
  QProcessEnvironment offscreen = QProcessEnvironment::systemEnvironment();
  // Qt's offscreen platform lets the window open on a machine without a display. The setting goes
  // into a copy of the environment and leaves the test's own untouched.
  offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  window.setProcessEnvironment(offscreen);
  window.start(QStringLiteral(ZD_RUNTIME_DIR "/zorvane-designer"),
               {QStringLiteral("--home"), QString::fromStdString(folder.path().string()), shipped});
  // This must stop the test: waitForFinished also returns false for a process that did not start,
  // and the next line would then take a failed start for an open window.
  ASSERT_TRUE(window.waitForStarted());
  // A false result means that the program is still running after 1.5 seconds, so it has accepted
  // the file and has not exited with an error.
  EXPECT_FALSE(window.waitForFinished(1500)) << window.readAllStandardError().toStdString();
  window.kill();
  // kill does not wait for the end. The process has to be gone before its QProcess object is
  // destroyed, and before the scratch folder it was given as --home is removed.
  window.waitForFinished();
}

TEST(MadeBackgrounds, ACheckTellsAFailingTextFromAnUnreadableFile) {
  ScratchFolder folder;
  QImage white(552, 421, QImage::Format_RGB32);
  white.fill(Qt::white);
  ASSERT_TRUE(white.save(QString::fromStdString(folder.file("white.bmp")), "BMP"));
  std::string text = "[Colset]\r\npicture=white.bmp\r\n";
  // Writes c1 to c14. The tenth entry names the dice set and the others are colours, here white
  // (16777215) on a white picture, so the contrast is 1 : 1 and the check has to fail.
  for (int n = 1; n <= 14; ++n) text += "c" + std::to_string(n) + "=" + (n == 10 ? "GOLD" : "16777215") + "\r\n";
  ASSERT_TRUE(replaceFile(folder.file("white.zdcs"), text));
  const Ran failing = designer({QStringLiteral("--check"), QString::fromStdString(folder.file("white.zdcs"))});
  // The file was read and judged, so the code is 1 and the report goes to standard output. The
  // missing file below gives 2 and a reason on standard error.
  EXPECT_EQ(failing.exitCode, 1);
  EXPECT_TRUE(failing.out.contains(QStringLiteral("Category names")) && failing.out.contains(QStringLiteral("FAIL")));

  const Ran missing = designer({QStringLiteral("--check"), QString::fromStdString(folder.file("gone.zdcs"))});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_TRUE(missing.err.contains(QStringLiteral("no such file"))) << missing.err.toStdString();
}

// --out takes the background's name with or without its .zdcs ending.
TEST(MadeBackgrounds, OutNamesTheBackgroundWithOrWithoutItsEnding) {
  ScratchFolder folder;
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  const QString source = QString::fromStdString(folder.file("green.bmp"));
  ASSERT_TRUE(picture.save(source, "BMP"));
  for (const char* name : {"p-bg", "p-bg.zdcs"}) {
    SCOPED_TRACE(name);
    // The first round finds nothing to remove, which fs::remove accepts without throwing. In the
    // second round it takes away the first round's file, so the file found below is a new one.
    fs::remove(folder.path() / "p-bg.zdcs");
    const Ran run = designer({QStringLiteral("--make"), source, QStringLiteral("--out"), QString::fromStdString(folder.file(name))});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(fs::exists(folder.path() / "p-bg.zdcs"));
    EXPECT_TRUE(fs::exists(folder.path() / "p-bg.bmp"));
    // Guards against adding the ending to a name that already has it.
    EXPECT_FALSE(fs::exists(folder.path() / "p-bg.zdcs.zdcs"));
  }
}

// A file that cannot be used is named with its reason, and nothing is written.
TEST(MadeBackgrounds, AHostileFileOrPictureGivesAReasonAndNoWrite) {
  ScratchFolder folder;
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  ASSERT_TRUE(picture.save(QString::fromStdString(folder.file("good.bmp")), "BMP"));
  // Starts with the marker bytes of a JPEG, so the content looks like one although no image data
  // follows. The length of 15 takes in the literal's ending zero.
  ASSERT_TRUE(replaceFile(folder.file("cut.jpg"), std::string("\xff\xd8\xff\xe0 cut short", 15)));
  ASSERT_TRUE(replaceFile(folder.file("text.png"), "no picture at all"));
  // These 42 bytes carry a bitmap's signature but end before its 54 bytes of headers would.
  ASSERT_TRUE(replaceFile(folder.file("huge.bmp"), std::string("BM") + std::string(40, '\0')));
  // A folder with a picture's ending: the name alone would pass for an image.
  fs::create_directory(folder.path() / "folder.png");
  // Pictures cut short: Qt decodes what there is of them without an error.
  const QImage varied = drawn({200, 150}, [](int x, int y) { return QColor(x, y, (x * y) % 256); });
  for (const char* format : {"BMP", "JPG"}) {
    QByteArray whole;
    QBuffer buffer(&whole);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(varied.save(&buffer, format));
    // The encoded picture is built in memory and then halved, so its headers are whole and the
    // data breaks off. The format name is the ending as it stands, which is why the cases ask for
    // short.BMP and short.JPG in capitals.
    ASSERT_TRUE(replaceFile(folder.file(std::string("short.") + format), whole.left(whole.size() / 2).toStdString()));
  }
  std::string scheme;
  // A valid set of entries without the header and the picture line, shared by the files below so
  // that each has one defect of its own.
  for (int n = 1; n <= 14; ++n) scheme += "c" + std::to_string(n) + "=" + (n == 10 ? "GOLD" : "255") + "\r\n";
  // The explicit length is needed because the text holds a zero byte after good.bmp; built from
  // the plain literal, the string would end there.
  ASSERT_TRUE(replaceFile(folder.file("nul.zdcs"), std::string("[Colset]\r\npicture=good.bmp\0\r\n", 30) + scheme));
  // The replacement works on a copy, so the shared entries stay valid for the files written after
  // this one.
  ASSERT_TRUE(replaceFile(folder.file("badset.zdcs"), "[Colset]\r\npicture=good.bmp\r\n" + std::string(scheme).replace(scheme.find("GOLD"), 4, "PURPLE")));
  ASSERT_TRUE(replaceFile(folder.file("nopicture.zdcs"), "[Colset]\r\npicture=cut.jpg\r\n" + scheme));
  ASSERT_TRUE(replaceFile(folder.file("short.zdcs"), "[Colset]\r\npicture=short.BMP\r\n" + scheme));
  // Searching for "c3=255" cannot hit the thirteenth entry, since "c13=255" has a 1 after its c.
  ASSERT_TRUE(replaceFile(folder.file("colour.zdcs"), "[Colset]\r\npicture=good.bmp\r\n" + std::string(scheme).replace(scheme.find("c3=255"), 6, "c3=blue")));

  struct Case {
    const char* name;
    QStringList arguments;
    const char* reason;
  };
  const auto at = [&](const char* name) { return QString::fromStdString(folder.file(name)); };
  // All but one of the --make cases share this target, so a stray write by one of them is seen by
  // the checks at the end of the loop.
  const QString out = at("out.zdcs");
  for (const Case& c : {Case{"a cut JPEG", {"--make", at("cut.jpg"), "--out", out}, "no picture"},
                        Case{"text named .png", {"--make", at("text.png"), "--out", out}, "no picture"},
                        Case{"a bitmap header only", {"--make", at("huge.bmp"), "--out", out}, "no picture"},
                        Case{"a bitmap cut short", {"--make", at("short.BMP"), "--out", out}, "cut short"},
                        Case{"a JPEG cut short", {"--make", at("short.JPG"), "--out", out}, "cut short"},
                        Case{"a background whose picture is cut short", {"--check", at("short.zdcs")}, "cut short"},
                        Case{"a folder", {"--make", at("folder.png"), "--out", out}, "folder"},
                        Case{"an unknown dice set", {"--make", at("good.bmp"), "--out", out, "--dice", "PURPLE"}, "PURPLE"},
                        Case{"no .zdcs name", {"--make", at("good.bmp"), "--out", at("out.txt")}, ".zdcs"},
                        Case{"a NUL byte", {"--check", at("nul.zdcs")}, "control bytes"},
                        Case{"a set without pictures", {"--check", at("badset.zdcs")}, "PURPLE"},
                        Case{"a picture that does not read", {"--check", at("nopicture.zdcs")}, "cut.jpg"},
                        Case{"a colour that is a word", {"--check", at("colour.zdcs")}, "c3"}}) {
    SCOPED_TRACE(c.name);
    const Ran run = designer(c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    // The reason has to name the cause, such as the faulty entry or file, and not merely report a
    // failure. Case is ignored, so the wording may begin with a capital.
    EXPECT_TRUE(run.err.contains(QLatin1String(c.reason), Qt::CaseInsensitive)) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_FALSE(fs::exists(folder.path() / "out.zdcs"));
    EXPECT_FALSE(fs::exists(folder.path() / "out.bmp"));
  }
}

}  // namespace
}  // namespace zd::test

namespace zd::test {
namespace {

TEST(PackedBackgrounds, ThePackageHoldsEachBackgroundWithItsPictureByteForByte) {
  ScratchFolder folder;
  BoardPreview board;
  const QStringList backgrounds = {QStringLiteral(ZD_SOURCE_DIR "/data/backgrounds/Night sky.zdcs"),
                                   QStringLiteral(ZD_SOURCE_DIR "/data/Zorvanes and swirls II.zdcs")};
  const QString package = QString::fromStdString(folder.file("mine.lbfp"));
  // packBackgrounds returns the problem as text, and an empty string means success.
  ASSERT_EQ(packBackgrounds(backgrounds, board.pictureSize(), package), QString());

  clsUnPackage reader({});
  // The reader is told its package first, then Initialise reads it, and after that the entries can
  // be listed and extracted.
  reader.Package(package.toStdString());
  ASSERT_TRUE(reader.Initialise());
  std::vector<std::string> names;
  for (const PackageEntry& entry : reader.entries()) names.push_back(entry.name);
  // Each scheme is followed by its picture, in the order the backgrounds were given. The names
  // have no folder part, although one background comes from a subfolder, and the JPEG keeps its
  // format.
  EXPECT_EQ(names, (std::vector<std::string>{"Night sky.zdcs", "Night sky.jpg", "Zorvanes and swirls II.zdcs",
                                             "Zorvanes and swirls II.bmp"}));
  fs::create_directory(folder.path() / "out");
  reader.Destination((folder.path() / "out").string());
  for (const char* shipped : {"backgrounds/Night sky.jpg", "Zorvanes and swirls II.zdcs"}) {
    SCOPED_TRACE(shipped);
    const fs::path original = fs::path(ZD_SOURCE_DIR "/data") / shipped;
    // Extraction goes by the bare file name, so the folder part of the shipped path is cut off
    // first.
    ASSERT_TRUE(reader.ExtractFile(original.filename().string()));
    EXPECT_EQ(readFile((folder.path() / "out" / original.filename()).string())->bytes, readFile(original.string())->bytes);
  }

  // A background that cannot be used packs nothing, not even the others.
  ASSERT_TRUE(replaceFile(folder.file("bad.zdcs"), "[Colset]\r\npicture=none.bmp\r\n"));
  const QString other = QString::fromStdString(folder.file("other.lbfp"));
  // The sound background comes first on purpose: by the time the second one fails, the first could
  // already have been written to the package.
  const QString problem = packBackgrounds({backgrounds[0], QString::fromStdString(folder.file("bad.zdcs"))}, board.pictureSize(), other);
  EXPECT_TRUE(problem.contains(QStringLiteral("bad.zdcs"))) << problem.toStdString();
  EXPECT_FALSE(fs::exists(other.toStdString()));
}

}  // namespace
}  // namespace zd::test
