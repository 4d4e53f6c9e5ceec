/*
 * Runs QtLifecycle through a window: start-up with and without the splash screen, a start-up that
 * fails, the menu commands, and closing. A test writes its settings first, calls start(), then
 * triggers menu items or closes the window, and reads the result from the items' marks, the
 * settings files, the recorded dialogs and the two counters. Those counters, shown and quits, are
 * raised by the callbacks handed to lifecycle, so no real program window or exit is needed. A
 * separate table test covers the country name taken from a locale.
 */
#include "window/QtLifecycle.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QTimer>
#include <csignal>

#include "settings/SettingsStore.h"
#include "tests/support/LifecycleFakes.h"
#include "tests/window/WindowDoubles.h"

namespace zd::test {
namespace {

class QtLifecycleTest : public ::testing::Test {
 protected:
  // Runs after all members are built, so lifecycle is constructed before these files are written
  // and meets them only in start(). The commands are connected here because routed is built after
  // both window and lifecycle.
  QtLifecycleTest() {
    folder.write("ZD.ini", kInstalledSettings);
    folder.write("Current.zdc", kInstalledInformation);
    window.form.setCommands(routed);
  }
  // Objects given to deleteLater() wait for an event loop that a test may never run. They are
  // deleted here, while the members they may refer to still exist.
  ~QtLifecycleTest() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // The path comes from the state of lifecycle, so the tests read and write the same file as the
  // code under test.
  void set(const char* section, const char* key, const std::string& value) {
    store.SetINIValue(section, key, value, lifecycle.state().paths.settingsFile);
  }
  std::string get(const char* section, const char* key) {
    return store.GetINIValue(section, key, lifecycle.state().paths.settingsFile);
  }
  QAction* item(const char* name) { return window.find<QAction>(name); }
  bool checked(const char* name) { return item(name)->isChecked(); }

  TempProgramFolder folder;
  SettingsStore store;
  WindowUnderTest window;
  int shown = 0;
  int quits = 0;
  // Must stay below the store, window and counters it uses, and above routed, which passes it on.
  QtLifecycle lifecycle{{store, window.form, window.dialogs, window.sound, [this] { ++shown; },
                         [this] { ++quits; }},
                        ProgramPaths(folder.path()),
                        folder.outside() / "Win.ini"};
  // Only the last place goes to the object under test; the other four command groups end in the
  // window's double.
  WindowCommands routed{window.commands, window.commands, window.commands, window.commands,
                        lifecycle};
  std::vector<std::string> journal;
  RecordingSteps steps{journal};
};

TEST_F(QtLifecycleTest, StartupSetsUpTheWindowAndShowsIt) {
  set("Options", "sound", "2");
  set("Warnings", "quit", "1");
  set("Options", "randombg", "1");
  // Disabled beforehand so that the check further down shows start-up enabling it.
  item("options_splash")->setEnabled(false);
  ASSERT_TRUE(lifecycle.start(steps));

  EXPECT_EQ(shown, 1);
  EXPECT_EQ(lifecycle.splashScreen(), nullptr);
  EXPECT_EQ(window.form.windowTitle(), "Zorvane Dice 99");
  // At 15 twips to the pixel, 8370 gives 558 exactly, and 6967 gives 464.47, of which the whole
  // pixels count.
  EXPECT_EQ(window.form.size(), QSize(558, 464));  // 8370 x 6967 twips
  EXPECT_EQ(window.find("skinpic")->pos(), QPoint(0, 0));
  EXPECT_FALSE(window.form.menuBar()->actions().contains(window.form.highScorePopup()->menuAction()));
  for (const char* name : {"options_splash", "joinmlistxx", "sendscorexxx", "popuplocal_sendhighscorexxx"}) {
    EXPECT_TRUE(item(name)->isEnabled()) << name;
  }
  struct Check {
    const char* item;
    bool checked;
  };
  for (const Check& c : {Check{"options_splash", false}, Check{"soundxxx", false},
                         Check{"warnbeforequitxxx", true}, Check{"startingnewgamexxx", true},
                         Check{"warnbeforewebxxx", true}, Check{"zeropointsxxx", true},
                         Check{"options_randombg", true}}) {
    EXPECT_EQ(checked(c.item), c.checked) << c.item;
  }
  EXPECT_EQ(window.sound.switchValue(), 0) << "sound held as 2 is off";
  EXPECT_EQ(get("Log", "counter"), "42");
}

TEST_F(QtLifecycleTest, SplashAtStartupShowsTheMainWindowWhenItsTimerFires) {
  set("Options", "splash", "1");
  // Shown first, so that finding it hidden after start() proves that the splash path hid it.
  window.form.show();
  ASSERT_TRUE(lifecycle.start(steps));
  EXPECT_EQ(shown, 0);
  EXPECT_FALSE(window.form.isVisible());
  EXPECT_TRUE(checked("options_splash"));
  SplashScreen* splash = lifecycle.splashScreen();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->isVisible());
  EXPECT_FALSE(splash->findChild<QWidget*>("closer")->isVisible());

