#pragma once

namespace zd {

// Which part of a picture covers the picture area: at zoom 1 the largest part
// of the area's shape, larger zooms a smaller part; the centre is where that
// part lies, as fractions of the picture's width and height.
struct Crop {
  double zoom = 1.0;
  double centreX = 0.5;
  double centreY = 0.5;
  bool operator==(const Crop&) const = default;
};
constexpr double kMaxZoom = 8.0;

struct SourceRect {
  double x, y, width, height;
};

// The part of a picture of that size drawn over an area of that size: it
// always lies wholly inside the picture, so no band of the area is left bare.
SourceRect sourceRectOf(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, const Crop& crop);

// The crop with its zoom within 1 … kMaxZoom and its centre where the part
// it shows lies inside the picture.
Crop clampedCrop(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, Crop crop);

// The crop with the picture moved by (dx, dy) pixels of the area, as a drag
// moves it, and kept covering the area.
Crop pannedCrop(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, Crop crop, double dx, double dy);

}  // namespace zd
