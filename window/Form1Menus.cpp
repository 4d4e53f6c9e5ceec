// The menu bar's one menu and the high-score pop-up, and where each item goes.
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "window/Form1.h"

namespace zd {
namespace {

using Command = std::function<void()>;

enum Flag : unsigned {
  kPlain = 0,
  kHidden = 1,
  kCheckable = 2,
  kDisabled = 4,
};

class MenuBuilder {
 public:
  explicit MenuBuilder(QObject* owner) : owner_(owner) {}

  QAction* item(QMenu* menu, const char* name, const QString& caption, Command command,
                unsigned flags = kPlain, QKeySequence shortcut = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    action->setCheckable((flags & kCheckable) != 0);
    action->setEnabled((flags & kDisabled) == 0);
    action->setVisible((flags & kHidden) == 0);
    QObject::connect(action, &QAction::triggered, owner_, std::move(command));
    return action;
  }

  void separator(QMenu* menu, const char* name, unsigned flags = kPlain) {
    QAction* action = menu->addSeparator();
    action->setObjectName(QLatin1String(name));
    action->setVisible((flags & kHidden) == 0);
  }

  QMenu* submenu(QMenu* menu, const char* name, const QString& caption, unsigned flags = kPlain) {
    QMenu* sub = menu->addMenu(caption);
    sub->setObjectName(QLatin1String(name));
    sub->menuAction()->setObjectName(QLatin1String(name));
    sub->menuAction()->setEnabled((flags & kDisabled) == 0);
    return sub;
  }

  // The ten send items, disabled until the local table holds rows to send.
  void sendItems(QMenu* menu, const char* prefix, const std::function<void(int)>& send) {
    for (int row = 1; row <= 10; ++row) {
      const QByteArray name = prefix + QByteArray::number(row);
      // Rows 1 to 9 are indented so that the dots line up with row 10's.
      const QString number = (row < 10 ? QStringLiteral("  ") : QString()) + QString::number(row);
      item(menu, name.constData(), number + QStringLiteral(". Zorvane Dice 99"),
           [send, row] { send(row); }, kDisabled);
    }
  }

