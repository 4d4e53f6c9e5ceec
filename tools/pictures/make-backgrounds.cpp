// Draws the backgrounds the game ships into the source tree, where they are
// committed beside their background files:
//
//   QT_QPA_PLATFORM=offscreen make-backgrounds SOURCE_FOLDER
//
// Each picture is free artwork where the board has no text (the top left and
// the band of the dice) and is darkened where text lies: the scheme's light
// texts, the grey points and the greyed captions of booked categories must be
// readable on it. The darkening keeps the artwork's hue and only lowers its
// luminance to a ceiling, so the scorecard reads as a shadowed panel.

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <numbers>

#include "designer/Readability.h"

namespace {

// The whole window at its own size (8370 x 6967 twips), so that a picture
// placed at the top left of the client area covers it below any menu bar.
constexpr int kWidth = 558;
constexpr int kHeight = 464;

struct Colour {
  double r, g, b;  // sRGB, 0 … 255
};


struct Zone {
  int left, top, right, bottom;  // picture pixels, right and bottom outside
  double ceiling;                // the highest relative luminance allowed inside
};

// Where the board's texts lie, in picture pixels (the picture lies at the
// top left of the client area). The three columns of categories carry the
// fixed grey of the points, which needs the darkest ground: one calm band.
constexpr Zone kZones[] = {
    {0, 172, kWidth, kHeight, 0.020},   // the scorecard, the bonus lines and the tables
    {0, 176, 360, 390, 0.0055},         // the categories with their points
    {228, 12, kWidth, 88, 0.045},       // the message line and the total
    {468, 102, kWidth, 172, 0.045},     // rolls left
};
constexpr double kFeather = 16.0;

// The luminance ceiling at a pixel: each zone's own inside, rising to no
// ceiling over kFeather pixels outside it.
double ceilingAt(int x, int y) {
  double ceiling = 1.0;
  for (const Zone& z : kZones) {
    const double dx = std::max({double(z.left) - x, 0.0, x - double(z.right - 1)});
    const double dy = std::max({double(z.top) - y, 0.0, y - double(z.bottom - 1)});
    const double t = std::clamp(std::hypot(dx, dy) / kFeather, 0.0, 1.0);
    const double s = t * t * (3 - 2 * t);
    ceiling = std::min(ceiling, std::exp(std::log(z.ceiling) * (1 - s)));
  }
  return ceiling;
}

QImage paint(const std::function<Colour(double x, double y)>& artwork) {
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  for (int y = 0; y < kHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      const Colour c = artwork(x, y);
      double r = zd::linearChannel(c.r), g = zd::linearChannel(c.g), b = zd::linearChannel(c.b);
      const double lum = 0.2126 * r + 0.7152 * g + 0.0722 * b;
      const double ceiling = ceilingAt(x, y);
      if (lum > ceiling) {
        const double k = ceiling / lum;
        r *= k;
        g *= k;
        b *= k;
      }
      line[x] = qRgb(int(std::lround(zd::encodedChannel(r))), int(std::lround(zd::encodedChannel(g))),
                     int(std::lround(zd::encodedChannel(b))));
    }
  }
  return img;
}

