#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <array>

#include "game/BoardView.h"
#include "window/BoardElements.h"
#include "window/Commands.h"
#include "window/DicePictures.h"

class QAccessibleInterface;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;

namespace zd {

class BackgroundPicture;
class OpenBoxes;
class SoundEffects;

// The main window: the board with its dice, Roll button, categories, points,
// message lines and high-score labels over the background picture, the menu
// bar and the two pop-up menus. It draws what the game tells it through
// BoardView, routes every click, key and menu item to a command, and offers
// its elements by role to the screen sides of the subsystems. The automatic
// roll waits while any of the program's modal boxes is open.
class Form1 : public QMainWindow, public BoardView, public BoardElements {
  Q_OBJECT

 public:
  Form1(SoundEffects& sound, OpenBoxes& openBoxes, QWidget* parent = nullptr);
  ~Form1() override;

  // Must be set before the window is shown.
  void setCommands(const WindowCommands& commands);

  QMenu* mainMenu() const { return mainMenu_; }
  QMenu* highScorePopup() const { return popupMenu_; }

  // The element the background picture lies in (skinpic).
  QWidget* backgroundArea() const;

  // Twips of the layout in this window's logical pixels.
  int px(int twips) const;

  // A press on a board element by a key or by assistive technology: the left
  // click's routing, and nothing while a modal box is open.
  void press(QWidget* element);

  // BoardView
  void ShowDieFace(int die, int face) override;
  void ShowDieHighlighted(int die, int face) override;
  void ShowDiceBlank(const std::array<DieSlot, 6>& rolling) override;
  void ShowDiceFaces(const std::array<DieSlot, 6>& rolled) override;
  void SetDiceVisible(bool visible) override;
  void SetRollEnabled(bool enabled) override;
  void SetDeselectEnabled(bool enabled) override;
  void SetCategoryEnabled(CategoryId category, bool enabled) override;
  void SetClickAreaVisible(CategoryId category, bool visible) override;
  void SetResultText(CategoryId category, const BoardText& text) override;
  void SetResultHighlight(CategoryId category, bool isMaximum) override;
  void SetInfoText(const BoardText& text) override;
  void SetTotalText(const BoardText& text) override;
  void SetRollsLeftText(int rollsLeft) override;
  std::string GetRollsLeftText() const override;
  void SetSubtotalText(const BoardText& text) override;
  void SetSubtotalTooltip(const BoardText& text) override;
  void SetSubtotalVisible(bool visible) override;
  void SetBonusTagVisible(bool visible) override;
  void SetYatzyTagVisible(bool visible) override;
  void PlaySound(SoundCue cue) override;
  void StartAutoRoll() override;
  void StopAutoRoll() override;

  // BoardElements
  QLabel* label(BoardLabel which) const override;
  QLabel* tableLabel(TableLabel kind, int row) const override;
  QWidget* marker(TableMarker which) const override;
  QLabel* categoryLabel(CategoryId category) const override;
  QLabel* pointsLabel(CategoryId category) const override;
  QLabel* clickArea(CategoryId category) const override;
  QLabel* die(int number) const override;
  QPushButton* rollButton() const override { return roll_; }
  QAction* action(MenuItem item) const override;
  QAction* sendItem(SendMenu menu, int row) const override;
  void setBackgroundPicture(const QImage& picture, bool stretched) override;
  bool setDiceColourSet(const QString& set) override;

 signals:
  // The board has been painted for the first time.
  void firstPainted();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // What a mouse button on an element does.
  enum class Target {
    Passive,       // left: drag the window; right: main menu
    HighScoreRow,  // left: drag the window; right: high-score pop-up
    Roll,          // the button handles the left button itself
    Die,
    Deselect,
    Category,
    ClickArea,
    LocalWord,
    GlobalWord,
  };
  struct Route {
    Target target = Target::Passive;
    int number = 0;  // die 1..6 or category 1..20
  };
  struct DieLook {
    enum class Kind { Plain, Blank, Highlighted } kind = Kind::Plain;
    int face = 0;
  };

  void buildBoard();
  void buildDice();
  void buildCategories();
  void buildHighScoreArea();
  void buildMenus();
  void autoRollTick();
  QLabel* addLabel(const char* name, int left, int top, int width, int height,
                   const QString& text, const QFont& font, Qt::Alignment alignment,
                   Route route);
  void routeMouse(QWidget* widget, Route route);
  void leftClick(const Route& route, QWidget* widget);
  bool hasLeftCommand(const Route& route) const;
  // Assistive technology's press on the labels a left click acts on (Form1Accessible.cpp).
  class PressableAccessible;
  class DieAccessible;
  static QAccessibleInterface* pressableAccessible(const QString& key, QObject* object);
  static QAccessibleInterface* submenuItemAccessible(const QString& key, QObject* object);
  void showDie(int die, DieLook look);
  // Draws the dice again, all or only the held ones, from what they show.
  void redrawDice(bool heldOnly);
  void updateDieAccessibleName(int die);
  // A die shows its highlighted picture (Form1Accessible.cpp).
  bool dieHeld(int die) const;
  // Tells assistive technology when a die's hold changed.
  void holdShown(int die);
  const WindowCommands& commands() const;
  void startDrag(QPoint globalPos);
  void dragTo(QPoint globalPos);

  SoundEffects& sound_;
  OpenBoxes& openBoxes_;
  // A tick of the automatic roll that came while a box was open.
  bool tickWaiting_ = false;
  const WindowCommands* commands_ = nullptr;
  DicePictures pictures_;
  QString diceColourSet_ = QStringLiteral("GOLD");
  qreal dpi_ = 96.0;

  QWidget* board_ = nullptr;
  BackgroundPicture* skinpic_ = nullptr;
  std::array<QLabel*, 6> dice_{};
  std::array<QLabel*, kBoardLabelCount> labels_{};
  std::array<QLabel*, kCategoryCount> categoryLabels_{};
  std::array<QLabel*, kCategoryCount> pointsLabels_{};
  std::array<QLabel*, kCategoryCount> clickAreas_{};
  std::array<std::array<QLabel*, 10>, 4> tableLabels_{};
  std::array<QWidget*, 2> markers_{};
  std::array<QAction*, kMenuItemCount> actions_{};
  std::array<std::array<QAction*, 10>, 2> sendItems_{};
  std::array<DieLook, 6> dieLooks_{};
  std::array<bool, 6> heldTold_{};
  QPushButton* roll_ = nullptr;
  QTimer* timer1_ = nullptr;
  QMenu* mainMenu_ = nullptr;
  QMenu* popupMenu_ = nullptr;
  QHash<const QObject*, Route> routes_;

  QPointer<QWidget> pressed_;
  bool screenWatched_ = false;
  bool dragging_ = false;
  bool systemMoveTried_ = false;
  QPoint dragStartGlobal_;
  QPoint dragStartWindow_;
};

}  // namespace zd
