#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

#include "designer/BackgroundDocument.h"
#include "designer/PictureCrop.h"
#include "designer/Readability.h"

namespace zd {

// A background being made: the picture as opened, the part of it that covers
// the picture area, the soft panels under the texts, and the file's values.
struct BackgroundDesign {
  QImage source;
  Crop crop;
  std::vector<Shade> shades;
  BackgroundFile file = startingBackground();
};

enum class PictureKind { Bitmap, Jpeg };

// The picture as the game will show it: the crop of the source scaled over
// the area, with the shades.
QImage composedImage(const BackgroundDesign& design, QSize area);
// Without the shades, as makeReadable reads it.
Picture croppedPicture(const BackgroundDesign& design, QSize area);

Picture pictureOf(const QImage& image);
QImage imageOf(const Picture& picture);

// A picture in any format Qt reads, from a regular file of at most 64 MiB
// and at most 16384 pixels a side; or why it cannot be read.
std::variant<QImage, QString> readPicture(const QString& path);

// The crop that shows a picture as the game does, at its own size from the
// top left, where it covers the area; else the crop that covers it.
Crop ownSizeCrop(QSize picture, QSize area);

// A background file with its picture, checked as the game would need them
// (the dice set must be one of the twelve), cropped as the game shows it over
// the area; or why it cannot be used.
std::variant<BackgroundDesign, QString> openBackground(const QString& path, QSize area);

// Writes the picture (NAME.bmp, 24-bit, or NAME.jpg) beside the background
// file NAME.zdcs, each replaced whole or left as it was; an empty text, or
// why nothing or not all was written.
QString saveBackground(BackgroundDesign& design, QSize area, const QString& path, PictureKind kind);

// Writes the background files with their pictures into one package at
// `target`, replaced whole; an empty text, or why nothing was written.
QString packBackgrounds(const QStringList& backgrounds, QSize area, const QString& target);

}  // namespace zd
