#include "window/KeyboardPlay.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <algorithm>

#include "game/BookingPreview.h"
#include "window/Announcer.h"
#include "window/BoardElements.h"
#include "window/SpokenPoints.h"

namespace zd {
namespace {

// A black line edged with white on both sides stands out from any picture:
// where the picture is light the black line shows, where it is dark the
// white edges do, and the line itself always meets white.
constexpr int kEdgeWidth = 1;
constexpr int kLineWidth = 2;
constexpr int kRingWidth = kEdgeWidth + kLineWidth + kEdgeWidth;

// The columns of categories: the upper section, then the second and third.
struct Column {
  int first, last;
};
constexpr Column kColumns[] = {{1, 6}, {7, 13}, {14, 20}};

int columnOf(int category) {
  return category <= kColumns[0].last ? 0 : category <= kColumns[1].last ? 1 : 2;
}

}  // namespace

// Drawn over the board around the focused element; the mouse goes through it.
class KeyboardPlay::FocusRing : public QWidget {
 public:
  explicit FocusRing(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

  void surround(const QRect& element) {
    setGeometry(element.adjusted(-kRingWidth, -kRingWidth, kRingWidth, kRingWidth));
    raise();
    show();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const auto band = [&](int from, int to, const QColor& colour) {
      QPainterPath path;
      path.setFillRule(Qt::OddEvenFill);
      path.addRect(QRectF(rect()).adjusted(from, from, -from, -from));
      path.addRect(QRectF(rect()).adjusted(to, to, -to, -to));
      painter.fillPath(path, colour);
    };
    band(0, kEdgeWidth, Qt::white);
    band(kEdgeWidth, kEdgeWidth + kLineWidth, Qt::black);
    band(kEdgeWidth + kLineWidth, kRingWidth, Qt::white);
  }
};

KeyboardPlay::KeyboardPlay(BoardElements& board, const BookingPreview& preview,
                           Announcer& announcer, Press press)
    : board_(board),
      preview_(preview),
      announcer_(announcer),
      press_(std::move(press)),
      window_(board.die(1)->window()) {
  for (int k = 1; k <= 6; ++k) elements_[static_cast<std::size_t>(k - 1)] = board.die(k);
  elements_[6] = board.rollButton();
  elements_[7] = board.label(BoardLabel::Deselect);
  for (int n = 1; n <= kCategoryCount; ++n) {
    elements_[static_cast<std::size_t>(7 + n)] = board.clickArea(categoryFromNumber(n));
  }

  // Labels take the focus from keys only, never from a click; Roll keeps its own.
  for (QWidget* element : elements_) {
    if (element != board.rollButton()) element->setFocusPolicy(Qt::TabFocus);
    element->installEventFilter(this);
  }
  // Where the window moves the focus by itself (from an element that is
  // disabled or hidden), it follows the same order.
  for (std::size_t k = 1; k < elements_.size(); ++k) {
    QWidget::setTabOrder(elements_[k - 1], elements_[k]);
  }
  for (int n = 1; n <= kCategoryCount; ++n) {
    board.categoryLabel(categoryFromNumber(n))->installEventFilter(this);
    categoryChanged(categoryFromNumber(n));
  }
  window_->installEventFilter(this);
  ring_ = new FocusRing(board.die(1)->parentWidget());
  updateRollDescription();
}

KeyboardPlay::~KeyboardPlay() { delete ring_; }

bool KeyboardPlay::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      return handleKey(*static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      // The window passes the focus of a button it disables on along the Tab
      // order, which from Roll leads to the categories.
      if (watched == board_.rollButton() && event->type() == QEvent::FocusOut) {
        rollDisabledWithFocus_ = !board_.rollButton()->isEnabled();
      }
      if (watched != window_) focusChanged(static_cast<QWidget*>(watched), *event);
      break;
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
      // The dice are shown from the first roll of a game on.
      if (watched == board_.die(1)) updateRollDescription();
      break;
    case QEvent::EnabledChange:
      // The last roll: a player hammering Space to roll must not book with it.
      if (watched == board_.rollButton() && rollDisabledWithFocus_) {
        rollDisabledWithFocus_ = false;
        if (board_.die(1)->isVisible()) {
          board_.die(1)->setFocus(Qt::OtherFocusReason);
          updateRing();
        }
      }
      // Of the rest, only the category labels: a category opened or booked.
      if (const auto category = categoryAt(static_cast<QWidget*>(watched))) {
        categoryChanged(*category);
      }
      break;
    default:
      break;
  }
  return false;
}

QWidget* KeyboardPlay::focusedElement() const {
  QWidget* focused = window_->focusWidget();
  return std::find(elements_.begin(), elements_.end(), focused) != elements_.end() ? focused
                                                                                   : nullptr;
}

QStringList KeyboardPlay::keyNames() {
  return {QStringLiteral("Tab"),   QStringLiteral("Shift+Tab"), QStringLiteral("Left"),
          QStringLiteral("Right"), QStringLiteral("Up"),        QStringLiteral("Down"),
          QStringLiteral("Space"), QStringLiteral("Return"),    QStringLiteral("Enter"),
          QStringLiteral("1"),     QStringLiteral("2"),         QStringLiteral("3"),
          QStringLiteral("4"),     QStringLiteral("5"),         QStringLiteral("6")};
}

bool KeyboardPlay::handleKey(const QKeyEvent& key) {
  // Nothing on the board changes behind a box, whatever reaches it.
  if (QApplication::activeModalWidget() != nullptr) return true;
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  QWidget* focused = focusedElement();
  switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      const bool forward = key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier);
      QWidget* next = nextTabStop(focused, forward);
      if (next != nullptr && next == focused) {
        // The focus stays: nothing else would be said.
        announcer_.announce(next->accessibleDescription());
      } else if (next != nullptr) {
        moveFocus(next, forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      }
      return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (focused == nullptr) return false;
      // Taken at the ends too, where a button would pass the focus on.
      if (QWidget* to = arrowTarget(focused, key.key())) moveFocus(to, Qt::OtherFocusReason);
      return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (focused == nullptr) return false;
      if (key.isAutoRepeat()) return true;
      if (focused == board_.rollButton()) {
        // Space works the button as it always has; Return clicks it as its mnemonic does.
        if (key.key() == Qt::Key_Space) return false;
        board_.rollButton()->animateClick();
      } else {
        press_(focused);
      }
      return true;
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
    case Qt::Key_5:
    case Qt::Key_6: {
      if (key.isAutoRepeat()) return true;
      QWidget* die = board_.die(key.key() - Qt::Key_1 + 1);
      // A hidden die takes no click.
      if (die->isVisible()) press_(die);
      return true;
    }
    default:
      return false;
  }
}

