/*
 * Tests the drawn dice pictures by measuring their pixels, without stored reference images. One
 * sample of the die's flat top gives the body colour, pipMask marks what stands out from it, and
 * countBlobs and pipColour turn that mask into a number of pips and their mean colour. The tests
 * compare these measurements with the face number in the name and with a table of tints, at device
 * pixel ratios 1 and 2 where size matters. Others cover the list of names, the reuse of pictures
 * already drawn, and names that must be refused.
 */
#include "window/DicePictures.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <vector>

namespace zd {
namespace {

const char* const kSets[] = {"A", "BLUE", "D", "G", "GOLD", "LIGHTBLUE", "O", "P", "R", "STEEL", "T", "Y"};

// The seven plain names and six faces for each of the 12 sets: 7 + 12 * 6 = 79, the count expected
// of allNames() below.
QStringList expectedNames() {
  QStringList names{"1", "2", "3", "4", "5", "6", "7"};
  for (const char* set : kSets)
    for (int v = 1; v <= 6; ++v) names << QString::fromLatin1(set) + QString::number(v);
  return names;
}

// The weights add up to 1, so the result stays between 0 and 255 and a grey of 200 gives 200.
double luma(QRgb c) { return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c); }

// Image coordinates of a point given in logical pixels.
int at(double logical, const QImage& img) { return static_cast<int>(logical * img.devicePixelRatio()); }

// The flat top between the top row of pips: no face has a pip there.
QRgb bodySample(const QImage& img) { return img.pixel(at(22.5, img), at(5.5, img)); }

// Pixels that stand out from the body, inside the face (away from the bevel).
std::vector<std::vector<bool>> pipMask(const QImage& img) {
  // Measuring the distance from the body, in either direction, lets one mask serve dark pips on a
  // light die and light pips on a dark one. With a body of luma 42, pixels above 102 are marked.
  const double body = luma(bodySample(img));
  // The mask is as large as the image, so both share the same indexes; what lies outside the
  // loops' range stays unmarked.
  std::vector<std::vector<bool>> mask(static_cast<std::size_t>(img.height()),
                                      std::vector<bool>(static_cast<std::size_t>(img.width()), false));
  // The limits are logical pixels: columns and rows 6 to 38 at ratio 1, 12 to 77 at ratio 2.
  for (int y = at(6, img); y < at(39, img); ++y)
    for (int x = at(6, img); x < at(39, img); ++x)
      mask[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = std::abs(luma(img.pixel(x, y)) - body) > 60;
  return mask;
}

// Connected blobs of marked pixels big enough to be a pip rather than a speck.
int countBlobs(std::vector<std::vector<bool>> mask, int minPixels) {
  int blobs = 0;
  const int h = static_cast<int>(mask.size());
  // The width is taken from the first row, so the mask must have at least one.
  const int w = static_cast<int>(mask[0].size());
  for (int y0 = 0; y0 < h; ++y0)
    for (int x0 = 0; x0 < w; ++x0) {
      if (!mask[static_cast<std::size_t>(y0)][static_cast<std::size_t>(x0)]) continue;
      int size = 0;
      // A flood fill with its own stack: it starts at the first marked pixel found and collects
      // everything connected to it.
      std::vector<std::pair<int, int>> todo{{x0, y0}};
      // Pixels are unmarked when they are pushed, not when they are popped, so none is counted
      // twice or starts a second blob. The mask was passed by value, so the caller's stays as it
      // was.
      mask[static_cast<std::size_t>(y0)][static_cast<std::size_t>(x0)] = false;
      while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        ++size;
        // Only the four direct neighbours connect; blobs that touch at a corner count as two.
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = x + dx;
          const int ny = y + dy;
          // This must come before the lookup, since a negative index would turn into a huge
          // std::size_t.
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          if (!mask[static_cast<std::size_t>(ny)][static_cast<std::size_t>(nx)]) continue;
          mask[static_cast<std::size_t>(ny)][static_cast<std::size_t>(nx)] = false;
          todo.push_back({nx, ny});
        }
      }
      if (size >= minPixels) ++blobs;
    }
  return blobs;
}

