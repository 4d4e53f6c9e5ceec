// The menu bar's one menu and the high-score pop-up, and where each item goes.
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <array>

#include "window/Form1.h"

namespace zd {
namespace {

using Command = std::function<void()>;

// The values are separate bits, so a call can join them with |: kCheckable | kDisabled is 2 | 4 =
// 6, and each test with & finds its own bit again. A new flag needs the next free bit, 8.
enum Flag : unsigned {
  kPlain = 0,
  kHidden = 1,
  kCheckable = 2,
  kDisabled = 4,
};

// Creates actions and submenus with their object names, flags and slots. The overloads that take a
// MenuItem build through the ones without it and then file the action under its role. The builder
// lives only as long as buildMenus runs, so a slot made here must not capture the builder itself.
class MenuBuilder {
 public:
  using Items = std::array<QAction*, kMenuItemCount>;
  MenuBuilder(QObject* owner, Items& items) : owner_(owner), items_(items) {}

  // An item that the rest of the program reaches by its role.
  QAction* item(MenuItem role, QMenu* menu, const char* name, const QString& caption,
                Command command, unsigned flags = kPlain, QKeySequence shortcut = {}) {
    return remember(role, item(menu, name, caption, std::move(command), flags, shortcut));
  }
  QMenu* submenu(MenuItem role, QMenu* menu, const char* name, const QString& caption,
                 unsigned flags = kPlain) {
    // A submenu is filed by the action that opens it, so code that asks for this role can enable
    // or disable the whole submenu at once.
    QMenu* sub = submenu(menu, name, caption, flags);
    remember(role, sub->menuAction());
    return sub;
  }

  QAction* item(QMenu* menu, const char* name, const QString& caption, Command command,
                unsigned flags = kPlain, QKeySequence shortcut = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    // The default, an empty key sequence, leaves the item without a shortcut.
    action->setShortcut(shortcut);
    action->setCheckable((flags & kCheckable) != 0);
    action->setEnabled((flags & kDisabled) == 0);
    action->setVisible((flags & kHidden) == 0);
    if (action->isCheckable()) {
      // Qt turns a switch's mark before `triggered`: the mark goes back to
      // what it showed, and the command alone decides it.
      QObject::connect(action, &QAction::triggered, owner_,
                       [action, command = std::move(command)](bool turned) {
                         // setChecked emits toggled but not triggered, so undoing the mark does
                         // not run this slot again. With an unmarked switch, a click arrives with
                         // turned true, the mark is set back to false, and the command then starts
                         // from the old state.
                         action->setChecked(!turned);
                         command();
                       });
    } else {
      // Qt lets a slot take fewer arguments than the signal, so the bool of triggered is dropped
      // here. The command is moved in just one of the two branches. With owner_ as context, the
      // connection ends when the owner is destroyed.
      QObject::connect(action, &QAction::triggered, owner_, std::move(command));
    }
    return action;
  }

  // Of the flags, a separator heeds kHidden alone.
  void separator(QMenu* menu, const char* name, unsigned flags = kPlain) {
    QAction* action = menu->addSeparator();
    action->setObjectName(QLatin1String(name));
    action->setVisible((flags & kHidden) == 0);
  }

  // Of the flags, kDisabled alone is read here; kHidden or kCheckable would have no effect on a
  // submenu. The menu and the action that opens it are two objects, and both get the name.
  QMenu* submenu(QMenu* menu, const char* name, const QString& caption, unsigned flags = kPlain) {
    QMenu* sub = menu->addMenu(caption);
    sub->setObjectName(QLatin1String(name));
    sub->menuAction()->setObjectName(QLatin1String(name));
    sub->menuAction()->setEnabled((flags & kDisabled) == 0);
    return sub;
  }

  // The ten send items, disabled until the local table holds rows to send.
  void sendItems(QMenu* menu, const char* prefix, const std::function<void(int)>& send,
                 std::array<QAction*, 10>& items) {
    // Rows count from 1 while the array counts from 0. With prefix "Mplace", row 3 is named
    // "Mplace3", is stored in items[2] and calls send(3).
    for (int row = 1; row <= 10; ++row) {
      const QByteArray name = prefix + QByteArray::number(row);
      // Rows 1 to 9 are indented so that the dots line up with row 10's.
      const QString number = (row < 10 ? QStringLiteral("  ") : QString()) + QString::number(row);
      // The slot holds its own copies of send and row, since the loop variable and the caller's
      // function are gone by the time an item is chosen.
      items[static_cast<std::size_t>(row - 1)] = item(
          menu, name.constData(), number + QStringLiteral(". Zorvane Dice 99"),
          [send, row] { send(row); }, kDisabled);
    }
  }

