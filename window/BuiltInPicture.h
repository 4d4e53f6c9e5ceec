#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace zd {

// A picture that the program carries, as make-pictures writes it: a ".bmp"
// of 32-bit pixels with their alpha (a version 5 header with bit masks, rows
// bottom up) or a ".ppm" of 8-bit RGB. They are read here rather than by
// QImageReader, which first reads the metadata of every image plugin
// installed, to see whether one of them would rather read the format.
QImage builtInPicture(const QString& resource);

// The picture in such bytes; a null image when they are not one of the two.
QImage pictureFromBmp(QByteArrayView bytes);
QImage pictureFromPpm(QByteArrayView bytes);

}  // namespace zd
