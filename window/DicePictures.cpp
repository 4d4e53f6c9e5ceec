#include "window/DicePictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRectF>

#include <array>
#include <optional>

namespace zd {
namespace {

struct DieStyle {
  QColor body;
  QColor pip;
  QColor rim;  // invalid: a rim in a darker shade of the body
};

struct ColourSet {
  const char* name;
  DieStyle style;
};

const QColor kDarkPip(32, 32, 38);

// The main tint of each set is its body colour, except GOLD (gold pips and rim
// on black) and STEEL (dark body, light pips).
const std::array<ColourSet, 12> kSets = {{
    {"A", {QColor(164, 164, 164), kDarkPip, {}}},
    {"BLUE", {QColor(172, 172, 255), kDarkPip, {}}},
    {"D", {QColor(199, 199, 255), kDarkPip, {}}},
    {"G", {QColor(146, 241, 153), kDarkPip, {}}},
    {"GOLD", {QColor(16, 14, 12), QColor(201, 157, 66), QColor(201, 157, 66)}},
    {"LIGHTBLUE", {QColor(226, 255, 255), kDarkPip, {}}},
    {"O", {QColor(255, 174, 125), kDarkPip, {}}},
    {"P", {QColor(255, 174, 255), kDarkPip, {}}},
    {"R", {QColor(255, 164, 164), kDarkPip, {}}},
    {"STEEL", {QColor(43, 41, 43), QColor(222, 224, 230), {}}},
    {"T", {QColor(146, 234, 255), kDarkPip, {}}},
    {"Y", {QColor(248, 241, 153), kDarkPip, {}}},
}};

const DieStyle kPlain{QColor(226, 226, 224), kDarkPip, {}};

struct Face {
  int value = 0;  // 1..6, or 7 for the blank
  DieStyle style;
};

std::optional<Face> parse(const QString& name) {
  const QString n = name.toUpper();
  if (n.isEmpty()) return std::nullopt;
  const int digit = n.back().digitValue();
  if (n.size() == 1) {
    if (digit >= 1 && digit <= 7) return Face{digit, kPlain};
    return std::nullopt;
  }
  if (digit < 1 || digit > 6) return std::nullopt;
  const QStringView set = QStringView(n).chopped(1);
  for (const ColourSet& s : kSets)
    if (set == QLatin1String(s.name)) return Face{digit, s.style};
  return std::nullopt;
}

// Pip centres on the 3 x 3 grid of a 45-unit die, columns and rows 0..2.
QPointF pipCentre(int column, int row) { return {11.5 + 11.0 * column, 11.5 + 11.0 * row}; }

QList<QPointF> pips(int value) {
  const QPointF c = pipCentre(1, 1);
  const QPointF tl = pipCentre(0, 0), tr = pipCentre(2, 0), ml = pipCentre(0, 1), mr = pipCentre(2, 1);
  const QPointF bl = pipCentre(0, 2), br = pipCentre(2, 2);
  switch (value) {
    case 1: return {c};
    case 2: return {tr, bl};
    case 3: return {tr, c, bl};
    case 4: return {tl, tr, bl, br};
    case 5: return {tl, tr, c, bl, br};
    case 6: return {tl, tr, ml, mr, bl, br};
    default: return {};
  }
}

// Draws a face in a 45 x 45 unit square; the caller scales the painter.
void drawFace(QPainter& p, const Face& face) {
  p.setRenderHint(QPainter::Antialiasing);
  if (face.value == 7) {
    p.fillRect(QRectF(0, 0, DicePictures::kSize, DicePictures::kSize), Qt::black);
    return;
  }
  const DieStyle& s = face.style;
  const QRectF outer(0.5, 0.5, 44.0, 44.0);
  const QRectF inner = outer.adjusted(2.5, 2.5, -2.5, -2.5);

  // Bevel: the edge catches the light at the top left and falls into shade at
  // the bottom right; the flat top keeps the set's tint.
  QLinearGradient edge(outer.topLeft(), outer.bottomRight());
  edge.setColorAt(0.0, s.body.lighter(135));
  edge.setColorAt(0.5, s.body);
  edge.setColorAt(1.0, s.body.darker(150));
  QPainterPath outerPath;
  outerPath.addRoundedRect(outer, 7.0, 7.0);
  const QColor outline = s.rim.isValid() ? s.rim : s.body.darker(190);
  p.setPen(QPen(outline, 1.0));
  p.setBrush(edge);
  p.drawPath(outerPath);

  QLinearGradient top(inner.topLeft(), inner.bottomRight());
  top.setColorAt(0.0, s.body.lighter(104));
  top.setColorAt(1.0, s.body.darker(104));
  p.setPen(s.rim.isValid() ? QPen(s.rim, 1.2) : Qt::NoPen);
  p.setBrush(top);
  p.drawRoundedRect(inner, 5.0, 5.0);

  // Each pip is a shallow hollow: the light falls on its lower right side. A
  // light pip is shaded around its own colour, so that colour stays its tint.
  p.setPen(Qt::NoPen);
  const double radius = 4.3;
  const bool darkPip = s.pip.lightness() < 128;
  for (const QPointF& centre : pips(face.value)) {
    QRadialGradient hollow(centre + QPointF(1.0, 1.0), radius * 1.2);
    hollow.setColorAt(0.0, darkPip ? s.pip.lighter(160) : s.pip.lighter(110));
    hollow.setColorAt(1.0, darkPip ? s.pip : s.pip.darker(110));
    p.setBrush(hollow);
    p.drawEllipse(centre, radius, radius);
  }
}

}  // namespace

const QStringList& DicePictures::setNames() {
  static const QStringList names = [] {
    QStringList list;
    for (const ColourSet& s : kSets) list << QLatin1String(s.name);
    return list;
  }();
  return names;
}

QStringList DicePictures::allNames() {
  QStringList names;
  for (int v = 1; v <= 7; ++v) names << QString::number(v);
  for (const QString& set : setNames())
    for (int v = 1; v <= 6; ++v) names << set + QString::number(v);
  return names;
}

bool DicePictures::hasPicture(const QString& name) { return parse(name).has_value(); }

bool DicePictures::hasSet(const QString& set) { return !set.isEmpty() && parse(set + QLatin1Char('1')).has_value(); }

bool DicePictures::paint(QPainter& painter, const QRectF& rect, const QString& name) {
  const std::optional<Face> face = parse(name);
  if (!face) return false;
  painter.save();
  painter.translate(rect.topLeft());
  painter.scale(rect.width() / kSize, rect.height() / kSize);
  drawFace(painter, *face);
  painter.restore();
  return true;
}

QImage DicePictures::image(const QString& name, qreal devicePixelRatio) {
  if (!hasPicture(name) || devicePixelRatio <= 0) return {};
  const int side = qRound(kSize * devicePixelRatio);
  QImage img(side, side, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    paint(p, QRectF(0, 0, side, side), name);
  }
  img.setDevicePixelRatio(devicePixelRatio);
  return img;
}

QPixmap DicePictures::picture(const QString& name, qreal devicePixelRatio) {
  const QString key = name.toUpper() + QLatin1Char('@') + QString::number(devicePixelRatio);
  const auto cached = cache_.constFind(key);
  if (cached != cache_.constEnd()) return *cached;
  const QImage img = image(name, devicePixelRatio);
  if (img.isNull()) return {};
  const QPixmap pixmap = QPixmap::fromImage(img);
  cache_.insert(key, pixmap);
  return pixmap;
}

}  // namespace zd
