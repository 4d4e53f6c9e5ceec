#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QDir>
#include <QFile>
#include <QResource>
#include <QSize>
#include <QtEndian>
#include <array>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "window/Pictures.h"

namespace zd::test {
namespace {

QByteArray withU32(QByteArray bytes, int at, quint32 value) {
  qToLittleEndian(value, bytes.data() + at);
  return bytes;
}
QByteArray withU16(QByteArray bytes, int at, quint16 value) {
  qToLittleEndian(value, bytes.data() + at);
  return bytes;
}

// A BMP of random pixels as a painting program writes one: `header` is the
// info header's size, `masks` (red, green, blue, alpha) are written where
// that header keeps them (after a header of 40 bytes only when `compression`
// is 3, bit fields), and a negative `height` stores the rows top down.
QByteArray bitmap(quint32 header, quint16 bits, quint32 compression, int width, int height,
                  const std::array<quint32, 4>& masks = {0x00ff0000u, 0x0000ff00u, 0x000000ffu, 0}) {
  const bool masksAfterHeader = compression == 3 && header == 40;
  const int pixelsAt = 14 + static_cast<int>(header) + (masksAfterHeader ? 12 : 0);
  const int rowBytes = (width * bits / 8 + 3) / 4 * 4;
  QByteArray bytes(pixelsAt + rowBytes * std::abs(height), '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  bytes = withU32(bytes, 2, static_cast<quint32>(bytes.size()));
  bytes = withU32(bytes, 10, static_cast<quint32>(pixelsAt));
  bytes = withU32(bytes, 14, header);
  bytes = withU32(bytes, 18, static_cast<quint32>(width));
  bytes = withU32(bytes, 22, static_cast<quint32>(height));
  bytes = withU16(bytes, 26, 1);
  bytes = withU16(bytes, 28, bits);
  bytes = withU32(bytes, 30, compression);
  if (masksAfterHeader || header >= 108) {
    for (int i = 0; i < (header >= 108 ? 4 : 3); ++i) bytes = withU32(bytes, 54 + 4 * i, masks[static_cast<std::size_t>(i)]);
  }
  std::mt19937 noise(static_cast<unsigned>(width * 31 + height));
  for (int i = pixelsAt; i < bytes.size(); ++i) bytes[i] = static_cast<char>(noise());
  return bytes;
}

QByteArray saved(const QImage& picture, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, format);
  return bytes;
}

// The bitmaps kept as inputs for the reader, as painting programs write them.
std::vector<std::pair<QString, QByteArray>> keptBitmaps() {
  std::vector<std::pair<QString, QByteArray>> inputs;
  const QDir folder(QStringLiteral(ZD_SOURCE_DIR "/tests/window/bitmap-inputs"));
  for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
    QFile file(folder.filePath(name));
    if (file.open(QIODevice::ReadOnly)) inputs.emplace_back(name, file.readAll());
  }
  return inputs;
}

// Every layout of bitmap that painting programs write reads whole, at its
// size: the rows' order and padding, the masks in both places a header keeps
// them, a palette, and pictures in the other formats.
TEST(Pictures, EveryLayoutOfBitmapAndTheOtherFormatsRead) {
  const std::array<quint32, 4> argb = {0x00ff0000u, 0x0000ff00u, 0x000000ffu, 0xff000000u};
  QImage green(7, 5, QImage::Format_RGB32);
  green.fill(Qt::green);
  struct Case {
    const char* name;
    QByteArray bytes;
    QSize size;
  };
  const Case cases[] = {
      {"24 bits, rows padded", bitmap(40, 24, 0, 5, 3), {5, 3}},
      {"24 bits, top down", bitmap(40, 24, 0, 6, -4), {6, 4}},
      {"24 bits, version 5 header", bitmap(124, 24, 0, 7, 2), {7, 2}},
      {"32 bits, fourth byte unused", bitmap(40, 32, 0, 3, 3), {3, 3}},
      {"32 bits, masks after the header", bitmap(40, 32, 3, 4, 2), {4, 2}},
      {"32 bits, version 4 masks without alpha", bitmap(108, 32, 3, 2, 5), {2, 5}},
      {"32 bits, version 5 masks with alpha", bitmap(124, 32, 3, 3, -2, argb), {3, 2}},
      {"8 bits of a palette", saved(green.convertToFormat(QImage::Format_Indexed8), "BMP"), {7, 5}},
      {"1 bit of a palette", saved(green.convertToFormat(QImage::Format_Mono), "BMP"), {7, 5}},
      {"the window's icon", QResource(QStringLiteral(":/icon-32.bmp")).uncompressedData(), {32, 32}},
      {"PNG", saved(green, "PNG"), {7, 5}},
      {"JPEG", saved(green, "JPEG"), {7, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pictureFrom(c.bytes).size(), c.size);
  }
  // A whole bitmap reads as Qt's reader alone reads it, even one that reader refuses.
  for (const auto& [name, bytes] : keptBitmaps()) {
    SCOPED_TRACE(name.toStdString());
    QByteArray shared = bytes;
    QBuffer buffer(&shared);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(pictureFrom(bytes), QImageReader(&buffer, "bmp").read());
  }
}

// Bytes that are no picture of a background's formats, or are cut short of
// one, give no picture: the player is told, where Qt's bitmap reader alone
// would show rows it made up.
TEST(Pictures, BytesCutShortOrOfNoFormatGiveNone) {
  const QByteArray icon = QResource(QStringLiteral(":/icon-32.bmp")).uncompressedData();
  const QByteArray plain = bitmap(40, 24, 0, 5, 3);  // rows of 16 bytes, 15 of them pixels
  const QByteArray png = saved(QImage(QStringLiteral(":/icon-32.bmp")), "PNG");
  ASSERT_FALSE(pictureFrom(icon).isNull());
  ASSERT_FALSE(pictureFrom(plain).isNull());
  ASSERT_FALSE(pictureFrom(png).isNull());
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"nothing", QByteArray()},
      {"bitmap cut by one row", plain.left(plain.size() - 16)},
      {"bitmap cut in its last row's padding", plain.left(plain.size() - 1)},
      {"bitmap cut in its pixels", icon.left(icon.size() - 1)},
      {"bitmap cut in its header", icon.left(30)},
      {"bitmap of a version 1 header cut in it", withU32(plain, 14, 12).left(20)},
      {"bitmap of a version 1 header cut in its pixels", withU32(plain, 14, 12).left(40)},
      {"bitmap whose pixels start past its end", withU32(icon, 10, 0x7fffffff)},
      {"bitmap whose pixels start at its end", withU32(plain, 10, static_cast<quint32>(plain.size()))},
      {"bitmap whose rows would pass the end", withU32(plain, 10, static_cast<quint32>(plain.size() - 16))},
      {"bitmap of the lowest height", withU32(plain, 22, 0x80000000u)},
      {"bitmap too wide for its rows", withU32(icon, 18, 100000)},
      {"PNG cut short", png.left(png.size() - 20)},
      {"JPEG cut short", QByteArray("\xff\xd8\xff\xe0 cut short")},
      {"PPM, which no background is", QResource(QStringLiteral(":/splash.ppm")).uncompressedData()},
      {"text", QByteArray("no picture")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(pictureFrom(c.bytes).isNull());
  }
  for (const auto& [name, bytes] : keptBitmaps()) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_TRUE(pictureFrom(bytes.left(bytes.size() - 1)).isNull());
  }
  EXPECT_TRUE(builtInPicture(QStringLiteral(":/no-such-picture.bmp")).isNull());
}

}  // namespace
}  // namespace zd::test