QWidget* KeyboardPlay::nextTabStop(QWidget* from, bool forward) const {
  const int count = static_cast<int>(elements_.size());
  const auto found = std::find(elements_.begin(), elements_.end(), from);
  int at = found != elements_.end() ? static_cast<int>(found - elements_.begin())
                                    : (forward ? -1 : count);
  for (int step = 0; step < count; ++step) {
    at = ((forward ? at + 1 : at - 1) % count + count) % count;
    QWidget* element = elements_[static_cast<std::size_t>(at)];
    // A booked category's click area gives up the tab stop (categoryChanged).
    if (element->isVisible() && element->isEnabled() &&
        (element->focusPolicy() & Qt::TabFocus) != 0) {
      return element;
    }
  }
  return nullptr;
}

QWidget* KeyboardPlay::arrowTarget(QWidget* from, int key) const {
  const bool back = key == Qt::Key_Left || key == Qt::Key_Up;
  for (int k = 1; k <= 6; ++k) {
    if (board_.die(k) != from) continue;
    if (key != Qt::Key_Left && key != Qt::Key_Right) return nullptr;
    const int to = back ? k - 1 : k + 1;
    return to >= 1 && to <= 6 ? board_.die(to) : nullptr;
  }
  const auto category = categoryAt(from);
  if (!category) return nullptr;  // Roll and Deselect
  const int number = toNumber(*category);
  const int column = columnOf(number);
  const int row = number - kColumns[column].first;
  int to = 0;
  if (key == Qt::Key_Up || key == Qt::Key_Down) {
    to = back ? number - 1 : number + 1;
    if (to < kColumns[column].first || to > kColumns[column].last) return nullptr;
  } else {
    const int toColumn = back ? column - 1 : column + 1;
    if (toColumn < 0 || toColumn > 2) return nullptr;
    to = std::min(kColumns[toColumn].first + row, kColumns[toColumn].last);
  }
  const CategoryId target = categoryFromNumber(to);
  QWidget* area = board_.clickArea(target);
  return area->isVisible() && (isOpen(target) || isBooked(target)) ? area : nullptr;
}

