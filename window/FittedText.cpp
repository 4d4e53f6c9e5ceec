#include "window/FittedText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace zd {

namespace {

constexpr qreal kStep = 0.25;

void fitNow(QLabel& label, const QString& text, const QFont& designed, qreal smallest) {
  const qreal room = label.contentsRect().width();
  QFont font = designed;
  const qreal width = QFontMetricsF(font).horizontalAdvance(text);
  if (width > room && font.pointSizeF() > smallest) {
    // From the size in proportion, then down step by step: hinting makes the
    // width no exact multiple of the size.
    qreal points = std::floor(font.pointSizeF() * room / width / kStep) * kStep;
    points = std::max(points, smallest);
    font.setPointSizeF(points);
    while (points > smallest && QFontMetricsF(font).horizontalAdvance(text) > room) {
      points -= kStep;
      font.setPointSizeF(points);
    }
  }
  if (label.font() != font) label.setFont(font);
}

// Measuring needs the font database, which start-up fills on a thread of its
// own while the board is being filled: a label of a window not yet shown
// is fitted when its window is, so that start-up does not wait for it.
class FitWhenShown : public QObject {
 public:
  explicit FitWhenShown(QLabel& label) : QObject(&label), label_(label), window_(label.window()) {
    setObjectName(kName);
    window_->installEventFilter(this);
  }
  static FitWhenShown& of(QLabel& label) {
    QObject* pending = label.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly);
    return pending ? *static_cast<FitWhenShown*>(pending) : *new FitWhenShown(label);
  }
  void wait(const QFont& designed, qreal smallest) {
    designed_ = designed;
    smallest_ = smallest;
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show) {
      window_->removeEventFilter(this);
      fitNow(label_, label_.text(), designed_, smallest_);
      deleteLater();
    }
    return false;
  }

 private:
  static constexpr const char* kName = "fit when shown";
  QLabel& label_;
  QWidget* window_;
  QFont designed_;
  qreal smallest_ = 0;
};

}  // namespace

void showFitted(QLabel& label, const QString& text, const QFont& designed, qreal smallest) {
  label.setText(text);
  if (label.window()->isVisible()) {
    fitNow(label, text, designed, smallest);
    return;
  }
  if (label.font() != designed) label.setFont(designed);
  FitWhenShown::of(label).wait(designed, smallest);
}

}  // namespace zd
