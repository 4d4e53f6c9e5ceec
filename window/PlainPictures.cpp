/*
 * Turns uncompressed BMP and PPM bytes into QImages without image plugins. Built-in resources are
 * dispatched by their case-sensitive suffix, and both parsers check the layout against the
 * available bytes before copying pixels. Failure at any stage gives a null image.
 */
#include "window/PlainPictures.h"

#include <QResource>
#include <cctype>
#include <cstring>
#include <optional>

namespace zd {
namespace {

// A PPM the program carries is at most this wide and high.
constexpr qsizetype kMaxSide = 4096;

// A decimal field of a PPM header after its whitespace, moving `at` past it.
std::optional<qsizetype> ppmNumber(QByteArrayView bytes, qsizetype& at) {
  while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
  // Five digits at most keep the value below 100000, so it cannot overflow. A header comment
  // starting with # has no digit here and yields nullopt.
  qsizetype value = 0;
  const qsizetype from = at;
  while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9' && at - from < 5) {
    value = value * 10 + (bytes[at] - '0');
    ++at;
  }
  if (at == from) return std::nullopt;
  return value;
}

}  // namespace

QImage builtInPicture(const QString& resource) {
  const QByteArray bytes = QResource(resource).uncompressedData();
  if (resource.endsWith(QLatin1String(".bmp"))) return pictureFromBmp(bytes);
  if (resource.endsWith(QLatin1String(".ppm"))) return pictureFromPpm(bytes);
  return {};
}

QImage plainBitmapPicture(const PlainBitmap& layout, const ReadFileBytes& read) {
  QImage picture(layout.width, layout.height, layout.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (picture.isNull()) return {};
  // The stride counts 32-bit pixels, not bytes.
  const auto stride = static_cast<std::size_t>(picture.bytesPerLine()) / sizeof(std::uint32_t);
  if (!readPlainBitmap(layout, read, reinterpret_cast<std::uint32_t*>(picture.bits()), stride)) return {};
  return picture;
}

QImage pictureFromBmp(QByteArrayView bytes) {
  const std::string_view view(bytes.data(), static_cast<std::size_t>(bytes.size()));
  const std::optional<PlainBitmap> layout = plainBitmapIn(view, view.size());
  if (!layout) return {};
  return plainBitmapPicture(*layout, [view](std::size_t offset, char* into, std::size_t count) {
    // Testing the offset first keeps the unsigned subtraction from wrapping: with 100 bytes,
    // offset 90 and count 20, 10 < 20 refuses the read.
    if (offset > view.size() || view.size() - offset < count) return false;
    std::memcpy(into, view.data() + offset, count);
    return true;
  });
}

QImage pictureFromPpm(QByteArrayView bytes) {
  if (!bytes.startsWith("P6")) return {};
  qsizetype at = 2;
  const auto width = ppmNumber(bytes, at);
  const auto height = ppmNumber(bytes, at);
  const auto maximum = ppmNumber(bytes, at);
  // One whitespace byte ends the header.
  if (!width || !height || maximum != 255 || *width <= 0 || *height <= 0 || *width > kMaxSide ||
      *height > kMaxSide || at >= bytes.size() || !std::isspace(static_cast<unsigned char>(bytes[at]))) {
    return {};
  }
  // Exactly one byte is skipped, since a first pixel byte of 10 or 32 would also pass for
  // whitespace.
  ++at;
  const qsizetype rowBytes = *width * 3;
  // Counts whole rows by division: at width 2 a row takes 6 bytes, so 20 remaining bytes hold 3
  // rows and height 4 is refused. Trailing bytes are ignored.
  if ((bytes.size() - at) / rowBytes < *height) return {};
  QImage picture(static_cast<int>(*width), static_cast<int>(*height), QImage::Format_RGB32);
  if (picture.isNull()) return {};
  for (int y = 0; y < picture.height(); ++y) {
    // Source rows are packed without padding, while scanLine finds each destination row.
    const auto* in = reinterpret_cast<const uchar*>(bytes.data() + at + y * rowBytes);
    auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x, in += 3) out[x] = qRgb(in[0], in[1], in[2]);
  }
  return picture;
}

}  // namespace zd