bool KeyboardPlay::isOpen(CategoryId category) const {
  return board_.categoryLabel(category)->isEnabled();
}

// Until it is booked a category shows no points; before the first roll of a
// game every category is closed, neither open nor booked.
bool KeyboardPlay::isBooked(CategoryId category) const {
  return !isOpen(category) && !board_.pointsLabel(category)->text().isEmpty();
}

void KeyboardPlay::moveFocus(QWidget* to, Qt::FocusReason reason) {
  keyboardFocus_ = true;
  to->setFocus(reason);
  updateRing();
}

void KeyboardPlay::focusChanged(QWidget* element, const QEvent& event) {
  const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
  if (event.type() == QEvent::FocusIn) {
    if (reason == Qt::MouseFocusReason) keyboardFocus_ = false;
    // Roll's mnemonic.
    if (reason == Qt::ShortcutFocusReason) keyboardFocus_ = true;
  }
  // Sent before the focus event reaches assistive technology, which reads the name then.
  if (const auto category = categoryAt(element)) {
    element->setAccessibleName(categoryName(*category, event.type() == QEvent::FocusIn));
  }
  updateRing();
}

void KeyboardPlay::updateRing() {
  QWidget* focused = focusedElement();
  if (!keyboardFocus_ || focused == nullptr || !focused->hasFocus()) {
    ring_->hide();
    return;
  }
  QRect around = focused->geometry();
  if (const auto category = categoryAt(focused)) {
    around |= board_.categoryLabel(*category)->geometry();
    around |= board_.pointsLabel(*category)->geometry();
  }
  ring_->surround(around);
}

std::optional<CategoryId> KeyboardPlay::categoryAt(QWidget* element) const {
  for (int n = 1; n <= kCategoryCount; ++n) {
    const CategoryId category = categoryFromNumber(n);
    if (board_.clickArea(category) == element || board_.categoryLabel(category) == element) {
      return category;
    }
  }
  return std::nullopt;
}

void KeyboardPlay::categoryChanged(CategoryId category) {
  QWidget* area = board_.clickArea(category);
  // Tab passes over a booked category; the arrow keys still reach it.
  area->setFocusPolicy(isOpen(category) ? Qt::TabFocus : Qt::NoFocus);
  if (area->hasFocus()) area->setAccessibleName(categoryName(category, true));
}

void KeyboardPlay::updateRollDescription() {
  board_.rollButton()->setAccessibleDescription(
      board_.die(1)->isHidden() ? QStringLiteral("Roll the dice to begin") : QString());
}

QString KeyboardPlay::categoryName(CategoryId category, bool focused) const {
  const QString caption = board_.categoryLabel(category)->text();
  if (focused && isOpen(category)) {
    return QStringLiteral("%1, %2 if booked")
        .arg(caption, spokenPoints(QString::number(preview_.pointsIfBooked(category))));
  }
  if (focused && isBooked(category)) {
    return QStringLiteral("%1, booked for %2")
        .arg(caption, spokenBookedPoints(category, board_.pointsLabel(category)->text()));
  }
  return caption;
}

}  // namespace zd