 private:
  // The role's enum value is the index into the array, which holds one action per role. Filing a
  // second action under the same role would replace the first, so a command offered in two menus
  // needs two roles.
  QAction* remember(MenuItem role, QAction* action) {
    items_[static_cast<std::size_t>(role)] = action;
    return action;
  }

  QObject* owner_;
  // Refers to the window's own array, so actions are filed there directly.
  Items& items_;
};

}  // namespace

// Fills actions_ and both rows of sendItems_, and sets mainMenu_ and popupMenu_. It may run before
// setCommands, because building an item calls no command.
void Form1::buildMenus() {
  MenuBuilder b(this, actions_);
  // Commands are looked up when an item is chosen, after setCommands.
  auto game = [this] { return &commands().game; };
  // These helpers hold just the window pointer. The [=] slots below copy them, so they still work
  // after this function has returned; capturing them by reference would leave dangling references.
  auto scores = [this] { return &commands().highScores; };
  auto look = [this] { return &commands().appearance; };
  auto web = [this] { return &commands().web; };
  auto life = [this] { return &commands().lifecycle; };

  mainMenu_ = menuBar()->addMenu(QStringLiteral("&Menu"));
  mainMenu_->setObjectName(QStringLiteral("menuxxx"));
  mainMenu_->menuAction()->setObjectName(QStringLiteral("menuxxx"));
  QMenu* m = mainMenu_;

  b.item(
      MenuItem::NewGame, m, "newgamezzz", "&New game", [=] { game()->ConfirmNewGame(); }, kPlain,
      Qt::Key_F1);
  b.separator(m, "empty2xxx");

  QMenu* actions = b.submenu(m, "actionsxx", "&Actions");
  b.item(
      MenuItem::LoadBackground, actions, "loadbackxxx", "&Load background...",
      [=] { look()->LoadBackgroundCommand(); }, kPlain, Qt::Key_F6);
  b.item(
      MenuItem::StartDesigner, actions, "actions_startdesign", "D&esign your own background",
      [=] { look()->StartDesigner(); }, kHidden);
  b.item(MenuItem::DownloadBackgroundsActions, actions, "actions_dlbg",
         "&Download more backgrounds", [=] { web()->DownloadBackgrounds(); });
  b.separator(actions, "music_empty1");
  // The mailing-list item, the splash switch and both send submenus start
  // disabled; start-up enables them once it has got that far.
  b.item(
      MenuItem::JoinMailingList, actions, "joinmlistxx", "&Join the mailinglist",
      [=] { web()->JoinMailingList(); }, kDisabled);
  b.item(MenuItem::SetCountry, actions, "options_setcountryxxx", "Set your countr&y",
         [=] { life()->SetCountry(); });
  b.separator(actions, "actions_empty1");
  b.item(MenuItem::ClearLocal, actions, "cleartop10", "&Clear local highscore",
         [=] { scores()->ClearLocalTopTen(); });
  b.item(MenuItem::HideTables, actions, "hidehighscoretablesxxx", "Hide &highscore tables",
         [=] { scores()->ToggleTables(); });
  b.separator(actions, "empty3xxx");
  // Two levels are disabled here: the submenu and each of its ten rows. A row can be chosen only
  // once both are enabled.
  QMenu* send =
      b.submenu(MenuItem::SendHighScore, actions, "sendscorexxx", "&Send highscore", kDisabled);
  b.sendItems(
      send, "MMplace", [=](int row) { scores()->SendHighScore(row); },
      sendItems_[static_cast<std::size_t>(SendMenu::Actions)]);
  b.separator(actions, "empty4xxx");
  b.item(
      MenuItem::RefreshGlobal, actions, "refreshglobalxx", "Re&fresh global highscore",
      [=] { scores()->ShowGlobalTable(); }, kPlain, Qt::Key_F5);
  b.separator(actions, "emptywhatever1", kHidden);

  QMenu* options = b.submenu(m, "optionsxxxx", "&Options");
  // Switches start unmarked and their slots put the mark back, so a mark changes only when other
  // code sets it through the item's role.
  b.item(
      MenuItem::Splash, options, "options_splash", "Show splas&hscreen at startup",
      [=] { life()->ToggleSplash(); }, kCheckable | kDisabled);
  b.item(
      MenuItem::Sound, options, "soundxxx", "&Sound effects", [=] { life()->ToggleSound(); },
      kCheckable, Qt::Key_F3);
  b.separator(options, "options_empty5");
  b.item(
      MenuItem::QuitWarning, options, "warnbeforequitxxx", "Warn before &quitting the game",
      [=] { life()->ToggleQuitWarning(); }, kCheckable);
  b.item(
      MenuItem::NewGameWarning, options, "startingnewgamexxx", "Warn before starting new &game",
      [=] { life()->ToggleNewGameWarning(); }, kCheckable);
  b.item(
      MenuItem::WebWarning, options, "warnbeforewebxxx", "Warn before visiting &website",
      [=] { life()->ToggleWebWarning(); }, kCheckable);
  b.item(
      MenuItem::ZeroWarning, options, "zeropointsxxx", "Warn before &zero points",
      [=] { life()->ToggleZeroWarning(); }, kCheckable);
  b.separator(options, "options_empty1");
  b.item(
      MenuItem::RandomBackground, options, "options_randombg", "&Random background picture",
      [=] { look()->ToggleRandomBackground(); }, kCheckable);
  // Qt treats an invisible action as disabled, so F7 does nothing until this item is shown.
  b.item(
      MenuItem::Stretch, options, "bg_stretch", "S&tretch background picture",
      [=] { look()->ToggleStretch(); }, kCheckable | kHidden, Qt::Key_F7);

  QMenu* www = b.submenu(m, "wwwxxx", "&Web");
  b.item(
      MenuItem::Homepage, www, "html", "Visit &Zorvane Dice homepage",
      [=] { web()->VisitHomepage(); }, kPlain, Qt::Key_F9);
  b.separator(www, "emptywhatever2");
  b.item(MenuItem::DownloadBackgroundsWeb, www, "www_backgrounds", "Download more &backgrounds",
         [=] { web()->DownloadBackgrounds(); });
  b.item(MenuItem::ViewHighScores, www, "www_highscore", "View and download &highscoretables",
         [=] { web()->ViewHighScoreTables(); });
  b.separator(www, "web_empty2");
  b.item(MenuItem::HelpOnlineWeb, www, "web_helponlinexx", "Help &Online",
         [=] { web()->HelpOnline(); });
  b.separator(m, "xxempty12");

  QMenu* help = b.submenu(m, "helpzzz", "&Help");
  // Runs the same command as the Web menu's help item, but F2 belongs to this one alone.
  b.item(
      MenuItem::Help, help, "help", "&Help Online", [=] { web()->HelpOnline(); }, kPlain,
      Qt::Key_F2);
  b.separator(help, "help_empty3");
  b.item(MenuItem::WhatsNew, help, "help_whatsnew", "&What's new in this version",
         [=] { web()->WhatsNew(); });
  b.separator(help, "help_empty2");
  b.item(MenuItem::MailMe, help, "sendmeanmailxxx", "E-&mail me", [=] { web()->MailMe(); });
  b.separator(help, "help_empty1", kHidden);
  b.separator(m, "emptyregxx");
  b.item(MenuItem::About, m, "aboutyatzyzzz", "About &Zorvane Dice", [=] { life()->ShowAbout(); });
  b.separator(m, "empty12xxx", kHidden);
  // Goes through close(), so leaving by the menu reaches closeEvent just as closing the window
  // does.
  b.item(MenuItem::Exit, m, "exitzzz", "E&xit", [this] { close(); });

  // Only ever opened at the pointer, never part of the bar.
  popupMenu_ = new QMenu(QStringLiteral("Popup"), this);
  popupMenu_->setObjectName(QStringLiteral("popuplocalxxx"));
  QMenu* p = popupMenu_;
  b.item(MenuItem::PopupViewGlobal, p, "popuplocal_viewglobalhs", "View/download global highscore",
         [=] { web()->ViewHighScoreTables(); });
  b.item(MenuItem::PopupClearLocal, p, "popuplocal_clearlocalhsxxx", "Clear local highscore",
         [=] { scores()->ClearLocalTopTen(); });
  // Calls a different command from the Actions menu's item for the tables, which uses
  // ToggleTables.
  b.item(MenuItem::PopupHideTables, p, "popup_hidehsxxx", "Hide highscore tables",
         [=] { scores()->HideTablesPopup(); });
  b.separator(p, "empty15xxx");
  QMenu* popupSend = b.submenu(MenuItem::PopupSendHighScore, p, "popuplocal_sendhighscorexxx",
                               "Send highscore", kDisabled);
  // A second set of ten actions with the same command as the Actions menu's. The sets are stored
  // apart, so enabling a row in one menu leaves its twin in the other unchanged.
  b.sendItems(
      popupSend, "Mplace", [=](int row) { scores()->SendHighScore(row); },
      sendItems_[static_cast<std::size_t>(SendMenu::Popup)]);
  b.separator(p, "empty16xxx");
  // Shares its command with the Actions menu's refresh item, which alone carries F5.
  b.item(MenuItem::PopupRefreshGlobal, p, "refreshglobalxxx", "Refresh global highscore",
         [=] { scores()->ShowGlobalTable(); });
}

}  // namespace zd