// The mean colour of the pips' cores: the marked pixels that differ from the
// body at least 80% as much as the most different one (antialiased rims left out).
QColor pipColour(const QImage& img, const std::vector<std::vector<bool>>& mask) {
  const double body = luma(bodySample(img));
  // The first pass finds the largest difference from the body, the second averages the pixels
  // close to it: if the largest is 150, those differing by 120 or more count.
  double most = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (mask[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])
        most = std::max(most, std::abs(luma(img.pixel(x, y)) - body));
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (mask[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] &&
          std::abs(luma(img.pixel(x, y)) - body) >= 0.8 * most) {
        const QRgb c = img.pixel(x, y);
        r += qRed(c);
        g += qGreen(c);
        b += qBlue(c);
        ++n;
      }
  // An empty mask gives an invalid colour instead of a division by zero.
  if (n == 0) return {};
  return QColor(qRound(r / n), qRound(g / n), qRound(b / n));
}

void expectNear(const QColor& actual, const QColor& expected, int tolerance) {
  EXPECT_NEAR(actual.red(), expected.red(), tolerance) << "red";
  EXPECT_NEAR(actual.green(), expected.green(), tolerance) << "green";
  EXPECT_NEAR(actual.blue(), expected.blue(), tolerance) << "blue";
}

TEST(DicePictures, EveryNameIs45By45AtRatiosOneAndTwo) {
  const QStringList names = expectedNames();
  const QStringList all = DicePictures::allNames();
  EXPECT_EQ(QSet<QString>(names.begin(), names.end()), QSet<QString>(all.begin(), all.end()));
  // The sets above hide duplicates, so the size of the list is checked as well.
  EXPECT_EQ(all.size(), 79);
  DicePictures pictures;
  for (const qreal ratio : {1.0, 2.0})
    for (const QString& name : names) {
      SCOPED_TRACE(name.toStdString() + " at " + std::to_string(ratio));
      EXPECT_TRUE(DicePictures::hasPicture(name));
      const QPixmap pixmap = pictures.picture(name, ratio);
      ASSERT_FALSE(pixmap.isNull());
      EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(45, 45));
      EXPECT_EQ(pixmap.size(), QSize(qRound(45 * ratio), qRound(45 * ratio)));
      EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
      // An equal cache key means the second call returned the same pixmap rather than a new
      // drawing.
      EXPECT_EQ(pictures.picture(name, ratio).cacheKey(), pixmap.cacheKey()) << "drawn again";
    }
}

TEST(DicePictures, EachFaceShowsItsNumberOfPips) {
  for (const qreal ratio : {1.0, 2.0})
    for (const QString& name : expectedNames()) {
      // The blank has no pips and is tested by itself below.
      if (name == "7") continue;
      SCOPED_TRACE(name.toStdString() + " at " + std::to_string(ratio));
      const QImage img = DicePictures::image(name, ratio);
      ASSERT_FALSE(img.isNull());
      // Area grows with the square of the ratio: 15 pixels at ratio 1, 60 at ratio 2.
      const int minPixels = static_cast<int>(15 * ratio * ratio);
      // The last character is the face, so GOLD5 must show five blobs.
      EXPECT_EQ(countBlobs(pipMask(img), minPixels), name.back().digitValue());
    }
}

TEST(DicePictures, BlankIsABlackSquare) {
  for (const qreal ratio : {1.0, 2.0}) {
    const QImage img = DicePictures::image("7", ratio);
    ASSERT_FALSE(img.isNull());
    // Counting first gives one failure with the number of wrong pixels, not one for each pixel.
    int other = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) != qRgb(0, 0, 0)) ++other;
    EXPECT_EQ(other, 0) << "at " << ratio;
  }
}

