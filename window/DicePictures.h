#pragma once

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QPainter;
class QRectF;

namespace zd {

// The 79 die pictures built into the program, drawn by code rather than stored:
// the plain faces "1".."6" (light grey), the blank "7" (black, shown while a die
// rolls) and, for each of the twelve colour sets, the highlighted faces named
// set + digit ("GOLD5"). Names are matched without regard to case, as resource
// names are on the platform the background files come from.
class DicePictures {
 public:
  // Logical size of every picture, in pixels.
  static constexpr int kSize = 45;

  // The twelve colour sets: A, BLUE, D, G, GOLD, LIGHTBLUE, O, P, R, STEEL, T, Y.
  static const QStringList& setNames();
  // Every picture name: "1".."7", then each set's faces 1..6.
  static QStringList allNames();
  static bool hasPicture(const QString& name);
  // True when the colour set has pictures, i.e. set + "1" .. set + "6" exist.
  static bool hasSet(const QString& set);

  // The picture drawn at the device pixel ratio (kSize * ratio device pixels,
  // with the ratio set, so it always covers kSize x kSize logical pixels), or a
  // null pixmap when there is no picture of that name. Drawn once per name and
  // ratio, then served from the cache. Needs a QGuiApplication.
  QPixmap picture(const QString& name, qreal devicePixelRatio = 1.0);

  // The same picture as an image, drawn afresh; null when the name is unknown.
  static QImage image(const QString& name, qreal devicePixelRatio = 1.0);

  // Draws the picture into any rectangle (large dice for the icon and the
  // splash picture). Draws nothing and returns false when the name is unknown.
  static bool paint(QPainter& painter, const QRectF& rect, const QString& name);

 private:
  QHash<QString, QPixmap> cache_;
};

}  // namespace zd
