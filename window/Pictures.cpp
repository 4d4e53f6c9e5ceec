/*
 * Decodes pictures with QImageReader, choosing the reader by content for file bytes and by name
 * suffix for built-in resources. Both routes end in one helper that switches format detection off.
 */
#include "window/Pictures.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <optional>
#include <string_view>

#include "appearance/PictureFormat.h"

namespace zd {

namespace {

const char* qtFormatName(PictureFormat format) {
  switch (format) {
    case PictureFormat::Bitmap: return "bmp";
    case PictureFormat::Jpeg: return "jpeg";
    case PictureFormat::Gif: return "gif";
    case PictureFormat::Png: return "png";
  }
  return "";
}

QImage readAs(QIODevice& device, const QByteArray& format) {
  QImageReader reader(&device, format);
  reader.setAutoDetectImageFormat(false);
  return reader.read();
}

}  // namespace

QImage pictureFrom(const QByteArray& bytes) {
  const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  const std::optional<PictureFormat> format = pictureFormatOf(view);
  if (!format) return {};
  // Only the head is passed, yet it is measured against the full size; this runs before any
  // decoding.
  if (*format == PictureFormat::Bitmap && !bitmapPixelsFit(view.substr(0, kBitmapHeadBytes), view.size())) return {};
  // QBuffer needs a non-const array; this copy shares the data, and read-only opening keeps it
  // shared.
  QByteArray shared = bytes;
  QBuffer buffer(&shared);
  buffer.open(QIODevice::ReadOnly);
  return readAs(buffer, qtFormatName(*format));
}

QImage builtInPicture(const QString& resource) {
  QFile file(resource);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return readAs(file, QFileInfo(resource).suffix().toLatin1());
}

}  // namespace zd