// Smooth value noise in 0 … 1.
double hash(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFFFF) / double(0xFFFFFF);
}
double noise(double x, double y, int seed) {
  const int xi = int(std::floor(x)), yi = int(std::floor(y));
  const double fx = x - xi, fy = y - yi;
  const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const double a = hash(xi, yi, seed), b = hash(xi + 1, yi, seed);
  const double c = hash(xi, yi + 1, seed), d = hash(xi + 1, yi + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}
double fractal(double x, double y, int seed) {
  double sum = 0, amplitude = 0.5;
  for (int octave = 0; octave < 4; ++octave) {
    sum += amplitude * noise(x, y, seed + octave);
    x *= 2.03;
    y *= 2.03;
    amplitude /= 2;
  }
  return sum / 0.9375;
}

Colour mix(Colour a, Colour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Gold and teal swirls on deep blue: a few soft vortices twist a field of waves.
Colour swirls(double x, double y) {
  struct Vortex {
    double x, y, radius, turn;
  };
  const Vortex vortices[] = {
      {120, 80, 110, 2.8}, {330, 140, 130, -2.3}, {90, 300, 120, 2.2}, {430, 330, 110, -2.6}, {520, 40, 90, 1.8},
  };
  double px = x, py = y;
  for (const Vortex& v : vortices) {
    const double dx = px - v.x, dy = py - v.y;
    const double a = v.turn * std::exp(-(dx * dx + dy * dy) / (v.radius * v.radius));
    px = v.x + std::cos(a) * dx - std::sin(a) * dy;
    py = v.y + std::sin(a) * dx + std::cos(a) * dy;
  }
  const double wave = std::sin(px * 0.03 + py * 0.017) + 0.6 * std::sin(px * 0.011 - py * 0.027 + 1.3);
  const double band = 0.5 + 0.5 * std::sin(px * 0.07 + py * 0.05 + 2.2 * wave);
  const Colour deep{14, 28, 66}, teal{32, 150, 160}, gold{236, 184, 84};
  const Colour base = mix(deep, teal, std::clamp(0.5 + 0.4 * wave, 0.0, 1.0));
  return mix(base, gold, std::pow(band, 6.0));
}

// Billiard-green felt with its fibres, lit from above the dice.
Colour felt(double x, double y) {
  const double fibres = fractal(x * 0.9, y * 0.9, 11) * 0.6 + fractal(x * 0.08, y * 0.08, 23) * 0.4;
  const double light = std::exp(-(std::pow((x - 200) / 260, 2) + std::pow((y - 110) / 120, 2)));
  const Colour dark{8, 52, 22}, lit{46, 150, 72};
  return mix(dark, lit, std::clamp(0.25 + 0.55 * light + 0.3 * (fibres - 0.5), 0.0, 1.0));
}

// Dark walnut planks with their grain.
Colour wood(double x, double y) {
  const int plank = int(y / 60);
  const double offset = hash(plank, 0, 5) * 300;
  const double warp = fractal((x + offset) * 0.01, y * 0.04, 31) * 9;
  const double grain = 0.5 + 0.5 * std::sin((y + warp) * 0.9 + fractal(x * 0.02, y * 0.3, 37) * 4);
  const double seam = std::min(1.0, std::abs(std::fmod(y, 60.0) - 0.5) / 1.5);
  const double tone = 0.35 + 0.25 * hash(plank, 1, 5) + 0.25 * grain;
  const Colour walnut{58, 32, 16}, honey{176, 112, 58};
  const Colour c = mix(walnut, honey, std::clamp(tone, 0.0, 1.0));
  return {c.r * seam, c.g * seam, c.b * seam};
}

// A night sky: deep blue with the glow of the Milky Way, stars and the moon.
Colour nightSky(double x, double y) {
  const Colour top{20, 34, 86}, bottom{4, 6, 20};
  Colour c = mix(top, bottom, std::clamp(y / kHeight, 0.0, 1.0));
  const double along = (x + y * 0.6) / 700.0;
  const double across = (y - 0.45 * x - 60) / 60.0;
  const double glow = std::exp(-across * across) * (0.6 + 0.4 * fractal(x * 0.03, y * 0.03, 41)) * (1 - along * 0.3);
  c = mix(c, Colour{120, 120, 170}, std::clamp(glow * 0.5, 0.0, 1.0));
  // Stars: one in a few hundred pixels, brighter the rarer.
  const double s = hash(int(x), int(y), 51);
  if (s > 0.996) {
    const double bright = (s - 0.996) / 0.004;
    c = mix(c, Colour{255, 250, 230}, 0.5 + 0.5 * bright);
  }
  const double moon = std::hypot(x - 70, y - 58);
  if (moon < 26) {
    const double shade = std::hypot(x - 60, y - 52) < 24 ? 1.0 : 0.35;  // the lit side
    c = mix(Colour{200, 200, 180}, Colour{250, 246, 226}, fractal(x * 0.2, y * 0.2, 61)) ;
    c = {c.r * shade, c.g * shade, c.b * shade};
  } else if (moon < 60) {
    c = mix(c, Colour{90, 100, 140}, std::pow(1 - (moon - 26) / 34, 2) * 0.5);
  }
  return c;
}

// A ".bmp" is written as 24-bit pixels, which the program copies straight
// into the picture; any other name as a JPEG.
bool save(const QImage& img, const QString& path) {
  const bool bitmap = path.endsWith(QLatin1String(".bmp"));
  if (img.save(path, bitmap ? "BMP" : "JPG", bitmap ? -1 : 92)) return true;
  std::fprintf(stderr, "make-backgrounds: cannot write %s\n", qPrintable(path));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-backgrounds SOURCE_FOLDER\n");
    return 2;
  }
  const QDir root(QString::fromLocal8Bit(argv[1]));
  const QString data = root.filePath(QStringLiteral("data"));
  const QString packed = data + QStringLiteral("/backgrounds");
  QDir().mkpath(packed);
  // The default background is read at every start: as a plain bitmap, it is
  // shown without a decoder. Those in the package are read once a game.
  bool ok = save(paint(swirls), data + QStringLiteral("/Zorvanes and swirls II.bmp"));
  ok &= save(paint(felt), packed + QStringLiteral("/Green felt.jpg"));
  ok &= save(paint(wood), packed + QStringLiteral("/Dark wood.jpg"));
  ok &= save(paint(nightSky), packed + QStringLiteral("/Night sky.jpg"));
  return ok ? 0 : 1;
}
