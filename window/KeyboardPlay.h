#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "game/CategoryId.h"

class QKeyEvent;
class QWidget;

namespace zd {

class Announcer;
class BoardElements;
class BookingPreview;

// The whole game from the keyboard, over the board's elements:
// - Tab and Shift+Tab move the focus through the dice, Roll, Deselect and the
//   open categories, skipping what is disabled or hidden; a category takes
//   the focus on its click area;
// - the arrow keys move within the dice and within a column of categories,
//   booked ones included, and between the columns on the same row;
// - Space or Return presses the focused element as a left click does;
// - 1 to 6 hold or release that die wherever the focus is;
// - the roll that uses up the rolls leaves the focus of Roll on the first
//   die, where a further Space books nothing.
// While the focus is the keyboard's, the focused element wears a ring; a
// focused category's accessible name tells its points. Before the first roll,
// when Roll is all there is, its accessible description says why, and Tab
// says it again. A mouse player sees nothing of these.
class KeyboardPlay : public QObject {
 public:
  // press: the window's left-click routing for an element.
  using Press = std::function<void(QWidget*)>;
  KeyboardPlay(BoardElements& board, const BookingPreview& preview, Announcer& announcer,
               Press press);
  ~KeyboardPlay() override;
  KeyboardPlay(const KeyboardPlay&) = delete;
  KeyboardPlay& operator=(const KeyboardPlay&) = delete;

  // The keys it answers, as the manual page names them.
  static QStringList keyNames();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class FocusRing;
  static constexpr int kElementCount = 6 + 2 + kCategoryCount;

  bool handleKey(const QKeyEvent& key);
  QWidget* focusedElement() const;
  QWidget* nextTabStop(QWidget* from, bool forward) const;
  QWidget* arrowTarget(QWidget* from, int key) const;
  void moveFocus(QWidget* to, Qt::FocusReason reason);
  void focusChanged(QWidget* element, const QEvent& event);
  void updateRing();
  std::optional<CategoryId> categoryAt(QWidget* element) const;
  bool isOpen(CategoryId category) const;
  bool isBooked(CategoryId category) const;
  void categoryChanged(CategoryId category);
  QString categoryName(CategoryId category, bool focused) const;
  void updateRollDescription();

  BoardElements& board_;
  const BookingPreview& preview_;
  Announcer& announcer_;
  Press press_;
  QWidget* window_;
  // In the order of Tab: the dice, Roll, Deselect, the categories' click areas.
  std::array<QWidget*, kElementCount> elements_{};
  QPointer<FocusRing> ring_;
  // The focus came from the keyboard: a key moved it there.
  bool keyboardFocus_ = false;
  // Roll had the focus when it was disabled.
  bool rollDisabledWithFocus_ = false;
};

}  // namespace zd
