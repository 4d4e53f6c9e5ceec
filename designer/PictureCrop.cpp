/*
 * Works out which part of a picture fills an area of another shape. The scale, cover, is in area
 * pixels per picture pixel: the larger of the two side ratios, so that both sides are filled,
 * times the zoom. Drawing and dragging both go through clampedCrop.
 */
#include "designer/PictureCrop.h"

#include <algorithm>

namespace zd {

Crop clampedCrop(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, Crop crop) {
  crop.zoom = std::clamp(crop.zoom, 1.0, kMaxZoom);
  // Avoids dividing by zero; the zoom is already limited, the centre stays as given.
  if (pictureWidth <= 0 || pictureHeight <= 0 || areaWidth <= 0 || areaHeight <= 0) return crop;
  const double cover = std::max(double(areaWidth) / pictureWidth, double(areaHeight) / pictureHeight) * crop.zoom;
  // For a 400 by 200 picture over a 100 by 100 area at zoom 1, cover is 0.5 and halfWidth 0.25, so
  // centreX may run from 0.25 to 0.75.
  const double halfWidth = areaWidth / cover / 2 / pictureWidth;
  const double halfHeight = areaHeight / cover / 2 / pictureHeight;
  crop.centreX = std::clamp(crop.centreX, halfWidth, 1.0 - halfWidth);
  crop.centreY = std::clamp(crop.centreY, halfHeight, 1.0 - halfHeight);
  return crop;
}

SourceRect sourceRectOf(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, const Crop& crop) {
  const Crop c = clampedCrop(pictureWidth, pictureHeight, areaWidth, areaHeight, crop);
  const double cover = std::max(double(areaWidth) / pictureWidth, double(areaHeight) / pictureHeight) * c.zoom;
  const double width = areaWidth / cover, height = areaHeight / cover;
  return {c.centreX * pictureWidth - width / 2, c.centreY * pictureHeight - height / 2, width, height};
}

Crop pannedCrop(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, Crop crop, double dx, double dy) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return crop;
  const double cover = std::max(double(areaWidth) / pictureWidth, double(areaHeight) / pictureHeight) * crop.zoom;
  // Subtracted, because dragging the picture right brings its left part into view.
  crop.centreX -= dx / cover / pictureWidth;
  crop.centreY -= dy / cover / pictureHeight;
  return clampedCrop(pictureWidth, pictureHeight, areaWidth, areaHeight, crop);
}

}  // namespace zd
