#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "appearance/AppearanceView.h"

namespace zd {

// A picture as 0xRRGGBB words, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  Rgb at(int x, int y) const;
  void set(int x, int y, Rgb colour);
};

// Where a label lies on the picture, in picture pixels.
struct PictureArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PictureArea&) const = default;
};

// WCAG 2.x relative luminance of an sRGB colour, 0 … 1.
double relativeLuminance(Rgb colour);
double contrastRatio(double luminanceA, double luminanceB);

// What lies under one label: the luminances the rule reads.
struct Ground {
  double darkest = 0;    // the 5 % point
  double median = 0;
  double brightest = 0;  // the 95 % point
};

// The ground under the part of the area that lies on the picture; nothing
// when none of it does.
std::optional<Ground> groundUnder(const Picture& picture, const PictureArea& area);

// The contrast of text of that luminance over the ground: light text against
// the brightest 5 % of what lies behind it, dark text against the darkest
// 5 %. A text within that range has some of the ground as light as itself:
// 1 : 1. (Deciding light from dark by the median alone would let a light
// text pass over a ground that is half white.)
double contrastOver(double textLuminance, const Ground& ground);

// The lowest contrast of the colour over any of the grounds; 21 when there
// is no ground to read against.
double worstContrast(Rgb colour, const std::vector<Ground>& grounds);

// A ground and the contrast a text needs over it.
struct ReadingNeed {
  Ground ground;
  double needed = 4.5;
};
bool readableOver(Rgb colour, const std::vector<ReadingNeed>& needs);

// The colour nearest to `chosen` in OKLab that is readable over every ground;
// nothing when no colour is.
std::optional<Rgb> nearestReadableColour(Rgb chosen, const std::vector<ReadingNeed>& needs);

// A soft panel: inside the areas every pixel's luminance is brought to at
// most `limit` (darkening) or at least `limit` (lightening), hue kept; the
// change fades out over a few pixels around them.
struct Shade {
  std::vector<PictureArea> areas;
  double limit = 0;
  bool darken = true;
  bool operator==(const Shade&) const = default;
};
void applyShade(Picture& picture, const Shade& shade);

// sRGB channel to linear light and back (0 … 255 encoded).
double linearChannel(double encoded);
double encodedChannel(double linear);

}  // namespace zd