  // Emits the timer's signal by hand, so the test need not wait for its interval.
  QMetaObject::invokeMethod(splash->findChild<QTimer*>("Timer1"), "timeout");
  EXPECT_EQ(shown, 1);
  // The splash screen is removed by deferred deletion. Without this call it would still exist at
  // the next check, as no event loop runs here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(lifecycle.splashScreen(), nullptr);
}

TEST_F(QtLifecycleTest, FailedStartupShowsTheErrorAndTheWindowAsFarAsItGot) {
  set("Warnings", "new", "x");
  // The "x" cannot be read as a number, so start() returns false with error 13, but it must still
  // show the window once. Marks set before the failing setting stay, and later ones are not
  // reached.
  EXPECT_FALSE(lifecycle.start(steps));
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(window.dialogs.shown.size(), 1u);
  EXPECT_EQ(window.dialogs.shown[0].kind, Box::Kind::Message);
  EXPECT_EQ(window.dialogs.shown[0].text, "Error number 13\nType mismatch");
  EXPECT_EQ(window.dialogs.shown[0].title, "Error");
  EXPECT_TRUE(checked("zeropointsxxx"));
  EXPECT_FALSE(checked("soundxxx")) << "not read: start-up stopped before it";
}

// The items are checkable, so Qt flips the mark before the command runs; the
// mark shown must still be the one the switch decided.
TEST_F(QtLifecycleTest, MenuItemsShowTheSwitchesDecision) {
  set("Options", "sound", "2");
  set("Warnings", "web", "2");
  ASSERT_TRUE(lifecycle.start(steps));
  struct Use {
    const char* item;
    const char* section;
    const char* key;
    bool checked;
    const char* written;
    int soundSwitch;
  };
  // The rows run in order on one window, and each starts from the state the row before left. In
  // the first, sound held as 2 counts as off, so Qt flips the mark to on and the command must put
  // it back to off while writing 0. The last three rows expect the sound switch to stay 1, which
  // shows that other items leave it alone.
  for (const Use& u : {Use{"soundxxx", "Options", "sound", false, "0", 0},
                       Use{"soundxxx", "Options", "sound", true, "1", 1},
                       Use{"warnbeforewebxxx", "Warnings", "web", true, "1", 1},
                       Use{"options_splash", "Options", "splash", true, "1", 1},
                       Use{"options_splash", "Options", "splash", false, "312", 1}}) {
    SCOPED_TRACE(std::string(u.item) + " -> " + u.written);
    item(u.item)->trigger();
    EXPECT_EQ(checked(u.item), u.checked);
    EXPECT_EQ(get(u.section, u.key), u.written);
    EXPECT_EQ(window.sound.switchValue(), u.soundSwitch);
  }
}

TEST_F(QtLifecycleTest, ClosingTheWindowRunsTheLeaveProcedure) {
  struct Case {
    const char* name;
    const char* quitWarning;
    std::deque<bool> answers;
    bool closed;
    const char* del;  // Resources / del afterwards
  };
  // The question decides only whether the window closes. The file is deleted and del set to 0 only
  // in the row where the warning is off; after a Yes both remain.
  for (const Case& c : {Case{"warning on, No", "1", {false}, false, "1"},
                        Case{"warning on, Yes", "1", {true}, true, "1"},
                        Case{"warning off", "0", {}, true, "0"}}) {
    SCOPED_TRACE(c.name);
    // The file and its entries are put back in each round, so every row begins alike whatever the
    // one before removed.
    folder.write("a.jpg", "jpg");
    store.SetINIValue("Resources", "del1", "a.jpg", lifecycle.state().paths.informationFile);
    store.SetINIValue("Resources", "del", "1", lifecycle.state().paths.informationFile);
    set("Warnings", "quit", c.quitWarning);
    ASSERT_TRUE(lifecycle.start(steps));
    window.form.show();
    // Cleared after start() and show(), so that entry 0 and the count below concern the closing
    // alone.
    window.dialogs.shown.clear();
    window.dialogs.yesNoAnswers = c.answers;
    quits = 0;

    // close() returns false when the window refused the close event, which is how a No shows
    // itself to the caller.
    EXPECT_EQ(window.form.close(), c.closed);

    EXPECT_EQ(window.form.isVisible(), !c.closed);
    EXPECT_EQ(quits, c.closed ? 1 : 0);
    // One box for each scripted answer: with the warning off there must be none.
    EXPECT_EQ(window.dialogs.shown.size(), c.answers.size());
    if (!c.answers.empty()) {
      EXPECT_EQ(window.dialogs.shown[0].text, "Exit the game. Are you sure?");
      EXPECT_EQ(window.dialogs.shown[0].title, "Warning");
    }
    EXPECT_EQ(store.GetINIValue("Resources", "del", lifecycle.state().paths.informationFile), c.del);
    // Wrapped in std::string to compare the text; two char pointers would compare addresses.
    EXPECT_EQ(folder.has("a.jpg"), std::string(c.del) == "1");
  }
}

TEST_F(QtLifecycleTest, AboutAndCountryCommands) {
  set("Reg", "country", "Sweden");
  ASSERT_TRUE(lifecycle.start(steps));

  item("aboutyatzyzzz")->trigger();
  SplashScreen* about = lifecycle.splashScreen();
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->findChild<QWidget*>("lblVersion")->isVisible());
  EXPECT_FALSE(lifecycle.state().splashMode);

