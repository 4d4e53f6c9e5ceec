#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace zd {

// Pictures are read by Qt's image readers, each by the reader of its format
// alone, never by one that guesses.

// The picture in a file's bytes, read by the reader of the format its first
// bytes announce (appearance/PictureFormat); a null image for bytes of any
// other format, a bitmap whose pixels do not lie whole in the bytes, or
// bytes the reader refuses.
QImage pictureFrom(const QByteArray& bytes);

// A picture that the program carries, in the format its name ends in.
QImage builtInPicture(const QString& resource);

}  // namespace zd
