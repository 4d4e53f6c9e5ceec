#include "window/FittedText.h"

#include <QFontMetricsF>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace zd {

namespace {
constexpr qreal kStep = 0.25;
}  // namespace

void showFitted(QLabel& label, const QString& text, const QFont& designed, qreal smallest) {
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
  label.setText(text);
}

}  // namespace zd
