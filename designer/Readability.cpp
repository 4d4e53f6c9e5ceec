/*
 * Judges whether text can be read over parts of a picture, and helps where it cannot. groundUnder
 * reduces an area to three luminances, contrastOver and readableOver compare a text colour with
 * them, and nearestReadableColour searches for a replacement by the same test. applyShade takes
 * the other way and changes the picture's pixels. Luminance is computed in linear light, while
 * colour differences are measured in OKLab.
 */
#include "designer/Readability.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zd {

namespace {

const std::array<double, 256>& linearTable() {
  // Built once, on the first call, so that loops over pixels look a channel up instead of calling
  // pow for it.
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (std::size_t v = 0; v < t.size(); ++v) t[v] = linearChannel(static_cast<double>(v));
    return t;
  }();
  return table;
}

double luminanceOfLinear(double r, double g, double b) { return 0.2126 * r + 0.7152 * g + 0.0722 * b; }

struct Lab {
  double l, a, b;
};

// Linear RGB is mixed into three cone-like responses, whose cube roots are mixed into lightness l
// and the two colour axes a and b; rgbOf runs the same steps backwards.
Lab oklabOf(Rgb c) {
  const auto& lin = linearTable();
  const double r = lin[c.red], g = lin[c.green], b = lin[c.blue];
  const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
          1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
          0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

std::uint8_t channelByte(double linear) {
  // Colours outside the gamut arrive below 0 or above 1; the clamp keeps the rounded result within
  // a byte.
  return static_cast<std::uint8_t>(std::lround(encodedChannel(std::clamp(linear, 0.0, 1.0))));
}

// The sRGB colour of an OKLab value, clipped into the gamut.
Rgb rgbOf(const Lab& lab) {
  const double l = std::pow(lab.l + 0.3963377774 * lab.a + 0.2158037573 * lab.b, 3);
  const double m = std::pow(lab.l - 0.1055613458 * lab.a - 0.0638541728 * lab.b, 3);
  const double s = std::pow(lab.l - 0.0894841775 * lab.a - 1.2914855480 * lab.b, 3);
  return {channelByte(4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s),
          channelByte(-1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s),
          channelByte(-0.0041960863 * l - 0.7034186147 * m + 1.7076642189 * s)};
}

double distance(const Lab& x, const Lab& y) { return std::hypot(x.l - y.l, x.a - y.a, x.b - y.b); }

constexpr int kFeather = 12;  // pixels over which a shade fades out
constexpr int kMargin = 2;    // pixels around an area that are shaded in full

}  // namespace

// Rows follow one another in pixels, each pixel as 0xRRGGBB: 0xFF8000 is red 255, green 128, blue
// 0. Nothing checks x and y, so callers must clip to the picture first.
Rgb Picture::at(int x, int y) const {
  const std::uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  return {static_cast<std::uint8_t>((p >> 16) & 0xFF), static_cast<std::uint8_t>((p >> 8) & 0xFF),
          static_cast<std::uint8_t>(p & 0xFF)};
}

void Picture::set(int x, int y, Rgb c) {
  // The top eight bits of the pixel become zero.
  pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
      (std::uint32_t{c.red} << 16) | (std::uint32_t{c.green} << 8) | c.blue;
}

double linearChannel(double encoded) {
  const double c = encoded / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double encodedChannel(double linear) {
  const double c = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
  return std::clamp(c * 255.0, 0.0, 255.0);
}

double relativeLuminance(Rgb c) {
  const auto& lin = linearTable();
  return luminanceOfLinear(lin[c.red], lin[c.green], lin[c.blue]);
}

double contrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

std::optional<Ground> groundUnder(const Picture& picture, const PictureArea& area) {
  const int left = std::max(area.left, 0), top = std::max(area.top, 0);
  const int right = std::min(area.left + area.width, picture.width);
  const int bottom = std::min(area.top + area.height, picture.height);
  // The area lies outside the picture or has no extent, so there are no pixels to sort.
  if (left >= right || top >= bottom) return std::nullopt;
  std::vector<double> ground;
  ground.reserve(static_cast<std::size_t>(right - left) * static_cast<std::size_t>(bottom - top));
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) ground.push_back(relativeLuminance(picture.at(x, y)));
  }
  std::sort(ground.begin(), ground.end());
  const std::size_t n = ground.size();
  // The ends are taken at 5 and 95 percent, so a few stray pixels do not decide: of 200 sorted
  // values, those at 10, 100 and 190. A single pixel gives all three.
  return Ground{ground[n * 5 / 100], ground[n / 2], ground[n * 95 / 100]};
}

double contrastOver(double text, const Ground& ground) {
  // Text lighter than the ground is closest to its brightest part, so that part gives the lowest
  // contrast: text at 1.0 over 0.3 gives 1.05 / 0.35 = 3.
  if (text >= ground.brightest) return contrastRatio(text, ground.brightest);
  if (text <= ground.darkest) return contrastRatio(text, ground.darkest);
  return 1.0;  // part of the ground is as light as the text itself
}

double worstContrast(Rgb colour, const std::vector<Ground>& grounds) {
  const double text = relativeLuminance(colour);
  // The highest ratio there is, and so the answer when there are no grounds.
  double worst = 21.0;
  for (const Ground& ground : grounds) worst = std::min(worst, contrastOver(text, ground));
  return worst;
}

