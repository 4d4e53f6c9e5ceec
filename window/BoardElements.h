#pragma once

#include "game/CategoryId.h"

class QAction;
class QImage;
class QString;
class QLabel;
class QPushButton;
class QWidget;

namespace zd {

// The board's labels other than the dice, the categories and the tables.
enum class BoardLabel {
  Info,             // info
  Total,            // total
  RollsLeftCaption, // Label2
  RollsLeft,        // rollsleft
  Deselect,         // deselect
  Subtotal,         // subtotal
  BonusTag,         // bonustag
  YatzyTag,         // po20
  LocalWord,        // Label1
  GlobalWord,       // Label3
  GlobalDate,       // globaldate
};
inline constexpr int kBoardLabelCount = static_cast<int>(BoardLabel::GlobalDate) + 1;

// The labels of a top-ten row.
enum class TableLabel {
  LocalName,     // top1 … top10
  LocalPoints,   // top1b … top10b
  GlobalName,    // gtop1 … gtop10
  GlobalPoints,  // gtop1b … gtop10b
};

enum class TableMarker {
  Local,   // blipp1
  Global,  // blipp2
};

// Every menu item that some part of the program changes (caption, check mark,
// enabled, visible) or triggers.
enum class MenuItem {
  NewGame,                // newgamezzz
  LoadBackground,         // loadbackxxx
  StartDesigner,          // actions_startdesign
  DownloadBackgroundsActions,  // actions_dlbg
  JoinMailingList,        // joinmlistxx
  SetCountry,             // options_setcountryxxx
  ClearLocal,             // cleartop10
  HideTables,             // hidehighscoretablesxxx
  SendHighScore,          // sendscorexxx (the Actions submenu)
  RefreshGlobal,          // refreshglobalxx
  Splash,                 // options_splash
  Sound,                  // soundxxx
  QuitWarning,            // warnbeforequitxxx
  NewGameWarning,         // startingnewgamexxx
  WebWarning,             // warnbeforewebxxx
  ZeroWarning,            // zeropointsxxx
  RandomBackground,       // options_randombg
  Stretch,                // bg_stretch
  Homepage,               // html
  DownloadBackgroundsWeb, // www_backgrounds
  ViewHighScores,         // www_highscore
  HelpOnlineWeb,          // web_helponlinexx
  Help,                   // help
  WhatsNew,               // help_whatsnew
  MailMe,                 // sendmeanmailxxx
  About,                  // aboutyatzyzzz
  Exit,                   // exitzzz
  PopupViewGlobal,        // popuplocal_viewglobalhs
  PopupClearLocal,        // popuplocal_clearlocalhsxxx
  PopupHideTables,        // popup_hidehsxxx
  PopupSendHighScore,     // popuplocal_sendhighscorexxx (the pop-up submenu)
  PopupRefreshGlobal,     // refreshglobalxxx
};
inline constexpr int kMenuItemCount = static_cast<int>(MenuItem::PopupRefreshGlobal) + 1;

// The two sets of send items.
enum class SendMenu {
  Actions,  // MMplace1 … MMplace10
  Popup,    // Mplace1 … Mplace10
};

// The board's elements by role, for the screen sides of the subsystems. The
// window's element table is the one place that knows their object names.
class BoardElements {
 public:
  virtual ~BoardElements() = default;
  virtual QLabel* label(BoardLabel which) const = 0;
  virtual QLabel* tableLabel(TableLabel kind, int row) const = 0;  // row 1..10
  virtual QWidget* marker(TableMarker which) const = 0;
  virtual QLabel* categoryLabel(CategoryId category) const = 0;
  virtual QLabel* pointsLabel(CategoryId category) const = 0;
  virtual QLabel* clickArea(CategoryId category) const = 0;
  virtual QLabel* die(int number) const = 0;  // 1..6
  virtual QPushButton* rollButton() const = 0;
  virtual QAction* action(MenuItem item) const = 0;
  virtual QAction* sendItem(SendMenu menu, int row) const = 0;  // row 1..10

  // The picture behind the board (skinpic), at its own size from the top left
  // or stretched over the picture area; a null image shows the plain board.
  virtual void setBackgroundPicture(const QImage& picture, bool stretched) = 0;
  // The colour set of the held dice (A, BLUE, ... Y); held dice are redrawn.
  // False, with nothing changed, for a name that is no set.
  virtual bool setDiceColourSet(const QString& set) = 0;
};

}  // namespace zd
