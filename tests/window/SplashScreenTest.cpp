/*
 * Opens real splash screens in Splash and About mode and checks their look, then the ways each
 * mode ends. In Splash mode the timer or any other close has to emit splashEnded, whereas a click
 * that closes About must not. A closed screen is destroyed by a deferred delete, so the tests call
 * settle() before they look whether it has gone, and hold it in a QPointer where they need that
 * answer. The widgets inside are reached by object name through child().
 */
#include "window/SplashScreen.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace zd::test {
namespace {

ReleaseInfo release() {
  ReleaseInfo info;
  info.releaseDate = "2001-06-15";
  return info;
}

// Finds a descendant by object name and gives null if none has both that name and type T. A timer
// is no widget, so it needs its type spelled out.
template <typename T = QWidget>
T* child(const SplashScreen* screen, const char* name) {
  return screen->findChild<T*>(QLatin1String(name));
}

// The deferred delete of a closed screen.
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(SplashScreenTest, BorderlessWhiteAndCentredWithThePicture) {
  QPointer<SplashScreen> screen = new SplashScreen(SplashScreen::Mode::About, release());
  screen->open();
  // At 15 twips to the pixel, 8235 / 15 = 549 and 4560 / 15 = 304.
  EXPECT_EQ(screen->size(), QSize(549, 304));  // 8235 x 4560 twips
  EXPECT_TRUE(screen->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(screen->windowTitle(), "Zorvane Dice 99");
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  // One pixel of slack covers the rounding when an odd length is centred in an even one.
  EXPECT_LE((screen->frameGeometry().center() - available.center()).manhattanLength(), 1);

  // Our splash picture, not a blank window: the game's name is drawn in colour.
  const QImage shot = screen->grab().toImage();
  int coloured = 0;
  for (int y = 0; y < shot.height(); y += 2) {
    for (int x = 0; x < shot.width(); x += 2) {
      if (shot.pixelColor(x, y) != Qt::white) ++coloured;
    }
  }
  // Every second pixel is sampled both ways. At one device pixel to the logical one that is 275 x
  // 152 = 41800 samples, of which more than 549 * 304 / 40 = 4172 must differ from white, about a
  // tenth.
  EXPECT_GT(coloured, shot.width() * shot.height() / 40);
  screen->close();
  settle();
}

TEST(SplashScreenTest, SplashModeClosesItselfWhenItsTimerFires) {
  QPointer<SplashScreen> screen = new SplashScreen(SplashScreen::Mode::Splash, release());
  QSignalSpy ended(screen.data(), &SplashScreen::splashEnded);
  screen->open();
  auto* timer = child<QTimer>(screen, "Timer1");
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->isActive());
  EXPECT_EQ(timer->interval(), 5000);
  EXPECT_FALSE(child(screen, "closer")->isVisible());
  EXPECT_FALSE(child(screen, "lblVersion")->isVisible());
  EXPECT_FALSE(child(screen, "lblDate")->isVisible());
  // The text is filled in although the label stays hidden in this mode.
  EXPECT_EQ(child<QLabel>(screen, "lblDate")->text(), "2001-06-15");

  // Fires the timer's signal by name instead of waiting five seconds. Timer and test share a
  // thread, so the slots have run when this returns and the count can be read at once.
  QMetaObject::invokeMethod(timer, "timeout");
  EXPECT_EQ(ended.count(), 1);
  settle();
  EXPECT_TRUE(screen.isNull()) << "destroyed when it closes";
}

// The splash shows no line, so its lines are measured only once shown.
TEST(SplashScreenTest, ALineHiddenAtFirstTakesItsPlaceWhenShown) {
  auto* screen = new SplashScreen(SplashScreen::Mode::Splash, release());
  screen->open();
  auto* date = child<QLabel>(screen, "lblDate");
  auto* version = child<QLabel>(screen, "lblVersion");
  date->show();
  version->show();
  EXPECT_EQ(date->pos(), QPoint(84, 202));  // 1260, 3030 twips
  // The screen is 549 wide and the label starts at 84, so equal margins leave 549 - 2 * 84 = 381.
  // Only its height follows the text, while the version label takes both measures from its size
  // hint.
  EXPECT_EQ(date->width(), 381) << "spans to the matching right margin";
  EXPECT_EQ(date->height(), date->sizeHint().height());
  EXPECT_EQ(version->pos(), QPoint(10, 24));
  EXPECT_EQ(version->size(), version->sizeHint());
  screen->close();
  settle();
}

// Closed by the desktop (Alt+F4) before its timer fired: the main window must
// not stay hidden for ever.
TEST(SplashScreenTest, SplashClosedOtherwiseStillEndsTheSplash) {
  auto* screen = new SplashScreen(SplashScreen::Mode::Splash, release());
  QSignalSpy ended(screen, &SplashScreen::splashEnded);
  screen->open();
  screen->close();
  // Read before settle(), so the signal has to come from the closing itself and not from the later
  // delete.
  EXPECT_EQ(ended.count(), 1);
  settle();
}

TEST(SplashScreenTest, AboutModeShowsTheVersionAndClosesOnALeftClick) {
  QPointer<SplashScreen> screen = new SplashScreen(SplashScreen::Mode::About, release());
  QSignalSpy ended(screen.data(), &SplashScreen::splashEnded);
  screen->open();
  EXPECT_FALSE(child<QTimer>(screen, "Timer1")->isActive()) << "never closes by itself";

  auto* version = child<QLabel>(screen, "lblVersion");
  EXPECT_TRUE(version->isVisible());
  EXPECT_EQ(version->text(), "Version 4.10");
  EXPECT_EQ(version->pos(), QPoint(10, 24));  // 150, 360 twips
  EXPECT_EQ(version->font().family(), "Arial");
  EXPECT_DOUBLE_EQ(version->font().pointSizeF(), 8.25);
  EXPECT_EQ(version->palette().color(QPalette::WindowText), QColor(128, 128, 128));
  // The font above is the one asked for, and QFontInfo names the one really used. Arial must
  // resolve to this substitute, or the text would have other widths.
  EXPECT_EQ(QFontInfo(version->font()).family(), "Liberation Sans");

  QWidget* closer = child(screen, "closer");
  EXPECT_TRUE(closer->isVisible());
  // 8205 / 15 = 547 and 4515 / 15 = 301, so the click area ends just short of the screen's right
  // and bottom edges.
  EXPECT_EQ(closer->geometry(), QRect(0, 0, 547, 301));  // 8205 x 4515 twips

  QTest::mouseClick(closer, Qt::RightButton, {}, QPoint(300, 150));
  QTest::mousePress(closer, Qt::LeftButton, {}, QPoint(300, 150));
  // Runs any pending delete, as otherwise a screen wrongly closed by these events would still look
  // alive.
  settle();
  ASSERT_FALSE(screen.isNull()) << "a right click or a bare press does not close it";

  // Completes the press above into a left click.
  QTest::mouseRelease(closer, Qt::LeftButton, {}, QPoint(300, 150));
  settle();
  EXPECT_TRUE(screen.isNull());
  EXPECT_EQ(ended.count(), 0) << "About does not show the main window";
}

// For a player at the keyboard: the keys of a box's default and cancel buttons.
TEST(SplashScreenTest, AboutModeClosesOnEscapeReturnAndSpace) {
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool closes;
  };
  const Case cases[] = {
      {"Escape", Qt::Key_Escape, Qt::NoModifier, true},
      {"Return", Qt::Key_Return, Qt::NoModifier, true},
      {"Enter of the keypad", Qt::Key_Enter, Qt::KeypadModifier, true},
      {"Space", Qt::Key_Space, Qt::NoModifier, true},
      {"a letter", Qt::Key_A, Qt::NoModifier, false},
      {"Alt+Space", Qt::Key_Space, Qt::AltModifier, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QPointer<SplashScreen> screen = new SplashScreen(SplashScreen::Mode::About, release());
    screen->open();
    // Key events go to the focus of the active window, so sending one earlier could lose it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    // Through the window system, to whatever holds the focus.
    QTest::keyClick(screen->windowHandle(), c.key, c.modifiers);
    settle();
    EXPECT_EQ(screen.isNull(), c.closes);
    // Frees the screen that a key left open. After a closing key the QPointer is already null and
    // the delete does nothing.
    delete screen;
  }
}

}  // namespace
}  // namespace zd::test