bool readableOver(Rgb colour, const std::vector<ReadingNeed>& needs) {
  const double text = relativeLuminance(colour);
  // With no needs, every colour passes.
  return std::all_of(needs.begin(), needs.end(),
                     [text](const ReadingNeed& n) { return contrastOver(text, n.ground) >= n.needed; });
}

// A colour that already passes comes back unchanged. Otherwise the closest passing colour found
// wins, and nothing is returned when not even white or black passes.
std::optional<Rgb> nearestReadableColour(Rgb chosen, const std::vector<ReadingNeed>& needs) {
  if (readableOver(chosen, needs)) return chosen;
  // Lighter and darker, the hue kept and its chroma given up step by step:
  // the luminance that the rule reads follows OKLab's lightness closely.
  const Lab start = oklabOf(chosen);
  std::optional<Rgb> best;
  double bestDistance = 1e9;
  constexpr int kSteps = 400;
  // Both directions share best and bestDistance, so a near find among the lighter colours cuts the
  // darker search short.
  for (const int direction : {1, -1}) {
    for (int step = 1; step <= kSteps; ++step) {
      const double l = start.l + direction * step / static_cast<double>(kSteps);
      if (l < 0 || l > 1) break;
      if (std::abs(l - start.l) > bestDistance) break;  // nothing nearer lies further out
      // From full chroma down to grey. The loop goes on after a hit, since clipping into the gamut
      // can make a less vivid candidate the nearer one.
      for (int keep = 10; keep >= 0; --keep) {
        const double k = keep / 10.0;
        const Rgb candidate = rgbOf({l, start.a * k, start.b * k});
        if (!readableOver(candidate, needs)) continue;
        // Measured from the candidate's final bytes, so clipping and rounding count towards the
        // distance.
        const double d = distance(start, oklabOf(candidate));
        if (d < bestDistance) {
          bestDistance = d;
          best = candidate;
        }
      }
    }
  }
  // The steps of 1/400 start at the chosen lightness and may miss both ends: from 0.6012 the last
  // one upwards is 0.9987. Pure white and black are therefore tried by themselves.
  for (const Rgb end : {Rgb{255, 255, 255}, Rgb{0, 0, 0}}) {
    if (readableOver(end, needs) && distance(start, oklabOf(end)) < bestDistance) {
      bestDistance = distance(start, oklabOf(end));
      best = end;
    }
  }
  return best;
}

void applyShade(Picture& picture, const Shade& shade) {
  // The limit is held off 0 here and off 1 in the next line, since the logarithm of 0 is not
  // finite.
  const double logLimit = std::log(std::max(shade.limit, 1e-6));
  const double logWhite = std::log(1.0 - std::min(shade.limit, 1.0 - 1e-6));
  for (const PictureArea& area : shade.areas) {
    // The shade reaches 14 pixels beyond the area, clipped to the picture because at and set check
    // no bounds.
    const int left = std::max(area.left - kMargin - kFeather, 0);
    const int top = std::max(area.top - kMargin - kFeather, 0);
    const int right = std::min(area.left + area.width + kMargin + kFeather, picture.width);
    const int bottom = std::min(area.top + area.height + kMargin + kFeather, picture.height);
    for (int y = top; y < bottom; ++y) {
      for (int x = left; x < right; ++x) {
        // Distance outside the area grown by kMargin, 0 within it. For an area starting at x =
        // 100, column 98 gives 0 and column 92 gives 6, which makes t and fade both 0.5 when dy is
        // 0.
        const double dx = std::max({double(area.left - kMargin - x), 0.0, double(x - (area.left + area.width - 1 + kMargin))});
        const double dy = std::max({double(area.top - kMargin - y), 0.0, double(y - (area.top + area.height - 1 + kMargin))});
        const double t = std::clamp(std::hypot(dx, dy) / kFeather, 0.0, 1.0);
        const double fade = t * t * (3 - 2 * t);  // 0 inside, 1 at the feather's end
        if (fade >= 1.0) continue;
        const Rgb c = picture.at(x, y);
        const auto& lin = linearTable();
        double r = lin[c.red], g = lin[c.green], b = lin[c.blue];
        const double lum = luminanceOfLinear(r, g, b);
        // With a limit of 0.04 and a fade of 0.5, the darkening ceiling is 0.2, the square root of
        // the limit.
        if (shade.darken) {
          // The ceiling rises from the limit to 1 along the feather.
          const double ceiling = std::exp(logLimit * (1 - fade));
          if (lum <= ceiling) continue;
          // One factor for all three channels keeps their proportions and brings the luminance
          // down to the ceiling. lum is above a positive ceiling here, so it is not 0.
          const double k = ceiling / lum;
          r *= k, g *= k, b *= k;
        } else {
          // The floor falls from the limit to 0: mixed with white in linear light.
          const double floor = 1.0 - std::exp(logWhite * (1 - fade));
          if (lum >= floor) continue;
          // The share of white that lifts the luminance to the floor: from 0.2 to 0.5 it is 0.3 /
          // 0.8 = 0.375. lum is below a floor under 1, so the divisor stays positive.
          const double k = (floor - lum) / (1 - lum);
          r += k * (1 - r), g += k * (1 - g), b += k * (1 - b);
        }
        // Written back at once, so where areas overlap, the later one starts from the pixel as
        // already shaded.
        picture.set(x, y, {channelByte(r), channelByte(g), channelByte(b)});
      }
    }
  }
}

}  // namespace zd
