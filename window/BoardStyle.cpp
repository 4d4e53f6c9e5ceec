/*
 * Answers two kinds of question in place of the platform's style. standardIcon gives no picture
 * for the tool bar extension buttons, paints the four message box icons through drawnBoxIcon and
 * leaves other icons to QProxyStyle. styleHint switches off the icons in dialog button boxes and
 * passes other hints on.
 */
#include "window/BoardStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zd {
namespace {

// A box's icon, drawn at `side` pixels on the grid of a 32-pixel one.
QPixmap drawnBoxIcon(QStyle::StandardPixmap icon, int side) {
  QPixmap pixmap(side, side);
  // A new pixmap's content is undefined, so the area outside the shape has to be cleared first.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The coordinates below stay in 32 units whatever the size: at side 64 the factor is 2, and the
  // 29-unit disc spans 58 pixels.
  painter.scale(side / 32.0, side / 32.0);
  // The text is centred between top and the lower edge. With top at 7 its middle lies at 19.5
  // instead of 16, down where the triangle is wide enough for the mark.
  const auto mark = [&painter](const QString& text, const QColor& colour, int top) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(22);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QRectF(0, top, 32, 32 - top), Qt::AlignHCenter | Qt::AlignVCenter, text);
  };
  switch (icon) {
    case QStyle::SP_MessageBoxCritical:
      painter.setPen(QPen(QColor(128, 0, 0), 1));
      painter.setBrush(QColor(204, 0, 0));
      painter.drawEllipse(QRectF(1.5, 1.5, 29, 29));
      // Round caps on a pen 4 wide carry each stroke 2 units past its end points.
      painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(QPointF(10, 10), QPointF(22, 22));
      painter.drawLine(QPointF(22, 10), QPointF(10, 22));
      break;
    case QStyle::SP_MessageBoxWarning: {
      QPainterPath triangle;
      triangle.moveTo(16, 2);
      triangle.lineTo(30.5, 29);
      triangle.lineTo(1.5, 29);
      triangle.closeSubpath();
      painter.setPen(QPen(QColor(96, 72, 0), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.setBrush(QColor(255, 204, 0));
      painter.drawPath(triangle);
      mark(QStringLiteral("!"), Qt::black, 7);
      break;
    }
    // Question and information share the blue disc and differ only in their character.
    default:
      painter.setPen(QPen(QColor(0, 48, 112), 1));
      painter.setBrush(QColor(0, 90, 190));
      painter.drawEllipse(QRectF(1.5, 1.5, 29, 29));
      mark(icon == QStyle::SP_MessageBoxQuestion ? QStringLiteral("?") : QStringLiteral("i"), Qt::white, 0);
      break;
  }
  return pixmap;
}

}  // namespace

QIcon BoardStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                               const QWidget* widget) const {
  switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
    case SP_ToolBarVerticalExtensionButton:
      return {};
    case SP_MessageBoxInformation:
    case SP_MessageBoxWarning:
    case SP_MessageBoxCritical:
    case SP_MessageBoxQuestion: {
      QIcon drawn;
      // With two sizes to choose from, QIcon can serve a 64-pixel request without enlarging the
      // small drawing.
      for (const int side : {32, 64}) drawn.addPixmap(drawnBoxIcon(icon, side));
      return drawn;
    }
    default:
      return QProxyStyle::standardIcon(icon, option, widget);
  }
}

int BoardStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
  if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace zd
