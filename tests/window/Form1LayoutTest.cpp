/*
 * Checks how the game window is laid out and what it shows: places, texts, colours, fonts,
 * stacking, accessible names and dice pictures. The tests find widgets by object name in a window
 * made afresh for each test, and several compare them with a table of designed values. The later
 * tests first drive the form through its setters and then read the widgets back. Places are
 * written in twips, so the fixture confirms the 96 dpi scale before a test body runs. Tests that
 * paint or look up what lies under a point show the window first.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>

#include "game/Categories.h"
#include "tests/window/WindowDoubles.h"

namespace zd::test {
namespace {

using namespace std::literals;

// Asks the accessibility interface, as a screen reader does, so the answer includes the fallback
// from a name set on the widget to its own text. The widget must exist, because the interface is
// used at once without a check.
std::string accessibleName(QWidget* widget) {
  return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name).toStdString();
}

class Form1Layout : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so a wrong scale shows up as one
  // clear failure per test and not as dozens of wrong rectangles. 1440 twips make one inch.
  void SetUp() override {
    // The layout is in twips; at 96 dpi a pixel is 15 of them.
    ASSERT_EQ(w.form.px(1440), 96);
  }
  // GoogleTest builds a new fixture for each test, so texts and enabled states changed by one test
  // do not reach the next.
  WindowUnderTest w;
};

TEST_F(Form1Layout, ElementsSitAtTheirPlaces) {
  struct Case {
    const char* name;
    QRect twips;  // left, top, width, height
  };
  // Sums such as 1470 + 930 * 5 spell out a repeat: the sixth die lies five steps of 930 twips
  // right of the first, at 6120 twips or 408 pixels. Category rows repeat every 450 twips (30
  // pixels) and high-score rows every 240 (16 pixels).
  const Case cases[] = {
      {"skinpic", {30, 0, 8280, 6315}},
      {"info", {3540, 300, 4605, 495}},
      {"total", {3660, 870, 4485, 315}},
      {"Pic1", {1470, 1590, 705, 705}},
      {"Pic6", {1470 + 930 * 5, 1590, 705, 705}},
      {"Label2", {7230, 1650, 765, 225}},
      {"rollsleft", {7230, 1860, 765, 435}},
      {"Roll", {5520, 2700, 1455, 525}},
      {"deselect", {7140, 2910, 885, 195}},
      {"but01_ones", {120, 2760, 915, 195}},
      {"but06_sixes", {120, 2760 + 450 * 5, 915, 195}},
      {"but07_onepair", {1590, 2760, 1365, 195}},
      {"but13_chance", {1680, 5460, 1245, 195}},
      {"but14_smallstraight", {3510, 2760, 1485, 195}},
      {"but16_fullstraight", {3480, 3660, 1485, 195}},
      {"but20_yatzy", {3510, 4110 + 450 * 3, 1485, 195}},
      {"platta1", {90, 2700, 1005, 345}},
      {"platta13", {1530, 2700 + 450 * 6, 1485, 345}},
      {"platta20", {3450, 2700 + 450 * 6, 1575, 345}},
      {"po1", {1050, 2760, 255, 255}},
      {"po13", {2970, 2760 + 450 * 6, 255, 255}},
      {"po19", {5010, 2760 + 450 * 5, 255, 255}},
      {"po21", {5010, 5460, 255, 255}},
      {"subtotal", {120, 5640, 1005, 495}},
      {"bonustag", {120, 5850, 1695, 255}},
      {"po20", {3420, 5850, 1695, 225}},
      {"top1", {5580, 3360, 1695, 255}},
      {"top9", {5580, 3360 + 240 * 8, 1695, 255}},
      {"top10", {5490, 5520, 1755, 255}},
      {"top1b", {7560, 3360, 375, 195}},
      {"top10b", {7560, 3360 + 240 * 9, 375, 255}},
      {"gtop1", {5580, 3360, 2025, 255}},
      {"gtop2", {5580, 3600, 2055, 255}},
      {"gtop10", {5490, 5520, 2115, 255}},
      {"gtop10b", {7560, 3360 + 240 * 9, 375, 255}},
      {"blipp1", {5550, 5880, 135, 135}},
      {"Label1", {5700, 5850, 525, 225}},
      {"blipp2", {6300, 5880, 135, 135}},
      {"Label3", {6450, 5850, 525, 225}},
      {"globaldate", {6990, 5850, 1245, 225}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget* element = w.find(c.name);
    // Fatal, because the geometry check below dereferences the pointer.
    ASSERT_NE(element, nullptr);
    const QRect& t = c.twips;
    // Integer division would drop a remainder, but each number in the table is a multiple of 15,
    // so the conversion is exact: skinpic's 8280 x 6315 twips become 552 x 421 pixels.
    EXPECT_EQ(element->geometry(), QRect(t.x() / 15, t.y() / 15, t.width() / 15, t.height() / 15));
  }
  // The window is fixed at 8370 x 6967 twips, menu bar included.
  EXPECT_EQ(w.form.minimumSize(), QSize(558, 464));
  // 8370 / 15 is exactly 558, while 6967 / 15 is 464.47 and is cut to 464. Equal minimum and
  // maximum sizes are what keep the window from being resized.
  EXPECT_EQ(w.form.maximumSize(), QSize(558, 464));
  EXPECT_TRUE(w.form.windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(Form1Layout, TheBoardStartsInItsDesignedState) {
  struct Case {
    const char* name;
    const char* text;
    bool shown;
    bool enabled;
  };
  const Case cases[] = {
      {"info", "Welcome - Roll the dices!", true, true},
      {"total", "Total score: 0 p", true, true},
      {"Label2", "Rolls left", true, true},
      {"rollsleft", "3", true, true},
      {"deselect", "Deselect", true, false},
      {"subtotal", "Needed for bonus: 84 p", true, true},
      {"bonustag", "You got Bonus!", false, true},
      {"po20", "You got Yatzy!", false, true},
      {"po1", "", true, true},
      {"po21", "", true, true},
      {"top1", "1. top1", true, true},
      {"top10", "10. top10", true, true},
      {"top1b", "pp", true, true},
      {"top10b", "pp", true, true},
      {"gtop1", "", false, true},
      {"gtop10b", "", false, true},
      {"Label1", "Local", true, true},
      {"Label3", "Global", true, true},
      {"globaldate", "May 21 1999", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* label = w.find<QLabel>(c.name);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), c.text);
    // The window is not shown in this test, so isVisible() would be false for every child.
    // isHidden() tells whether the element itself was hidden, whatever its window does.
    EXPECT_EQ(!label->isHidden(), c.shown);
    EXPECT_EQ(label->isEnabled(), c.enabled);
  }
  // A category's text label starts disabled, while its separate click area is already present. The
  // temporary string behind c_str() lives until the end of its statement, which is long enough for
  // the lookup.
  for (const CategoryInfo& info : allCategories()) {
    SCOPED_TRACE(std::string(info.control));
    auto* label = w.find<QLabel>(std::string(info.control).c_str());
    EXPECT_EQ(label->text().toStdString(), info.caption);
    EXPECT_FALSE(label->isEnabled());
    EXPECT_FALSE(w.find(std::string(info.clickArea).c_str())->isHidden());
  }
  for (const char* die : {"Pic1", "Pic2", "Pic3", "Pic4", "Pic5", "Pic6"}) {
    EXPECT_TRUE(w.find(die)->isHidden()) << die;
  }
  // The marks beside Local and Global start on Local, in step with the table above, where the top
  // rows are shown and the gtop rows hidden.
  EXPECT_FALSE(w.find("blipp1")->isHidden());
  EXPECT_TRUE(w.find("blipp2")->isHidden());
  auto* roll = w.find<QPushButton>("Roll");
  EXPECT_EQ(roll->text(), QStringLiteral("&Roll"));
  EXPECT_TRUE(roll->isEnabled());
  EXPECT_EQ(w.find("deselect")->toolTip(), QStringLiteral("Deselect all selected dices"));
  EXPECT_EQ(w.find("subtotal")->toolTip(),
            QStringLiteral("Points needed of ones, twos, threes, fours, fives and sixes to get "
                           "Bonus (+100 p)"));
  EXPECT_EQ(w.find("globaldate")->toolTip(), QStringLiteral("May 21 1999"));
  EXPECT_EQ(w.form.windowTitle(), QStringLiteral("Zorvane Dice 99"));
}

TEST_F(Form1Layout, TextColoursAndAlignmentsAreAsDesigned) {
  const QColor black(Qt::black), red(Qt::red), darkGrey(64, 64, 64);
  const Qt::Alignment centred = Qt::AlignHCenter, right = Qt::AlignRight, left = Qt::AlignLeft;
  struct Case {
    const char* name;
    QColor colour;  // invalid: none designed
    Qt::Alignment alignment;
  };
  const Case cases[] = {
      {"info", black, centred},        {"total", black, centred},
      {"Label2", darkGrey, centred},   {"rollsleft", black, centred},
      {"deselect", red, centred},      {"but01_ones", black, centred},
      {"but13_chance", black, centred}, {"but20_yatzy", black, centred},
      {"po1", {}, right},              {"po21", {}, right},
      {"subtotal", black, left},       {"bonustag", red, left},
      {"po20", red, centred},          {"top1b", {}, right},
      {"gtop10b", {}, right},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* label = w.find<QLabel>(c.name);
    ASSERT_NE(label, nullptr);
    if (c.colour.isValid()) {
      // Reads the Active group on purpose: some of these labels start disabled, and their drawn
      // colour then comes from the Disabled group instead of the designed one.
      EXPECT_EQ(label->palette().color(QPalette::Active, QPalette::WindowText), c.colour);
    }
    // The mask removes the vertical flags, so a label that is also aligned vertically still
    // compares equal.
    EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, c.alignment);
  }
}

TEST_F(Form1Layout, DisabledLabelsDrawTheirTextGreyed) {
  // Text pixels: those that stand out from the light board; greyed ones have
  // no hue and are lighter than the designed black.
  auto textPixels = [](QWidget* label, bool greyed) {
    const QImage image = label->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // Dark or strongly coloured pixels count as text. Pure red has a lightness of only 127 and
        // full saturation, so it passes either way, and so does black with lightness 0.
        const bool text = c.lightness() < 170 || c.saturation() > 150;
        // Black fails the lightness bound and red the saturation bound, so both count as designed
        // colour; a mid grey of lightness 128 without saturation counts as greyed.
        const bool grey = c.saturation() < 40 && c.lightness() > 80;
        if (text && grey == greyed) ++count;
      }
    }
    return count;
  };
  w.form.show();
  for (const char* name : {"deselect", "but07_onepair"}) {
    SCOPED_TRACE(name);
    QWidget* label = w.find(name);
    label->setEnabled(false);
    // A disabled label must have greyed text and not one pixel in its designed colour. Once
    // enabled, smoothed edges of black letters can themselves come out mid grey, so the last check
    // asks for enough designed pixels and sets no limit on greyed ones.
    EXPECT_GT(textPixels(label, true), 20);
    EXPECT_EQ(textPixels(label, false), 0);
    label->setEnabled(true);
    EXPECT_GT(textPixels(label, false), 20);
  }
}

TEST_F(Form1Layout, FontsAreLiberationSansAsDesigned) {
  struct Case {
    const char* name;
    qreal points;
    bool bold;
  };
  const Case cases[] = {
      {"info", 18, false},      {"total", 12, true},      {"Label2", 8.25, false},
      {"rollsleft", 18, false}, {"Roll", 9.75, true},     {"deselect", 8.25, true},
      {"but01_ones", 8.25, true}, {"but20_yatzy", 8.25, true}, {"po1", 8.25, false},
      {"subtotal", 8.25, false}, {"bonustag", 8.25, true}, {"po20", 8.25, true},
      {"top1", 8.25, false},    {"gtop10b", 8.25, false}, {"Label1", 8.25, false},
      {"globaldate", 8.25, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QFont font = w.find(c.name)->font();
    // QFontInfo reports the font that Qt really picked, whereas QFont::family() repeats the
    // request. The check therefore fails on a machine where the font is missing and another one is
    // substituted.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    // pointSizeF() returns -1 for a font sized in pixels, so the sizes must be set in points. At
    // 96 dpi, 8.25 points are exactly 11 pixels and 9.75 are 13.
    EXPECT_DOUBLE_EQ(font.pointSizeF(), c.points);
    EXPECT_EQ(font.bold(), c.bold);
  }
}

TEST_F(Form1Layout, LongestTextsFitTheirLabels) {
  // The longest texts the game and the tables put into each label.
  w.form.SetTotalText(BoardText("Selected: 36 p  Total score: 1000 p"sv));
  w.form.SetInfoText(BoardText("Three of a kind: 18 p"sv));
  w.form.SetRollsLeftText(60);
  w.form.SetResultText(CategoryId::Tower, BoardText("34"sv));
  w.form.SetSubtotalText(BoardText("Needed for bonus: 84 p"sv));
  // Names of typical letters at their longest: 15 shown locally, 19 globally.
  w.find<QLabel>("top10")->setText(QStringLiteral("10. Maximilian Wolf"));
  // The table rows are filled directly on their labels, without going through the form. The rank
  // and its dot belong to the text that has to fit.
  w.find<QLabel>("gtop10")->setText(QStringLiteral("10. Alexandra Johansson"));
  w.find<QLabel>("top1b")->setText(QStringLiteral("1000"));
  for (QLabel* label : w.form.findChildren<QLabel*>()) {
    // The width check holds for a single line of text. Wrapped labels are left out here, and
    // subtotal is checked by its height after the loop.
    if (label->text().isEmpty() || label->wordWrap()) continue;
    SCOPED_TRACE(label->objectName().toStdString());
    const QFontMetrics metrics(label->font());
    EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width());
    // One pixel too many is accepted: a label 195 twips high has 13 pixels, so a font with ascent
    // and descent of 14 together still passes.
    EXPECT_LE(metrics.ascent() + metrics.descent(), label->height() + 1);
  }
  auto* subtotal = w.find<QLabel>("subtotal");
  // Asks how tall the text set above becomes when broken to the label's 67 pixels of width; it has
  // to stay within 33 pixels.
  EXPECT_LE(subtotal->heightForWidth(subtotal->width()), subtotal->height());
}

TEST_F(Form1Layout, DiceAndRollLieAboveTheLabelsAndLabelsAboveTheirClickAreas) {
  w.form.show();
  QWidget* board = w.form.centralWidget();
  // Qt paints siblings in the order of this list, so a higher index means closer to the viewer.
  // Raising or lowering a widget moves it within the list.
  const QObjectList& order = board->children();
  qsizetype lastLabel = -1;
  for (qsizetype i = 0; i < order.size(); ++i) {
    const QString name = order[i]->objectName();
    // The dice are labels too and have to be left out, or they would be compared with themselves.
    // The prefix is case-sensitive, so skinpic is not taken for a die.
    if (qobject_cast<QLabel*>(order[i]) != nullptr && !name.startsWith(QStringLiteral("Pic")))
      lastLabel = i;
  }
  for (const char* above : {"Pic1", "Pic6", "Roll"}) {
    // indexOf() gives -1 for a widget that is not a direct child of the board, which fails this
    // check as well.
    EXPECT_GT(order.indexOf(w.find(above)), lastLabel) << above;
  }
  for (const CategoryInfo& info : allCategories()) {
    QWidget* label = w.find(std::string(info.control).c_str());
    // childAt() returns the topmost visible child at the point, which is why the window is shown
    // first. If a click area lay over its label, the click area would be returned.
    EXPECT_EQ(board->childAt(label->geometry().center()), label) << info.control;
  }
}

TEST_F(Form1Layout, ElementsTellAssistiveTechnologyWhatTheyShow) {
  for (const char* name : {"info", "total", "rollsleft", "but07_onepair", "top1", "Label1"}) {
    QWidget* element = w.find(name);
    EXPECT_EQ(accessibleName(element), w.find<QLabel>(name)->text().toStdString()) << name;
  }
  w.form.SetResultText(CategoryId::Yatzy, BoardText("24"sv));
  // Yatzy is category 20 but its points stand in po21, because po20 is the label that says "You
  // got Yatzy!".
  EXPECT_EQ(accessibleName(w.find("po21")), "24");
  EXPECT_EQ(accessibleName(w.find("Pic3")), "Die 3");
  w.form.SetDiceVisible(true);
  w.form.ShowDieFace(3, 5);
  EXPECT_EQ(accessibleName(w.find("Pic3")), "Die 3: 5");
  w.form.ShowDieHighlighted(3, 5);
  EXPECT_EQ(accessibleName(w.find("Pic3")), "Die 3: 5, held");
  std::array<DieSlot, 6> dice{};
  for (DieSlot& die : dice) die.selected = true;
  // Slots count from 0 and dice from 1, so index 2 is die 3. It is the one die left unselected,
  // and blanking must take away both its value and its held state.
  dice[2].selected = false;  // die 3 rolls
  w.form.ShowDiceBlank(dice);
  EXPECT_EQ(accessibleName(w.find("Pic3")), "Die 3");
  w.form.ShowDieFace(3, 2);
  w.form.SetDiceVisible(false);
  // A hidden die must not give away its face, yet the face is kept: when the dice are shown again
  // the name goes back to "Die 3: 2" without another ShowDieFace call.
  EXPECT_EQ(accessibleName(w.find("Pic3")), "Die 3");
  w.form.SetDiceVisible(true);
  EXPECT_EQ(accessibleName(w.find("Pic3")), "Die 3: 2");
}

TEST_F(Form1Layout, DicePicturesAreDrawnForTheScreensPixels) {
  w.form.SetDiceVisible(true);
  w.form.ShowDieFace(1, 6);
  auto* die = w.find<QLabel>("Pic1");
  const qreal ratio = die->devicePixelRatioF();
  const QPixmap picture = die->pixmap();
  EXPECT_EQ(picture.devicePixelRatio(), ratio);
  // 45 logical pixels inside the 47-pixel die, in the screen's own pixels.
  EXPECT_EQ(picture.width(), qRound(DicePictures::kSize * ratio));
  // With a screen ratio of 2 the picture is 90 pixels wide but still measures 45 logical pixels. A
  // picture without its ratio set would measure 90 and be too large for the die.
  EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(45, 45));
}

TEST_F(Form1Layout, HeldDiceFollowTheColourSet) {
  w.form.SetDiceVisible(true);
  w.form.ShowDieHighlighted(2, 4);
  w.form.ShowDieFace(5, 4);
  auto* held = w.find<QLabel>("Pic2");
  auto* free = w.find<QLabel>("Pic5");
  // Both pictures are copied before the colour set changes, since the labels give only their
  // current one afterwards. Both dice show a 4, so the held state is what sets them apart.
  const QImage plainBefore = free->pixmap().toImage();
  const QImage goldBefore = held->pixmap().toImage();
  w.form.setDiceColourSet(QStringLiteral("BLUE"));
  // Proves that the picture really changed; the comparison after it would also pass if the die had
  // been blue from the start. The picture's key is the set's name followed by the face, here
  // BLUE4.
  EXPECT_NE(held->pixmap().toImage(), goldBefore);
  EXPECT_EQ(held->pixmap().toImage(), DicePictures::image(QStringLiteral("BLUE4"),
                                                          held->devicePixelRatioF()));
  EXPECT_EQ(free->pixmap().toImage(), plainBefore);
}

}  // namespace
}  // namespace zd::test