 private:
  QObject* owner_;
};

}  // namespace

void Form1::buildMenus() {
  MenuBuilder b(this);
  // Commands are looked up when an item is chosen, after setCommands.
  auto game = [this] { return &commands().game; };
  auto scores = [this] { return &commands().highScores; };
  auto look = [this] { return &commands().appearance; };
  auto web = [this] { return &commands().web; };
  auto life = [this] { return &commands().lifecycle; };

  mainMenu_ = menuBar()->addMenu(QStringLiteral("&Menu"));
  mainMenu_->setObjectName(QStringLiteral("menuxxx"));
  mainMenu_->menuAction()->setObjectName(QStringLiteral("menuxxx"));
  QMenu* m = mainMenu_;

  b.item(m, "newgamezzz", "&New game", [=] { game()->ConfirmNewGame(); }, kPlain, Qt::Key_F1);
  b.separator(m, "empty2xxx");

  QMenu* actions = b.submenu(m, "actionsxx", "&Actions");
  b.item(actions, "loadbackxxx", "&Load background...", [=] { look()->LoadBackgroundCommand(); },
         kPlain, Qt::Key_F6);
  b.item(actions, "actions_startdesign", "D&esign your own background",
         [=] { look()->StartDesigner(); }, kHidden);
  b.item(actions, "actions_dlbg", "&Download more backgrounds",
         [=] { web()->DownloadBackgrounds(); });
  b.separator(actions, "music_empty1");
  // The mailing-list item, the splash switch and both send submenus start
  // disabled; start-up enables them once it has got that far.
  b.item(actions, "joinmlistxx", "&Join the mailinglist", [=] { web()->JoinMailingList(); },
         kDisabled);
  b.item(actions, "options_setcountryxxx", "Set your countr&y", [=] { life()->SetCountry(); });
  b.separator(actions, "actions_empty1");
  b.item(actions, "cleartop10", "&Clear local highscore", [=] { scores()->ClearLocalTopTen(); });
  b.item(actions, "hidehighscoretablesxxx", "Hide &highscore tables",
         [=] { scores()->ToggleTables(); });
  b.separator(actions, "empty3xxx");
  QMenu* send = b.submenu(actions, "sendscorexxx", "&Send highscore", kDisabled);
  b.sendItems(send, "MMplace", [=](int row) { scores()->SendHighScore(row); });
  b.separator(actions, "empty4xxx");
  b.item(actions, "refreshglobalxx", "Re&fresh global highscore",
         [=] { scores()->ShowGlobalTable(); }, kPlain, Qt::Key_F5);
  b.separator(actions, "emptywhatever1", kHidden);

  QMenu* options = b.submenu(m, "optionsxxxx", "&Options");
  b.item(options, "options_splash", "Show splas&hscreen at startup",
         [=] { life()->ToggleSplash(); }, kCheckable | kDisabled);
  b.item(options, "soundxxx", "&Sound effects", [=] { life()->ToggleSound(); }, kCheckable,
         Qt::Key_F3);
  b.separator(options, "options_empty5");
  b.item(options, "warnbeforequitxxx", "Warn before &quitting the game",
         [=] { life()->ToggleQuitWarning(); }, kCheckable);
  b.item(options, "startingnewgamexxx", "Warn before starting new &game",
         [=] { life()->ToggleNewGameWarning(); }, kCheckable);
  b.item(options, "warnbeforewebxxx", "Warn before visiting &website",
         [=] { life()->ToggleWebWarning(); }, kCheckable);
  b.item(options, "zeropointsxxx", "Warn before &zero points",
         [=] { life()->ToggleZeroWarning(); }, kCheckable);
  b.separator(options, "options_empty1");
  b.item(options, "options_randombg", "&Random background picture",
         [=] { look()->ToggleRandomBackground(); }, kCheckable);
  b.item(options, "bg_stretch", "S&tretch background picture", [=] { look()->ToggleStretch(); },
         kCheckable | kHidden, Qt::Key_F7);

  QMenu* www = b.submenu(m, "wwwxxx", "&Web");
  b.item(www, "html", "Visit &Zorvane Dice homepage", [=] { web()->VisitHomepage(); }, kPlain,
         Qt::Key_F9);
  b.separator(www, "emptywhatever2");
  b.item(www, "www_backgrounds", "Download more &backgrounds",
         [=] { web()->DownloadBackgrounds(); });
  b.item(www, "www_highscore", "View and download &highscoretables",
         [=] { web()->ViewHighScoreTables(); });
  b.separator(www, "web_empty2");
  b.item(www, "web_helponlinexx", "Help &Online", [=] { web()->HelpOnline(); });
  b.separator(m, "xxempty12");

  QMenu* help = b.submenu(m, "helpzzz", "&Help");
  b.item(help, "help", "&Help Online", [=] { web()->HelpOnline(); }, kPlain, Qt::Key_F2);
  b.separator(help, "help_empty3");
  b.item(help, "help_whatsnew", "&What's new in this version", [=] { web()->WhatsNew(); });
  b.separator(help, "help_empty2");
  b.item(help, "sendmeanmailxxx", "E-&mail me", [=] { web()->MailMe(); });
  b.separator(help, "help_empty1", kHidden);
  b.separator(m, "emptyregxx");
  b.item(m, "aboutyatzyzzz", "About &Zorvane Dice", [=] { life()->ShowAbout(); });
  b.separator(m, "empty12xxx", kHidden);
  b.item(m, "exitzzz", "E&xit", [this] { close(); });

  // Only ever opened at the pointer, never part of the bar.
  popupMenu_ = new QMenu(QStringLiteral("Popup"), this);
  popupMenu_->setObjectName(QStringLiteral("popuplocalxxx"));
  QMenu* p = popupMenu_;
  b.item(p, "popuplocal_viewglobalhs", "View/download global highscore",
         [=] { web()->ViewHighScoreTables(); });
  b.item(p, "popuplocal_clearlocalhsxxx", "Clear local highscore",
         [=] { scores()->ClearLocalTopTen(); });
  b.item(p, "popup_hidehsxxx", "Hide highscore tables", [=] { scores()->HideTablesPopup(); });
  b.separator(p, "empty15xxx");
  QMenu* popupSend = b.submenu(p, "popuplocal_sendhighscorexxx", "Send highscore", kDisabled);
  b.sendItems(popupSend, "Mplace", [=](int row) { scores()->SendHighScore(row); });
  b.separator(p, "empty16xxx");
  b.item(p, "refreshglobalxxx", "Refresh global highscore", [=] { scores()->ShowGlobalTable(); });
}

}  // namespace zd
