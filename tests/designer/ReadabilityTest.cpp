/*
 * Checks the arithmetic that decides whether text can be read over a picture, using small pictures
 * built in memory. A picture and an area give a ground with its darkest and brightest luminance,
 * and text colours are measured against that ground. The same grounds, each paired with a required
 * contrast, drive the search for a readable colour. Shading works from the other side and changes
 * the picture until the area's ground meets a limit.
 */
#include "designer/Readability.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

Picture filled(int width, int height, Rgb colour) {
  Picture picture{width, height, {}};
  // The pixel storage has to reach its full size before set is called on it.
  picture.pixels.assign(static_cast<std::size_t>(width * height), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.set(x, y, colour);
  return picture;
}

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

TEST(Readability, ContrastFollowsTheRelativeLuminanceOfSrgb) {
  struct Case {
    const char* name;
    Rgb a, b;
    double ratio;
  };
  // The greys 119 and 118 lie on either side of 4.5 : 1, so a small error in the luminance curve
  // would show. White on black is the upper end of the scale, 1.05 / 0.05 = 21.
  for (const Case& c : {Case{"white on black", kWhite, kBlack, 21.0}, Case{"same", Rgb{90, 10, 200}, Rgb{90, 10, 200}, 1.0},
                        Case{"#777 on white", Rgb{119, 119, 119}, kWhite, 4.48},
                        Case{"#767676 on white", Rgb{118, 118, 118}, kWhite, 4.54},
                        Case{"pure red on white", Rgb{255, 0, 0}, kWhite, 4.0}}) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(contrastRatio(relativeLuminance(c.a), relativeLuminance(c.b)), c.ratio, 0.01);
  }
}

// Light text is read against the brightest 5 % under it, dark text against
// the darkest: a few stray pixels do not count, a band of them does.
TEST(Readability, TheWorstFivePercentUnderALabelDecide) {
  Picture picture = filled(100, 10, kBlack);
  for (int x = 0; x < 4; ++x) picture.set(x, 0, kWhite);  // 0.4 %
  // Four white pixels of 1000 stay below the five percent, so the ground still counts as black.
  // The optional may be dereferenced because the area overlaps the picture.
  const Ground few = *groundUnder(picture, {0, 0, 100, 10});
  EXPECT_NEAR(contrastOver(1.0, few), 21.0, 1e-9);
  for (int x = 0; x < 100; ++x) picture.set(x, 1, kWhite);  // 10 %
  const Ground band = *groundUnder(picture, {0, 0, 100, 10});
  EXPECT_NEAR(contrastOver(1.0, band), 1.0, 1e-9);
  // Grey text: part of the ground is as light as it, whatever the median.
  EXPECT_NEAR(contrastOver(relativeLuminance(Rgb{128, 128, 128}), band), 1.0, 1e-9);
  // Columns run from 0 to 99, so an area that starts at 100 has no pixel in common with the
  // picture and yields no ground.
  EXPECT_FALSE(groundUnder(picture, {100, 0, 5, 5}).has_value());
  const Ground clipped = *groundUnder(picture, {-50, -50, 54, 51});  // only row 0, x 0 … 3: white
  // Pixels outside the picture must not count as black, or the darkest value would drop below 1.
  EXPECT_NEAR(clipped.darkest, 1.0, 1e-9);
}

TEST(Readability, TheNearestReadableColourReadsAndKeepsItsHue) {
  const Picture mid = filled(20, 20, Rgb{90, 90, 90});
  // Grey 90 has a luminance of about 0.10, so even black reaches only 0.15 / 0.05, about 3 : 1.
  // Each answer must therefore be lighter than the ground, also for the dark blue.
  const std::vector<ReadingNeed> needs = {{*groundUnder(mid, {0, 0, 20, 20}), 4.5}};
  struct Case {
    const char* name;
    Rgb chosen;
  };
  for (const Case& c : {Case{"a dim orange", Rgb{200, 120, 40}}, Case{"a dark blue", Rgb{20, 20, 90}},
                        Case{"grey of the ground", Rgb{90, 90, 90}}, Case{"already white", kWhite}}) {
    SCOPED_TRACE(c.name);
    const std::optional<Rgb> found = nearestReadableColour(c.chosen, needs);
    ASSERT_TRUE(found.has_value());
    EXPECT_TRUE(readableOver(*found, needs));
    // Only the orange meets this condition, as 200 is more than 40 + 50.
    if (c.chosen.red > c.chosen.blue + 50) {
      EXPECT_GT(found->red, found->blue);  // an orange stays warm
    }
  }
  const Rgb readable{250, 250, 200};
  // A colour that already reads must come back exactly as it was, not merely close to it.
  EXPECT_EQ(nearestReadableColour(readable, needs), readable);
}

