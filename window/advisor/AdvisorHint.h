#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QThread>
#include <array>
#include <atomic>
#include <memory>
#include <optional>

#include "advisor/Advisor.h"
#include "game/GameState.h"
#include "window/BoardElements.h"

class QAction;
class QFrame;

namespace zd {

// The advisor's hint, asked for with F8 (a shortcut of the window, in no
// menu): the dice it would hold are outlined, those held now that it would
// release outlined otherwise, and the category it would book is marked, and
// the message line (in a smaller size where the words need it) and the
// board's accessible description say it in words, until the next action,
// which puts the message line back as it
// was. The advice is worked out on a thread of its own from a position taken
// here; a newer action drops an advice still on its way. Nothing of the game
// changes.
class AdvisorHint final : public QObject {
  Q_OBJECT

 public:
  // The shortcut goes to `window`; the description to `board`.
  AdvisorHint(QWidget& window, QWidget& board, BoardElements& elements, const GameState& state);
  ~AdvisorHint() override;

  // F8: asks the advisor about the game as it is now. Ignored while the next
  // turn's automatic roll is still to come.
  void request();
  // The next action: the hint goes, or the advice on its way is dropped.
  void dismiss();
  // A roll has been made: the dice on the board are the ones to advise on.
  void diceRolled();

  bool showing() const { return showing_; }
  QAction* shortcut() const { return shortcut_; }
  // The outline around die 1..6 (around a die to hold or to release) and
  // around a category's label.
  const QFrame* dieOutline(int die) const { return dieOutlines_[static_cast<std::size_t>(die - 1)]; }
  const QFrame* categoryOutline(CategoryId category) const {
    return categoryOutlines_[static_cast<std::size_t>(toNumber(category) - 1)];
  }

 signals:
  // The hint is on the board.
  void shown();

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void present(unsigned long long request, const advisor::Advice& advice, const QString& words);
  QFrame* outline(QWidget* around);
  static void showOutline(QFrame* frame, QWidget* around);

  QWidget& board_;
  BoardElements& elements_;
  const GameState& state_;
  QAction* shortcut_ = nullptr;
  std::array<QFrame*, 6> dieOutlines_{};
  std::array<QFrame*, kCategoryCount> categoryOutlines_{};

  bool showing_ = false;
  QString messageBefore_;
  QFont fontBefore_;
  QString descriptionBefore_;
  int bookingsAtLastRoll_ = 0;

  // The thread's own advisor; only the thread touches it.
  QThread thread_;
  QObject* worker_ = nullptr;
  std::unique_ptr<advisor::Advisor> advisor_;
  std::atomic<unsigned long long> latest_{0};
};

}  // namespace zd
