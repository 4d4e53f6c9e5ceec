#pragma once

#include <QImage>

namespace zd {

// A picture that the program carries ("png", "ppm" or "bmp"), read by that one of
// Qt's own decoders alone. A plain read first asks every image plugin
// whether it reads the picture, which loads them all.
QImage builtInPicture(const QString& resource, const char* format);

}  // namespace zd
