// Draws the program icon (as pictures of every size the desktop's icon theme
// asks for, and as a scalable drawing) and the splash picture into the source
// tree, where they are committed (make-backgrounds draws the backgrounds):
//
//   QT_QPA_PLATFORM=offscreen make-pictures SOURCE_FOLDER
//
// The dice come from the game's own die drawing, so the pictures match the board.

#include "window/DicePictures.h"

#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QtEndian>

#include <cstdio>

namespace {

// A die turned by an angle about its centre, over a soft shadow.
void drawDie(QPainter& p, QPointF centre, double side, double degrees, const QString& name) {
  p.save();
  p.translate(centre);
  p.rotate(degrees);
  const QRectF rect(-side / 2, -side / 2, side, side);
  const double blur = side * 0.05;
  for (int i = 5; i >= 0; --i) {
    const double grow = blur * (i - 2) / 3.0;
    QPainterPath shadow;
    shadow.addRoundedRect(rect.translated(side * 0.06, side * 0.08).adjusted(-grow, -grow, grow, grow), side * 0.2,
                          side * 0.2);
    p.fillPath(shadow, QColor(0, 0, 0, 16));
  }
  zd::DicePictures::paint(p, rect, name);
  p.restore();
}

void drawIcon(QPainter& p, int size) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const double s = size;
  // Small icons get one die; from 64 pixels up a second one peeks out behind it.
  if (size >= 64) {
    drawDie(p, {s * 0.37, s * 0.35}, s * 0.46, -14, "5");
    drawDie(p, {s * 0.60, s * 0.61}, s * 0.52, 9, "GOLD6");
  } else {
    drawDie(p, {s * 0.48, s * 0.48}, s * 0.84, 0, "GOLD5");
  }
}

// The background designer's icon: a picture in a frame, a sunset over hills,
// with a held die in front of its corner.
void drawDesignerIcon(QPainter& p, int size) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const double s = size;
  const QRectF frame(s * 0.04, s * 0.08, s * 0.86, s * 0.70);
  QLinearGradient sky(frame.topLeft(), frame.bottomLeft());
  sky.setColorAt(0, QColor(40, 60, 140));
  sky.setColorAt(0.6, QColor(240, 140, 70));
  sky.setColorAt(1, QColor(255, 210, 120));
  QPainterPath picture;
  picture.addRoundedRect(frame, s * 0.06, s * 0.06);
  p.fillPath(picture, sky);
  p.save();
  p.setClipPath(picture);
  QPainterPath hills;
  hills.moveTo(frame.left(), frame.bottom());
  hills.cubicTo(frame.left() + frame.width() * 0.3, frame.top() + frame.height() * 0.45,
                frame.left() + frame.width() * 0.6, frame.top() + frame.height() * 0.95, frame.right(),
                frame.top() + frame.height() * 0.55);
  hills.lineTo(frame.bottomRight());
  hills.closeSubpath();
  p.fillPath(hills, QColor(30, 90, 60));
  p.setBrush(QColor(255, 240, 200));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(frame.left() + frame.width() * 0.3, frame.top() + frame.height() * 0.35), s * 0.08, s * 0.08);
  p.restore();
  p.setPen(QPen(QColor(60, 40, 20), std::max(1.0, s * 0.03)));
  p.setBrush(Qt::NoBrush);
  p.drawPath(picture);
  drawDie(p, {s * 0.70, s * 0.70}, s * 0.46, 10, "GOLD5");
}

QImage drawn(int size, void (*draw)(QPainter&, int)) {
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  draw(p, size);
  return img;
}

QImage icon(int size) { return drawn(size, drawIcon); }

// The large icon's drawing, for icon themes that scale one picture to any size.
bool saveScalableIcon(const QString& path, void (*draw)(QPainter&, int) = drawIcon) {
  constexpr int kSize = 256;
  QSvgGenerator svg;
  svg.setFileName(path);
  svg.setSize({kSize, kSize});
  svg.setViewBox(QRect(0, 0, kSize, kSize));
  svg.setTitle(QStringLiteral("Zorvane Dice 99"));
  svg.setDescription(QStringLiteral("The program icon"));
  QPainter p;
  if (!p.begin(&svg)) {
    std::fprintf(stderr, "make-pictures: cannot write %s\n", qPrintable(path));
    return false;
  }
  draw(p, kSize);
  return p.end();
}

QFont titleFont(int pixels) {
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(pixels);
  f.setBold(true);
  return f;
}

