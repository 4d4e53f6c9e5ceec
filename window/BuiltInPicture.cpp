/*
 * Turns picture bytes carried as resources into QImages without Qt's image readers. builtInPicture
 * picks the parser by the ending of the resource name, and another ending gives a null image. Both
 * parsers check the header and the amount of pixel data before they allocate the picture, and give
 * a null image at the first mismatch.
 */
#include "window/BuiltInPicture.h"

#include <QResource>
#include <QtEndian>
#include <cctype>
#include <cstring>
#include <optional>

namespace zd {
namespace {

// Pictures the program carries are at most this wide and high.
constexpr qsizetype kMaxSide = 4096;

// Neither helper checks bounds: the caller must know that the bytes from `at` on exist.
quint32 u32At(QByteArrayView bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.data() + at); }
quint16 u16At(QByteArrayView bytes, qsizetype at) { return qFromLittleEndian<quint16>(bytes.data() + at); }

// A decimal field of a PPM header after its whitespace, moving `at` past it.
std::optional<qsizetype> ppmNumber(QByteArrayView bytes, qsizetype& at) {
  while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
  qsizetype value = 0;
  const qsizetype from = at;
  // Stopping after five digits keeps the value below 100000, so it cannot overflow however long
  // the run of digits is.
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

QImage pictureFromBmp(QByteArrayView bytes) {
  constexpr qsizetype kHeaders = 14 + 124;
  if (bytes.size() < kHeaders || !bytes.startsWith("BM") || u32At(bytes, 14) != 124) return {};
  const auto width = static_cast<qint32>(u32At(bytes, 18));
  // Read as signed, since BMP marks rows stored top down with a negative height; the check below
  // refuses those.
  const auto height = static_cast<qint32>(u32At(bytes, 22));
  const bool argbMasks = u32At(bytes, 54) == 0x00ff0000u && u32At(bytes, 58) == 0x0000ff00u &&
                         u32At(bytes, 62) == 0x000000ffu && u32At(bytes, 66) == 0xff000000u;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || u16At(bytes, 26) != 1 ||
      u16At(bytes, 28) != 32 || u32At(bytes, 30) != 3 || !argbMasks) {
    return {};
  }
  const qsizetype pixels = u32At(bytes, 10);
  const qsizetype rowBytes = qsizetype{width} * 4;
  // Counting whole rows by division avoids a large product. For 2 x 3 pixels a row takes 8 bytes,
  // so 20 remaining bytes give 2 rows, fewer than 3, and are refused.
  if (pixels < kHeaders || pixels > bytes.size() || (bytes.size() - pixels) / rowBytes < height) return {};
  QImage picture(width, height, QImage::Format_ARGB32);
  if (picture.isNull()) return {};
  for (int y = 0; y < height; ++y) {
    // File rows run bottom up: with height 3, output row 0 comes from file row 2.
    const char* row = bytes.data() + pixels + (height - 1 - y) * rowBytes;
    auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
    // With the masks checked above, the little-endian word already has the 0xAARRGGBB layout of
    // QRgb.
    for (int x = 0; x < width; ++x) out[x] = qFromLittleEndian<quint32>(row + 4 * x);
  }
  return picture;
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
  // Only one byte is skipped, because the first pixel byte may itself have the value of a
  // whitespace character.
  ++at;
  // A maximum of 255 means one byte per sample, so a pixel takes three, with no padding between
  // rows.
  const qsizetype rowBytes = *width * 3;
  if ((bytes.size() - at) / rowBytes < *height) return {};
  QImage picture(static_cast<int>(*width), static_cast<int>(*height), QImage::Format_RGB32);
  if (picture.isNull()) return {};
  for (int y = 0; y < picture.height(); ++y) {
    const auto* in = reinterpret_cast<const uchar*>(bytes.data() + at + y * rowBytes);
    auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < picture.width(); ++x, in += 3) out[x] = qRgb(in[0], in[1], in[2]);
  }
  return picture;
}

}  // namespace zd
