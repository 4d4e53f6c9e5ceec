/*
 * Builds a complete high score window for tests: it writes a local table, a stored global table
 * and a downloaded one into a scratch folder, wires the game, tables, mail and menus to the form,
 * and loads the tables as start-up does. Clicks go through the form to the commands and the game,
 * which take dice from the script and put their results in the labels and the ini file. The
 * members hold references to one another, so their declaration order is also the order they must
 * be built in.
 */
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <type_traits>

#include "game/Categories.h"
#include "game/GameController.h"
#include "game/StandaloneServices.h"
#include "highscores/EntryCheck.h"
#include "highscores/GlobalTopTen.h"
#include "highscores/HighScoreMail.h"
#include "highscores/HighScoreTables.h"
#include "settings/SettingsStore.h"
#include "tests/support/RecordingModalBoxes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ScriptedDice.h"
#include "tests/web/WebTestFolders.h"
#include "tests/window/InertCommands.h"
#include "tests/window/WindowDoubles.h"
#include "web/LinkFilter.h"
#include "window/ControllerCommands.h"
#include "window/PlayAnnouncements.h"
#include "window/QtModalBoxes.h"
#include "window/highscores/HighScoreMenuCommands.h"
#include "window/highscores/HighScoreTableView.h"
#include "window/highscores/SendMenuCaptions.h"

namespace zd::test {

// Gives ten rows whose points fall from 890 to 881, names numbered from 1 after the tag, and a
// date written as year, month and day in one number, such as 19990521.
inline GlobalTopTen worldTable(const std::string& tag, std::int32_t date) {
  GlobalTopTen table;
  for (int k = 0; k < 10; ++k) {
    table.rows[static_cast<std::size_t>(k)] = {tag + std::to_string(k + 1), std::to_string(890 - k)};
  }
  table.date = date;
  return table;
}

// The window with the real game, the real tables and the real store over a
// program folder of its own; dice scripted, sounds recorded, and the boxes
// scripted or Qt's own.
template <typename Boxes>
struct TopTenWindowWith {
  // The folder is declared first because the paths below are made from it. Members are destroyed
  // in reverse order, so it also outlives everything that works on its files.
  ScratchFolder folder;
  std::string ini = folder.file("ZD.ini");
  std::string info = folder.file("Current.zdc");
  std::string global = folder.file("global.zdc");

  RecordingSoundPlayer player;
  SoundEffects sound{player};
  OpenBoxes openBoxes;
  Boxes boxes = boxesOver(openBoxes);
  Form1 form{sound, openBoxes};
  SettingsStore store;
  ScriptedDice dice;
  SystemCalendar calendar;
  HighScoreTableView view{form};
  SendMenuCaptions sendMenus{form};
  HighScoreTables tables{{store, ini, info, global, boxes, view, sendMenus, sound, dice, calendar,
                          "Version 4.1"}};
  InMemoryGameSettings settings;
  FixedBackground background;
  Announcer announcer{*form.centralWidget()};
  // The game reports to this wrapper around tables, while the menu commands below call tables
  // directly.
  AnnouncedHighScores announcedTables{tables, form, announcer};
  GameController game{{form, boxes, dice, settings, announcedTables, background, sound}};

  RecordingLinkOpener desktop;
  LinkFilter links{folder.file("program"), desktop};
  HighScoreMail mail{{store, ini, info, links, [] { return std::string("Sweden"); }, "Version 4.1"}};
  ControllerCommands gameCommands{game};
  HighScoreMenuCommands highScoreCommands{tables, mail};
  InertAppearanceCommands appearanceCommands;
  RecordingCommands recorded;
  InertLifecycleCommands lifecycleCommands;
  WindowCommands commands{gameCommands, highScoreCommands, appearanceCommands, recorded, lifecycleCommands};

  // Picks the constructor the box type has. The branch not taken is discarded at compile time, so
  // a type needs just one of the two, and the result is built directly in the member without a
  // move.
  static Boxes boxesOver(OpenBoxes& open) {
    if constexpr (std::is_constructible_v<Boxes, OpenBoxes&>) {
      return Boxes(open);
    } else {
      return Boxes();
    }
  }

  TopTenWindowWith() {
    // The form is declared after the boxes, so it can be made their owner only here, once both
    // exist.
    if constexpr (std::is_same_v<Boxes, QtModalBoxes>) boxes.setOwner(&form);
    std::string top = "[Top10]\r\n";
    for (int place = 1; place <= 10; ++place) {
      // The tenth place is stored under the digit 0: place 10 gives na0, po0 and ke0 with 110 -
      // 100 = 10 points.
      const std::string digit = std::to_string(place % 10);
      top += "na" + digit + "=Player " + std::to_string(place) + "\r\npo" + digit + "=" +
             std::to_string(110 - 10 * place) + "\r\nke" + digit + "=1-2-3\r\n";
    }
    // These keys are appended to the same text so that they fall in the [Top10] section too.
    writeBytes(ini, top + "nick=Kim\r\nnadef=Zorvane\r\npodef=0\r\nkedef=0\r\n");
    writeBytes(info, "[Global]\r\nna1=Restored\r\npo1=1\r\ndate=20011130\r\n");
    writeBytes(global, globalText(worldTable("World ", 19990521)));
    settings.zeroPointsWarning = "0";
    form.setCommands(commands);
    sound.setSwitch(1);
    // isVisible() is true only when the parents are shown as well, so without this the visibility
    // checks of the tests would fail.
    form.show();
    // Start-up's two steps.
    tables.LoadHighScoreTables();
    tables.RefreshSendMenus();
  }

  QLabel* row(TableLabel kind, int k) const { return form.tableLabel(kind, k); }
  QLabel* date() const { return form.label(BoardLabel::GlobalDate); }
  void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }
  // Waiting runs the event loop, which is what lets the timer fire. If the timer is not running,
  // this returns at once; if it is still active after qWaitFor's default of five seconds, the test
  // fails.
  void awaitAutoRoll() {
    auto* timer = form.findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); })) << "the roll never came";
  }
  // Twenty turns of one roll each, every category booked in board order.
  void playGame() {
    dice.queue({1, 2, 3, 4, 5, 6});
    click(form.rollButton());
    // The numbers are queued before each booking because the booking starts the roll that takes
    // them. The last one needs eight: six dice for the roll at the game's end and then 2 and 5 for
    // the entry check.
    for (const CategoryInfo& category : allCategories()) {
      // The next turn's roll; after the last booking the game end's, then
      // the entry check's two digits.
      dice.queue(category.id == CategoryId::Yatzy ? std::vector<int>{1, 3, 3, 4, 5, 6, 2, 5}
                                                  : std::vector<int>{1, 2, 3, 4, 5, 6});
      click(form.categoryLabel(category.id));
      awaitAutoRoll();
    }
  }
  // Looks at both sides of the switch, so a board on which just some of the labels or markers have
  // changed over does not count as showing the local table.
  bool localShown() const {
    return row(TableLabel::LocalName, 1)->isVisible() && !row(TableLabel::GlobalName, 1)->isVisible() &&
           form.marker(TableMarker::Local)->isVisible() && !form.marker(TableMarker::Global)->isVisible() &&
           !date()->isVisible();
  }
};
using TopTenWindow = TopTenWindowWith<RecordingModalBoxes>;

}  // namespace zd::test