  // The answers are used in turn. The empty one, which is also what a cancelled box gives, must
  // leave Sweden in place; the second changes both the state and the settings file.
  window.dialogs.textAnswers = {"", "Finland"};
  item("options_setcountryxxx")->trigger();
  EXPECT_EQ(lifecycle.state().country, "Sweden");
  item("options_setcountryxxx")->trigger();
  EXPECT_EQ(lifecycle.state().country, "Finland");
  EXPECT_EQ(get("Reg", "country"), "Finland");
  ASSERT_EQ(window.dialogs.shown.size(), 2u);
  EXPECT_EQ(window.dialogs.shown[0].text, "Set your country:");
  EXPECT_EQ(window.dialogs.shown[0].title, "Country");
}

TEST(LocaleCountryTest, TheEnglishNameOfTheLocalesCountryOrNothing) {
  struct Case {
    const char* locale;
    const char* country;
  };
  // de_CH shows that the country part decides and not the language, and the C locale, which names
  // no country, must give an empty text.
  for (const Case& c : {Case{"sv_SE", "Sweden"}, Case{"de_CH", "Switzerland"},
                        Case{"en_US", "United States"}, Case{"C", ""}}) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(CountryNameOf(QLocale(QString::fromLatin1(c.locale))), c.country);
  }
}

}  // namespace
}  // namespace zd::test