TEST(Readability, NoColourReadsOverAGroundOfBlackAndWhite) {
  Picture picture = filled(20, 20, kBlack);
  for (int y = 0; y < 20; y += 2)
    for (int x = 0; x < 20; ++x) picture.set(x, y, kWhite);
  // Half the rows are white and half black, so both extremes exceed the five percent and every
  // text colour lies between them.
  const std::vector<ReadingNeed> needs = {{*groundUnder(picture, {0, 0, 20, 20}), 4.5}};
  EXPECT_FALSE(nearestReadableColour(Rgb{255, 200, 0}, needs).has_value());
  // Labels over white and over black share only a narrow band of greys at
  // 4.5 : 1 (luminance 0.175 … 0.183), and none at 7 : 1.
  const Ground white = *groundUnder(filled(4, 4, kWhite), {0, 0, 4, 4});
  const Ground black = *groundUnder(filled(4, 4, kBlack), {0, 0, 4, 4});
  const std::optional<Rgb> shared = nearestReadableColour(Rgb{200, 40, 40}, {{white, 4.5}, {black, 4.5}});
  ASSERT_TRUE(shared.has_value());
  EXPECT_NEAR(relativeLuminance(*shared), 0.179, 0.005);
  // Over white, 7 : 1 needs a luminance of at most 1.05 / 7 - 0.05 = 0.10, and over black at least
  // 7 * 0.05 - 0.05 = 0.30, so no colour meets both.
  EXPECT_FALSE(nearestReadableColour(Rgb{128, 128, 128}, {{white, 7.0}, {black, 7.0}}).has_value());
}

TEST(Readability, AShadeBringsTheAreaToItsLimitAndFadesOutAroundIt) {
  struct Case {
    const char* name;
    Rgb ground;
    bool darken;
    double limit;
  };
  // The limit is a ceiling when darkening and a floor when lightening. The checks allow five
  // percent beyond it, so 0.01 may come out as 0.0105.
  for (const Case& c : {Case{"darkened white", kWhite, true, 0.01}, Case{"lightened black", kBlack, false, 0.7},
                        Case{"darkened orange", Rgb{255, 140, 0}, true, 0.05}}) {
    SCOPED_TRACE(c.name);
    Picture picture = filled(120, 80, c.ground);
    const PictureArea area{40, 30, 30, 10};
    applyShade(picture, {{area}, c.limit, c.darken});
    const Ground under = *groundUnder(picture, area);
    if (c.darken) {
      EXPECT_LE(under.brightest, c.limit * 1.05);
    } else {
      EXPECT_GE(under.darkest, c.limit * 0.95);
    }
    EXPECT_EQ(picture.at(0, 0), c.ground);  // far outside: untouched
    // This point is at x = 78, eight pixels past the area's right edge and level with its rows.
    // Its luminance may lie anywhere from the ground's to the limit, but not beyond either.
    const double halfway = relativeLuminance(picture.at(area.left + area.width + 8, 35));
    EXPECT_GT(halfway, std::min(relativeLuminance(c.ground), c.limit) - 1e-9);
    EXPECT_LT(halfway, std::max(relativeLuminance(c.ground), c.limit) + 1e-9);
  }
  Picture orange = filled(60, 40, Rgb{255, 140, 0});
  applyShade(orange, {{{10, 10, 20, 10}}, 0.05, true});
  const Rgb shadedOrange = orange.at(20, 15);
  EXPECT_GT(shadedOrange.red, shadedOrange.green);  // the hue is kept
  EXPECT_GT(shadedOrange.green, shadedOrange.blue);
}

}  // namespace
}  // namespace zd