// Each set keeps the main tint of the colour-set table: on the die's body, or
// on its pips for the gold-on-black set; its pips stand out clearly.
TEST(DicePictures, SetsShowTheirTint) {
  struct Case {
    const char* set;
    QColor tint;
    // Chooses which measured colour is held against the tint, the pips' or the body's.
    bool tintOnPips;
    bool lightPips;
  };
  const Case cases[] = {
      {"A", {164, 164, 164}, false, false},      {"BLUE", {172, 172, 255}, false, false},
      {"D", {199, 199, 255}, false, false},      {"G", {146, 241, 153}, false, false},
      {"GOLD", {201, 157, 66}, true, true},      {"LIGHTBLUE", {226, 255, 255}, false, false},
      {"O", {255, 174, 125}, false, false},      {"P", {255, 174, 255}, false, false},
      {"R", {255, 164, 164}, false, false},      {"STEEL", {43, 41, 43}, false, true},
      {"T", {146, 234, 255}, false, false},      {"Y", {248, 241, 153}, false, false},
  };
  for (const Case& c : cases)
    for (int v = 1; v <= 6; ++v) {
      const QString name = QString::fromLatin1(c.set) + QString::number(v);
      SCOPED_TRACE(name.toStdString());
      const QImage img = DicePictures::image(name);
      ASSERT_FALSE(img.isNull());
      const auto pips = pipMask(img);
      const QColor body = bodySample(img);
      const QColor pip = pipColour(img, pips);
      expectNear(c.tintOnPips ? pip : body, c.tint, 14);
      EXPECT_EQ(luma(pip.rgb()) > luma(body.rgb()), c.lightPips);
      // A gold tint has a luma of about 160, so the body under it must stay below about 60.
      EXPECT_GT(std::abs(luma(pip.rgb()) - luma(body.rgb())), 100) << "pips hard to see";
    }
}

TEST(DicePictures, PlainFacesAreLightGreyWithDarkPips) {
  for (int v = 1; v <= 6; ++v) {
    SCOPED_TRACE(v);
    const QImage img = DicePictures::image(QString::number(v));
    const QColor body = bodySample(img);
    EXPECT_GT(luma(body.rgb()), 200);
    EXPECT_LT(luma(body.rgb()), 245) << "white, not grey";
    // Red and blue close together keep the body from looking tinted.
    EXPECT_NEAR(body.red(), body.blue(), 8);
    EXPECT_LT(luma(pipColour(img, pipMask(img)).rgb()), 80);
  }
}

TEST(DicePictures, NamesMatchWithoutRegardToCase) {
  EXPECT_TRUE(DicePictures::hasPicture("gold5"));
  EXPECT_TRUE(DicePictures::hasSet("LightBlue"));
  EXPECT_EQ(DicePictures::image("steel3"), DicePictures::image("STEEL3"));
  DicePictures pictures;
  EXPECT_EQ(pictures.picture("gold5").toImage(), pictures.picture("GOLD5").toImage());
}

// A background naming a set without pictures must be detectable, so the
// window can report it instead of showing nothing.
TEST(DicePictures, UnknownNamesFail) {
  // The names are near misses: a set without a face, faces 0 and 7 in a set, one digit too many,
  // spaces at either end, and B1, whose B merely begins BLUE. Each must fail through all three
  // ways of asking.
  DicePictures pictures;
  for (const char* name : {"", "0", "8", "12", "GOLD", "GOLD0", "GOLD7", "GOLD55", "PURPLE3", " GOLD5", "GOLD5 ", "B1"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(DicePictures::hasPicture(name));
    EXPECT_TRUE(DicePictures::image(name).isNull());
    EXPECT_TRUE(pictures.picture(name, 2.0).isNull());
  }
  // 1 and 7 are names of pictures but not of sets.
  for (const char* set : {"", "PURPLE", "GOLD5", "1", "7"}) {
    SCOPED_TRACE(set);
    EXPECT_FALSE(DicePictures::hasSet(set));
  }
  for (const char* set : kSets) EXPECT_TRUE(DicePictures::hasSet(set)) << set;
}

}  // namespace
}  // namespace zd
