/*
 * Compares the window's menus with tables of expected items and checks that choosing an item
 * reaches its command. One set of tables drives both the look of the items on a freshly made
 * window and their routing, so a changed menu needs a changed row there. Another test collects the
 * keys the window answers and compares them with the KEYS section of the manual page, which ties
 * the documentation to the code. The commands end in the log of a test double instead of being
 * carried out.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>

#include <set>

#include "tests/window/WindowDoubles.h"
#include "window/KeyboardPlay.h"
#include "window/history/StatisticsShortcut.h"
#include "window/advisor/AdvisorHint.h"

namespace zd::test {
namespace {

// Bits that are combined with | and tested one by one, so each has its own power of two. kShown is
// zero and stands for a plain item: visible, enabled, without a check mark or submenu.
// sendscorexxx, for example, has kSub | kUntilStartup, which is 8 + 2 = 10.
enum Look : unsigned {
  kShown = 0,
  kHidden = 1,
  kDisabled = 2,
  kCheck = 4,  // has a check mark, unchecked until start-up reads the options
  kSub = 8,    // opens a submenu
  // Enabled by start-up once it has got that far; disabled as the window is made.
  kUntilStartup = kDisabled,
};

// One expected row of a menu. The name is the action's object name, by which the routing test
// finds it, and an empty shortcut means that the action must have none.
struct Item {
  std::string name;
  std::string caption;  // "-" for a separator
  std::string shortcut;
  unsigned look;
  std::string command;  // what choosing it reaches; empty for separators and submenus
};

// A menu is found by its object name. Submenus are not nested here: a kSub item only says that one
// opens, and the submenu's own items stand in a separate case under the item's name.
struct MenuCase {
  const char* menu;
  std::vector<Item> items;
};

// "  1. Zorvane Dice 99" ... "10. Zorvane Dice 99", disabled until rows can be sent.
std::vector<Item> sendItems(const std::string& prefix) {
  std::vector<Item> items;
  for (int row = 1; row <= 10; ++row) {
    const std::string number = std::to_string(row);
    // Rows below 10 get two leading spaces. Row 3 with the prefix "MMplace" becomes the item
    // "MMplace3" with the caption "  3. Zorvane Dice 99" and the command "SendHighScore 3". The
    // two menus built here differ in their prefix but share their commands.
    items.push_back({prefix + number, (row < 10 ? "  " : "") + number + ". Zorvane Dice 99", "",
                     kDisabled, "SendHighScore " + number});
  }
  return items;
}

// The tables are built on the first call and then shared by reference. Items stand in menu order,
// because the comparison goes by position; an item added to a menu needs its row at the same
// place.
const std::vector<MenuCase>& menuTables() {
  static const std::vector<MenuCase> tables = {
      {"menuxxx",
       {
           {"newgamezzz", "&New game", "F1", kShown, "ConfirmNewGame"},
           {"empty2xxx", "-", "", kShown, ""},
           {"actionsxx", "&Actions", "", kSub, ""},
           {"optionsxxxx", "&Options", "", kSub, ""},
           {"wwwxxx", "&Web", "", kSub, ""},
           {"xxempty12", "-", "", kShown, ""},
           {"helpzzz", "&Help", "", kSub, ""},
           {"emptyregxx", "-", "", kShown, ""},
           {"aboutyatzyzzz", "About &Zorvane Dice", "", kShown, "ShowAbout"},
           {"empty12xxx", "-", "", kHidden, ""},
           {"exitzzz", "E&xit", "", kShown, "Leave"},
       }},
      {"actionsxx",
       {
           {"loadbackxxx", "&Load background...", "F6", kShown, "LoadBackgroundCommand"},
           {"actions_startdesign", "D&esign your own background", "", kHidden, "StartDesigner"},
           {"actions_dlbg", "&Download more backgrounds", "", kShown, "DownloadBackgrounds"},
           {"music_empty1", "-", "", kShown, ""},
           {"joinmlistxx", "&Join the mailinglist", "", kUntilStartup, "JoinMailingList"},
           {"options_setcountryxxx", "Set your countr&y", "", kShown, "SetCountry"},
           {"actions_empty1", "-", "", kShown, ""},
           {"cleartop10", "&Clear local highscore", "", kShown, "ClearLocalTopTen"},
           {"hidehighscoretablesxxx", "Hide &highscore tables", "", kShown, "ToggleTables"},
           {"empty3xxx", "-", "", kShown, ""},
           {"sendscorexxx", "&Send highscore", "", kSub | kUntilStartup, ""},
           {"empty4xxx", "-", "", kShown, ""},
           {"refreshglobalxx", "Re&fresh global highscore", "F5", kShown, "ShowGlobalTable"},
           {"emptywhatever1", "-", "", kHidden, ""},
       }},
      {"sendscorexxx", sendItems("MMplace")},
      {"optionsxxxx",
       {
           {"options_splash", "Show splas&hscreen at startup", "", kCheck | kUntilStartup,
            "ToggleSplash"},
           {"soundxxx", "&Sound effects", "F3", kCheck, "ToggleSound"},
           {"options_empty5", "-", "", kShown, ""},
           {"warnbeforequitxxx", "Warn before &quitting the game", "", kCheck,
            "ToggleQuitWarning"},
           {"startingnewgamexxx", "Warn before starting new &game", "", kCheck,
            "ToggleNewGameWarning"},
           {"warnbeforewebxxx", "Warn before visiting &website", "", kCheck, "ToggleWebWarning"},
           {"zeropointsxxx", "Warn before &zero points", "", kCheck, "ToggleZeroWarning"},
           {"options_empty1", "-", "", kShown, ""},
           {"options_randombg", "&Random background picture", "", kCheck,
            "ToggleRandomBackground"},
           {"bg_stretch", "S&tretch background picture", "F7", kCheck | kHidden, "ToggleStretch"},
       }},
      {"wwwxxx",
       {
           {"html", "Visit &Zorvane Dice homepage", "F9", kShown, "VisitHomepage"},
           {"emptywhatever2", "-", "", kShown, ""},
           {"www_backgrounds", "Download more &backgrounds", "", kShown, "DownloadBackgrounds"},
           {"www_highscore", "View and download &highscoretables", "", kShown,
            "ViewHighScoreTables"},
           {"web_empty2", "-", "", kShown, ""},
           {"web_helponlinexx", "Help &Online", "", kShown, "HelpOnline"},
       }},
      {"helpzzz",
       {
           {"help", "&Help Online", "F2", kShown, "HelpOnline"},
           {"help_empty3", "-", "", kShown, ""},
           {"help_whatsnew", "&What's new in this version", "", kShown, "WhatsNew"},
           {"help_empty2", "-", "", kShown, ""},
           {"sendmeanmailxxx", "E-&mail me", "", kShown, "MailMe"},
           {"help_empty1", "-", "", kHidden, ""},
       }},
      {"popuplocalxxx",
       {
           {"popuplocal_viewglobalhs", "View/download global highscore", "", kShown,
            "ViewHighScoreTables"},
           {"popuplocal_clearlocalhsxxx", "Clear local highscore", "", kShown,
            "ClearLocalTopTen"},
           {"popup_hidehsxxx", "Hide highscore tables", "", kShown, "HideTablesPopup"},
           {"empty15xxx", "-", "", kShown, ""},
           {"popuplocal_sendhighscorexxx", "Send highscore", "", kSub | kUntilStartup, ""},
           {"empty16xxx", "-", "", kShown, ""},
           {"refreshglobalxxx", "Refresh global highscore", "", kShown, "ShowGlobalTable"},
       }},
      {"popuplocal_sendhighscorexxx", sendItems("Mplace")},
  };
  return tables;
}

// Looks at the window as it is made, before start-up has enabled items or set check marks. That is
// why kUntilStartup items must still be disabled and no item may be checked.
TEST(Form1Menus, EveryItemHasItsNameCaptionShortcutAndStateInOrder) {
  WindowUnderTest w;
  for (const MenuCase& table : menuTables()) {
    SCOPED_TRACE(table.menu);
    auto* menu = w.form.findChild<QMenu*>(QLatin1String(table.menu));
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    // The sizes have to agree before the loop, which indexes both lists with the same i. A missing
    // or extra item stops the test here.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(table.items.size()));
    for (std::size_t i = 0; i < table.items.size(); ++i) {
      const Item& item = table.items[i];
      const QAction* action = actions[static_cast<qsizetype>(i)];
      SCOPED_TRACE(item.name);
      EXPECT_EQ(action->objectName().toStdString(), item.name);
      // A separator is written as "-" in the table only; its action is recognised by
      // isSeparator(), and its text is not compared.
      const bool separator = item.caption == "-";
      EXPECT_EQ(action->isSeparator(), separator);
      if (!separator) {
        EXPECT_EQ(action->text().toStdString(), item.caption);
      }
      EXPECT_EQ(action->shortcut().toString().toStdString(), item.shortcut);
      // bg_stretch shows how the bits work together: kCheck | kHidden is 5, so the action must be
      // invisible, disabled although kDisabled is not set, and checkable.
      EXPECT_EQ(action->isVisible(), (item.look & kHidden) == 0);
      // Qt disables what it hides, which also silences a hidden item's shortcut.
      EXPECT_EQ(action->isEnabled(), (item.look & (kDisabled | kHidden)) == 0);
      EXPECT_EQ(action->isCheckable(), (item.look & kCheck) != 0);
      EXPECT_FALSE(action->isChecked());
      EXPECT_EQ(action->menu() != nullptr, (item.look & kSub) != 0);
      if (action->menu() != nullptr) {
        // A submenu bears the same object name as the action that opens it, which is what leads
        // from a kSub row to the case that lists its items.
        EXPECT_EQ(action->menu()->objectName(), action->objectName());
      }
    }
  }
}

// The bar's single entry must open the very menu that mainMenu() returns, not a copy of it. The
// high-score popup is reached through its own accessor and has no entry in the bar.
TEST(Form1Menus, TheBarHoldsOnlyTheMenuAndThePopupIsSeparate) {
  WindowUnderTest w;
  const QList<QAction*> bar = w.form.menuBar()->actions();
  ASSERT_EQ(bar.size(), 1);
  EXPECT_EQ(bar[0]->text(), QStringLiteral("&Menu"));
  EXPECT_EQ(bar[0]->menu(), w.form.mainMenu());
  EXPECT_EQ(w.form.highScorePopup()->title(), QStringLiteral("Popup"));
}

// The keys the manual page lists: the menu's shortcuts, the advisor's hint
// (F8), the statistics (F4), the mnemonics of the menu bar's entry and of the Roll button, and the
// window manager's close.
TEST(Form1Menus, TheManualPageListsEveryKeyTheWindowAnswers) {
  WindowUnderTest w;
  const GameState state;
  // The hint and the statistics shortcut are made for their keys alone. They come before the scan
  // of the window's actions and have to stay alive until it is done.
  const AdvisorHint hint(w.form, *w.form.centralWidget(), w.form, state);
  const StatisticsShortcut statistics(w.form, w.dialogs, "");
  // The close key belongs to the window manager, so no action of the window carries it and it is
  // entered by hand.
  std::set<std::string> answered{"Alt+F4"};
  // Hidden actions are left out because their shortcuts do not answer; F7 of bg_stretch is one.
  // Items that are visible but still disabled do count. A key found twice appears once in the set.
  for (const QAction* action : w.form.findChildren<QAction*>()) {
    if (action->isVisible() && !action->shortcut().isEmpty()) {
      answered.insert(action->shortcut().toString().toStdString());
    }
  }
  // Takes the letter after the ampersand: "&Menu" gives "Alt+M". A caption without one makes
  // indexOf return -1, so its first letter would be taken.
  const auto mnemonic = [](const QString& caption) {
    const qsizetype amp = caption.indexOf(QLatin1Char('&'));
    return "Alt+" + caption.mid(amp + 1, 1).toUpper().toStdString();
  };
  answered.insert(mnemonic(w.form.menuBar()->actions().at(0)->text()));
  auto* roll = w.form.findChild<QPushButton*>(QStringLiteral("Roll"));
  ASSERT_NE(roll, nullptr);
  answered.insert(mnemonic(roll->text()));
  // And the keys of keyboard play, which the program puts over the board.
  for (const QString& name : KeyboardPlay::keyNames()) answered.insert(name.toStdString());

  QFile page(QStringLiteral(ZD_SOURCE_DIR "/packaging/zorvane-dice.6.in"));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(page.readAll());
  // The line breaks around the heading make sure that a whole line is matched, not a mention of it
  // within the text.
  const qsizetype keys = text.indexOf(QStringLiteral("\n.SH KEYS\n"));
  ASSERT_GE(keys, 0);
  // Skipping the leading line break matters: text starting with "\n.SH " would begin with the
  // separator itself, and the first part would be empty. Starting one character later, the first
  // part runs from the KEYS heading to the next one.
  const QString section = text.mid(keys + 1).section(QStringLiteral("\n.SH "), 0, 0);
  std::set<std::string> listed;
  // One key to a .TP entry; the keys that share its text follow with .TQ.
  const QRegularExpression key(QStringLiteral("^\\.T[PQ][^\n]*\n\\.B (\\S+)$"),
                               QRegularExpression::MultilineOption);
  // An entry whose .TP line is followed by ".B F1" adds "F1". The pattern takes a single word to
  // the end of the line, so a key name with a space in it would not be found.
  for (const auto& match : key.globalMatch(section)) listed.insert(match.captured(1).toStdString());
  // Comparing whole sets catches both a key that the page leaves out and one that it lists
  // although the window does not answer it.
  EXPECT_EQ(listed, answered);
}

TEST(Form1Menus, ChoosingAnItemReachesItsCommand) {
  WindowUnderTest w;
  w.form.show();
  for (const MenuCase& table : menuTables()) {
    for (const Item& item : table.items) {
      // Separators and items that open submenus have no command to reach.
      if (item.command.empty()) continue;
      SCOPED_TRACE(item.name);
      w.commands.log.clear();
      auto* action = w.form.findChild<QAction*>(QString::fromStdString(item.name));
      // Hidden and disabled items are reached here only to prove their routing.
      action->setEnabled(true);
      action->setVisible(true);
      // trigger() is ignored on an action that was explicitly disabled, such as the rows for
      // sending scores, so the item is enabled first.
      action->trigger();
      // The log was cleared for this item, so it must hold its command once and nothing else.
      EXPECT_EQ(w.commands.log, std::vector<std::string>{item.command});
    }
  }
}

}  // namespace
}  // namespace zd::test
