#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <algorithm>
#include <utility>

#include "window/Pictures.h"

namespace {

int gray(QRgb c) { return qGray(c); }

// Darkest grey level and mean grey level of an area.
std::pair<int, double> grayRange(const QImage& img, const QRect& area) {
  int darkest = 255;
  double sum = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const int g = gray(img.pixel(x, y));
      darkest = std::min(darkest, g);
      sum += g;
    }
  return {darkest, sum / (area.width() * area.height())};
}

// The window's icons are the desktop's icons of the same size, alpha and all.
TEST(Resources, IconsAreBuiltInAtTheirSizesWithTransparentCorners) {
  for (const int size : {32, 64}) {
    SCOPED_TRACE(size);
    const QImage img = zd::builtInPicture(QStringLiteral(":/icon-%1.bmp").arg(size));
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img, QImage(QStringLiteral(ZD_SOURCE_DIR "/resources/icon-%1.png").arg(size)).convertToFormat(img.format()));
    ASSERT_TRUE(img.hasAlphaChannel());
    EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(img.pixel(size - 1, 0)), 0);
    EXPECT_EQ(qAlpha(img.pixel(size / 2, size / 2)), 255);
  }
}

// The splash window draws its version line at 150,360 twips and its date line
// at 1260,3030 twips over the picture: those places must stay white.
TEST(Resources, SplashIsWhiteWhereItsLinesGo) {
  const QImage img = zd::builtInPicture(QStringLiteral(":/splash.ppm"));
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.size(), QSize(549, 304));
  struct Area {
    const char* name;
    QRect rect;
  };
  for (const Area& a : {Area{"version line", QRect(0, 16, 150, 30)}, Area{"date line", QRect(40, 196, 469, 28)},
                        Area{"corner", QRect(0, 0, 4, 4)}}) {
    SCOPED_TRACE(a.name);
    EXPECT_EQ(grayRange(img, a.rect).first, 255);
  }
  // The title is there: a good share of the middle band is dark ink.
  int ink = 0;
  for (int y = 70; y < 180; ++y)
    for (int x = 180; x < 520; ++x) ink += gray(img.pixel(x, y)) < 100 ? 1 : 0;
  EXPECT_GT(ink, 3000);
}

// The default background is as large as the whole window at its own size;
// whether it covers the client area and the board's texts can be read on it
// is the window's test of every shipped background.
TEST(Resources, DefaultBackgroundIsInstalledFullSize) {
  const QImage img(QStringLiteral(ZD_RUNTIME_DIR "/Zorvanes and swirls II.bmp"));
  ASSERT_FALSE(img.isNull());
  EXPECT_EQ(img.size(), QSize(558, 464));
}

}  // namespace
