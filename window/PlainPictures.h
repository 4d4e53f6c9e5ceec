#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

#include "appearance/PlainBitmap.h"

namespace zd {

// Pictures in the plain formats that the program reads itself rather than
// by QImageReader, which first reads the metadata of every image plugin
// installed, to see whether one of them would rather read the format.

// A picture that the program carries, as make-pictures writes it: a ".bmp"
// of 32-bit pixels with their alpha or a ".ppm" of 8-bit RGB.
QImage builtInPicture(const QString& resource);

// The picture of a plain bitmap (appearance/PlainBitmap), with alpha where
// it has one, its rows read through `read`; a null image when a read fails.
QImage plainBitmapPicture(const PlainBitmap& layout, const ReadFileBytes& read);
// The picture in the bytes of a plain bitmap; a null image for any other bytes.
QImage pictureFromBmp(QByteArrayView bytes);
// The picture in the bytes of a PPM of 8-bit RGB; a null image for any other.
QImage pictureFromPpm(QByteArrayView bytes);

}  // namespace zd
