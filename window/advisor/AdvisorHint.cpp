#include "window/advisor/AdvisorHint.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "window/FittedText.h"

namespace zd {
namespace {

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A band of 3 pixels along the inside of its edge; the inside is left clear.
// What to hold or book has a whole cyan band, a die to release a dashed
// orange one, told apart by their colour and by their shape. Painted rather
// than styled: a style sheet on each of the 26 outlines costs more than
// building the board.
class OutlineFrame final : public QFrame {
 public:
  using QFrame::QFrame;
  void setDashed(bool dashed) { dashed_ = dashed; }

 protected:
  void paintEvent(QPaintEvent*) override {
    constexpr int kBand = 3;
    constexpr int kDash = 6;
    constexpr int kGap = 4;
    const QColor colour = dashed_ ? QColor(255, 140, 0) : QColor(0, 230, 255);
    QPainter painter(this);
    const QRect r = rect();
    // Runs along each side; a dashed band starts each side with a dash, so the corners are drawn.
    const auto run = [&](int from, int length, const auto& part) {
      for (int at = 0; at < length; at += dashed_ ? kDash + kGap : length) {
        part(from + at, std::min(dashed_ ? kDash : length, length - at));
      }
    };
    run(r.left(), r.width(), [&](int x, int w) {
      painter.fillRect(x, r.top(), w, kBand, colour);
      painter.fillRect(x, r.bottom() - kBand + 1, w, kBand, colour);
    });
    run(r.top(), r.height(), [&](int y, int h) {
      painter.fillRect(r.left(), y, kBand, h, colour);
      painter.fillRect(r.right() - kBand + 1, y, kBand, h, colour);
    });
  }

 private:
  bool dashed_ = false;
};

}  // namespace

AdvisorHint::AdvisorHint(QWidget& window, QWidget& board, BoardElements& elements,
                         const GameState& state)
    : board_(board), elements_(elements), state_(state) {
  shortcut_ = new QAction(&window);
  shortcut_->setShortcut(QKeySequence(Qt::Key_F8));
  shortcut_->setShortcutContext(Qt::WindowShortcut);
  window.addAction(shortcut_);
  connect(shortcut_, &QAction::triggered, this, &AdvisorHint::request);
  // Any menu item is a next action too, also when chosen by its key.
  for (int item = 0; item < kMenuItemCount; ++item) {
    if (QAction* action = elements.action(static_cast<MenuItem>(item))) {
      connect(action, &QAction::triggered, this, &AdvisorHint::dismiss);
    }
  }
  qApp->installEventFilter(this);

  for (int d = 1; d <= 6; ++d) dieOutlines_[static_cast<std::size_t>(d - 1)] = outline(elements.die(d));
  for (int c = 1; c <= kCategoryCount; ++c) {
    categoryOutlines_[static_cast<std::size_t>(c - 1)] =
        outline(elements.categoryLabel(categoryFromNumber(c)));
  }

  worker_ = new QObject;
  worker_->moveToThread(&thread_);
  connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
  thread_.start();
}

bool AdvisorHint::eventFilter(QObject* watched, QEvent* event) {
  // A press of a mouse button anywhere is the next action, before it acts.
  if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
    dismiss();
  }
  return QObject::eventFilter(watched, event);
}

AdvisorHint::~AdvisorHint() {
  latest_ = 0;
  thread_.quit();
  thread_.wait();
}

// A frame drawn just outside the element, above it, that lets every click through.
QFrame* AdvisorHint::outline(QWidget* around) {
  auto* frame = new OutlineFrame(around->parentWidget());
  frame->setAttribute(Qt::WA_TransparentForMouseEvents);
  frame->setFocusPolicy(Qt::NoFocus);
  frame->hide();
  return frame;
}

void AdvisorHint::showOutline(QFrame* frame, QWidget* around) {
  frame->setGeometry(around->geometry().adjusted(-4, -4, 4, 4));
  frame->raise();
  frame->show();
}

void AdvisorHint::request() {
  if (showing_) return;
  // Between a booking and the next turn's automatic roll the dice on the
  // board belong to the turn that ended.
  if (state_.gameRollCount > 0 && state_.scorecard.categoriesUsed != bookingsAtLastRoll_) return;
  const unsigned long long request = ++latest_;
  const advisor::Position position = advisor::Position::of(state_);
  QMetaObject::invokeMethod(worker_, [this, request, position] {
    if (latest_ != request) return;
    if (!advisor_) advisor_ = std::make_unique<advisor::Advisor>();
    const advisor::Advice advice = advisor_->advise(position);
    const QString words = qs(advisor::describe(advice, position.faces));
    QMetaObject::invokeMethod(this, [this, request, advice, words] { present(request, advice, words); },
                              Qt::QueuedConnection);
  }, Qt::QueuedConnection);
}

void AdvisorHint::present(unsigned long long request, const advisor::Advice& advice, const QString& words) {
  if (latest_ != request || showing_ || words.isEmpty()) return;
  QLabel* info = elements_.label(BoardLabel::Info);
  messageBefore_ = info->text();
  fontBefore_ = info->font();
  descriptionBefore_ = board_.accessibleDescription();
  showFitted(*info, words, fontBefore_);
  board_.setAccessibleDescription(words);
  if (advice.action == advisor::Advice::Action::Book) {
    const std::size_t c = static_cast<std::size_t>(toNumber(advice.category) - 1);
    showOutline(categoryOutlines_[c], elements_.categoryLabel(advice.category));
  } else {
    for (std::size_t d = 0; d < 6; ++d) {
      if (!advice.hold[d] && !advice.release[d]) continue;
      static_cast<OutlineFrame*>(dieOutlines_[d])->setDashed(advice.release[d]);
      showOutline(dieOutlines_[d], elements_.die(static_cast<int>(d) + 1));
    }
  }
  showing_ = true;
  emit shown();
}

void AdvisorHint::dismiss() {
  ++latest_;
  if (!showing_) return;
  showing_ = false;
  for (QFrame* frame : dieOutlines_) frame->hide();
  for (QFrame* frame : categoryOutlines_) frame->hide();
  QLabel* info = elements_.label(BoardLabel::Info);
  info->setFont(fontBefore_);
  info->setText(messageBefore_);
  board_.setAccessibleDescription(descriptionBefore_);
}

void AdvisorHint::diceRolled() { bookingsAtLastRoll_ = state_.scorecard.categoriesUsed; }

}  // namespace zd