// White, with the version line's corner and the date line's band left empty.
QImage splash() {
  QImage img(549, 304, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  drawDie(p, {80, 94}, 74, -16, "GOLD5");
  drawDie(p, {128, 140}, 66, 12, "6");

  const QFont title = titleFont(54);
  QPainterPath name;
  name.addText(184, 116, title, QStringLiteral("Zorvane"));
  QPainterPath dice;
  dice.addText(184, 174, title, QStringLiteral("Dice"));
  const double diceWidth = QFontMetricsF(title).horizontalAdvance(QStringLiteral("Dice "));
  QPainterPath edition;
  edition.addText(184 + diceWidth, 174, title, QStringLiteral("99"));

  // A faint offset copy gives the letters depth without a frame.
  p.setPen(Qt::NoPen);
  for (const QPainterPath* path : {&name, &dice, &edition}) p.fillPath(path->translated(2, 3), QColor(0, 0, 0, 30));
  QLinearGradient ink(0, 70, 0, 178);
  ink.setColorAt(0.0, QColor(38, 52, 92));
  ink.setColorAt(1.0, QColor(20, 28, 54));
  p.fillPath(name, ink);
  p.fillPath(dice, ink);
  QLinearGradient gold(0, 130, 0, 178);
  gold.setColorAt(0.0, QColor(226, 184, 92));
  gold.setColorAt(1.0, QColor(176, 128, 40));
  p.fillPath(edition, gold);

  p.fillRect(QRectF(186, 187, 330, 2), QColor(201, 157, 66));

  // The faces one to six in a row of tints under the date line.
  const char* sets[] = {"R", "O", "Y", "G", "T", "BLUE"};
  for (int i = 0; i < 6; ++i) {
    const double x = 274.5 + (i - 2.5) * 40.0;
    zd::DicePictures::paint(p, QRectF(x - 15, 246, 30, 30), QString::fromLatin1(sets[i]) + QString::number(i + 1));
  }
  return img;
}

bool save(const QImage& img, const QString& path, const char* format, int quality = -1) {
  if (img.save(path, format, quality)) return true;
  std::fprintf(stderr, "make-pictures: cannot write %s\n", qPrintable(path));
  return false;
}

// A 32-bit BMP with its alpha channel (a version 5 header with bit masks),
// which Qt's own reader reads back as it was; Qt's writer drops the alpha.
bool saveBmpWithAlpha(const QImage& picture, const QString& path) {
  const QImage img = picture.convertToFormat(QImage::Format_ARGB32);
  const auto rowBytes = static_cast<quint32>(img.width()) * 4;
  constexpr quint32 kFileHeaderBytes = 14, kInfoHeaderBytes = 124;
  const quint32 pixelBytes = rowBytes * static_cast<quint32>(img.height());
  QByteArray bytes;
  const auto append = [&bytes](auto value) {
    const auto little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
  };
  const auto u16 = [&append](quint16 v) { append(v); };
  const auto u32 = [&append](quint32 v) { append(v); };
  bytes.append("BM", 2);
  u32(kFileHeaderBytes + kInfoHeaderBytes + pixelBytes);
  u32(0);
  u32(kFileHeaderBytes + kInfoHeaderBytes);
  u32(kInfoHeaderBytes);
  u32(static_cast<quint32>(img.width()));
  u32(static_cast<quint32>(img.height()));  // positive: the rows go bottom up
  u16(1);                                   // planes
  u16(32);
  u32(3);  // bit fields
  u32(pixelBytes);
  u32(2835);  // 72 dots an inch
  u32(2835);
  u32(0);  // colours in a table
  u32(0);
  for (const quint32 mask : {0x00ff0000u, 0x0000ff00u, 0x000000ffu, 0xff000000u}) u32(mask);
  u32(0x73524742);                        // sRGB
  for (int i = 0; i < 12; ++i) u32(0);   // end points and gammas, unused with sRGB
  u32(4);                                 // rendering intent: pictures
  for (int i = 0; i < 3; ++i) u32(0);    // no profile
  for (int y = img.height() - 1; y >= 0; --y)
    bytes.append(reinterpret_cast<const char*>(img.constScanLine(y)), rowBytes);
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
  std::fprintf(stderr, "make-pictures: cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-pictures SOURCE_FOLDER\n");
    return 2;
  }
  if (QFontInfo(titleFont(48)).family() != QLatin1String("Liberation Sans")) {
    std::fprintf(stderr, "make-pictures: Liberation Sans is missing (install fonts-liberation2)\n");
    return 1;
  }
  const QDir root(QString::fromLocal8Bit(argv[1]));
  const QString resources = root.filePath(QStringLiteral("resources"));
  QDir().mkpath(resources);
  bool ok = save(icon(128), resources + QStringLiteral("/icon.png"), "PNG");
  for (int size : {16, 22, 24, 32, 48, 64, 256})
    ok &= save(icon(size), resources + QStringLiteral("/icon-%1.png").arg(size), "PNG");
  ok &= saveScalableIcon(resources + QStringLiteral("/icon.svg"));
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
    ok &= save(drawn(size, drawDesignerIcon), resources + QStringLiteral("/designer-icon-%1.png").arg(size), "PNG");
  ok &= saveScalableIcon(resources + QStringLiteral("/designer-icon.svg"), drawDesignerIcon);
  // The window's own icons, read before the window answers its first
  // events, by the program's own reader: in a twentieth of a PNG's decoding time.
  for (int size : {32, 64})
    ok &= saveBmpWithAlpha(icon(size), resources + QStringLiteral("/icon-%1.bmp").arg(size));
  // Raw pixels, which the resource compiler packs smaller than a PNG and
  // which unpack in a third of a PNG's decoding time: the splash is the
  // first thing the player sees.
  ok &= save(splash(), resources + QStringLiteral("/splash.ppm"), "PPM");
  return ok ? 0 : 1;
}
