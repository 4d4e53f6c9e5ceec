// Every switch of the Options menu turned by the player: a click in the open
// menu and its key, through the real items and the real commands behind them.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QTest>

#include "appearance/RandomBackground.h"
#include "lifecycle/Startup.h"
#include "settings/SettingsStore.h"
#include "tests/support/LifecycleFakes.h"
#include "tests/window/WindowDoubles.h"
#include "window/QtLifecycle.h"
#include "window/appearance/QtAppearance.h"

namespace zd::test {
namespace {

// Draws 0.0 each time, so a random choice made while a test runs comes out the same in every run.
class NoDraw : public UnitRandom {
 public:
  double draw() override { return 0.0; }
};

class OptionsMenuTest : public ::testing::Test {
 protected:
  // The body runs once the members below are built. The files are written before start(), and the
  // form gets its commands before it too, so they are in place when the window opens.
  OptionsMenuTest() {
    folder.write("ZD.ini", kInstalledSettings);
    folder.write("Current.zdc", kInstalledInformation);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(QString::fromStdString((folder.path() / "small.bmp").string()), "BMP");
    store.SetINIValue("Path", "bgpic", "small.bmp", settingsFile());
    window.form.setCommands(routed);
    EXPECT_TRUE(lifecycle.start(steps));
    window.form.show();
    window.form.activateWindow();
    // Qt fires a shortcut only in an active window, so F3 would do nothing without this wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window.form));
  }
  // The members still exist here, so objects marked with deleteLater() are deleted while the
  // window is alive.
  ~OptionsMenuTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  std::string settingsFile() const { return (folder.path() / "ZD.ini").string(); }
  std::string written(const char* section, const char* key) {
    // A store of its own reads the file afresh, so the answer can't come from values held by
    // `store`.
    SettingsStore onDisk;
    return onDisk.GetINIValue(section, key, settingsFile());
  }
  // A click on the item in the open Options menu.
  void clickInMenu(QAction* item) {
    auto* options = window.find<QMenu>("optionsxxxx");
    // popup() returns at once, where exec() would block until the menu closed. A failed ASSERT
    // leaves only this helper; the caller still goes on to check the item.
    options->popup(window.form.mapToGlobal(QPoint(20, 20)));
    ASSERT_TRUE(QTest::qWaitFor([options] { return options->isVisible(); }));
    QTest::mouseClick(options, Qt::LeftButton, {}, options->actionGeometry(item).center());
    ASSERT_TRUE(QTest::qWaitFor([options] { return !options->isVisible(); }));
  }

  // The order counts: later members are built from earlier ones, `routed` from both `appearance`
  // and `lifecycle`, and are destroyed before them.
  TempProgramFolder folder;
  SettingsStore store;
  WindowUnderTest window;
  QtLifecycle lifecycle{{store, window.form, window.dialogs, window.sound, [] {}, [] {}},
                        ProgramPaths(folder.path()),
                        folder.outside() / "Win.ini"};
  ProcessWorkingFolder workingFolder;
  NoDraw random;
  QtAppearance appearance{{window.form, store, window.dialogs, workingFolder, random,
                           ProgramPaths(folder.path()), {}}};
  WindowCommands routed{window.commands, window.commands, appearance, window.commands, lifecycle};
  std::vector<std::string> journal;
  RecordingSteps steps{journal};
};

TEST_F(OptionsMenuTest, EachSwitchTurnsOnceFromTheMenuAndFromItsKey) {
  struct Switch {
    const char* item;
    const char* section;
    const char* key;
    const char* on;
    const char* off;
    int shortcut;  // 0: none
  };
  // Both texts are listed because splash writes 312 when off, where the others write 0.
  const Switch switches[] = {
      {"options_splash", "Options", "splash", "1", "312", 0},
      {"soundxxx", "Options", "sound", "1", "0", Qt::Key_F3},
      {"warnbeforequitxxx", "Warnings", "quit", "1", "0", 0},
      {"startingnewgamexxx", "Warnings", "new", "1", "0", 0},
      {"warnbeforewebxxx", "Warnings", "web", "1", "0", 0},
      {"zeropointsxxx", "Warnings", "zero", "1", "0", 0},
      {"options_randombg", "Options", "randombg", "1", "0", 0},
  };
  window.form.action(MenuItem::Splash)->setEnabled(true);  // as the end of start-up does
  for (const Switch& s : switches) {
    QAction* item = window.find<QAction>(s.item);
    ASSERT_NE(item, nullptr) << s.item;
    // Compares with the state just before the turn, so no starting state is assumed. An item
    // connected twice would go from off to on and back to off, and fail here.
    const auto use = [&](const char* way, const std::function<void()>& turn) {
      SCOPED_TRACE(std::string(s.item) + " by " + way);
      const bool before = item->isChecked();
      turn();
      EXPECT_EQ(item->isChecked(), !before);
      EXPECT_EQ(written(s.section, s.key), before ? s.off : s.on);
    };
    // Two rounds turn an item without a key there and back. Sound gets four turns (menu, key,
    // menu, key) and ends as it began.
    for (int time = 0; time < 2; ++time) {
      use("the menu", [&] { clickInMenu(item); });
      if (s.shortcut != 0) use("its key", [&] { QTest::keyClick(&window.form, Qt::Key(s.shortcut)); });
    }
  }
  EXPECT_TRUE(window.dialogs.shown.empty());
}

// Its item is never shown, so only a trigger reaches it.
TEST_F(OptionsMenuTest, TheHiddenStretchSwitchTurnsOnce) {
  QAction* stretch = window.form.action(MenuItem::Stretch);
  for (const char* expected : {"1", "0"}) {
    SCOPED_TRACE(expected);
    const bool before = stretch->isChecked();
    stretch->trigger();
    EXPECT_EQ(stretch->isChecked(), !before);
    EXPECT_EQ(written("Options", "stretch"), expected);
  }
  EXPECT_TRUE(window.dialogs.shown.empty());
}

}  // namespace
}  // namespace zd::test
