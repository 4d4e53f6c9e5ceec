#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QResource>
#include <QtEndian>
#include <array>
#include <cstdlib>
#include <functional>
#include <random>

#include "window/PlainPictures.h"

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

QImage qtsPicture(const QByteArray& bytes) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return QImageReader(&buffer, "bmp").read();
}

// The reader reads the program's pictures pixel for pixel as Qt's own
// decoders of their formats do.
TEST(PlainPictures, ReadsTheProgramsPicturesAsQtsDecodersDo) {
  for (const char* resource : {":/icon-32.bmp", ":/icon-64.bmp", ":/splash.ppm"}) {
    SCOPED_TRACE(resource);
    const QString name = QString::fromLatin1(resource);
    QImageReader qt(name, name.endsWith(QLatin1String(".bmp")) ? "bmp" : "ppm");
    const QImage expected = qt.read();
    ASSERT_FALSE(expected.isNull());
    const QImage picture = builtInPicture(name);
    EXPECT_EQ(picture.format(), expected.format());
    EXPECT_EQ(picture, expected);
  }
}

// Every kind of plain bitmap that painting programs write reads as Qt reads
// it: the rows' order and padding, the unused fourth byte, the masks in both
// places a header keeps them, and the alpha they may name.
TEST(PlainPictures, PlainBitmapsReadAsQtReadsThem) {
  const std::array<quint32, 4> argb = {0x00ff0000u, 0x0000ff00u, 0x000000ffu, 0xff000000u};
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"24 bits, rows padded", bitmap(40, 24, 0, 5, 3)},
      {"24 bits, top down", bitmap(40, 24, 0, 6, -4)},
      {"24 bits, version 5 header", bitmap(124, 24, 0, 7, 2)},
      {"32 bits, fourth byte unused", bitmap(40, 32, 0, 3, 3)},
      {"32 bits, masks after the header", bitmap(40, 32, 3, 4, 2)},
      {"32 bits, version 4 masks without alpha", bitmap(108, 32, 3, 2, 5)},
      {"32 bits, version 5 masks with alpha", bitmap(124, 32, 3, 3, -2, argb)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QImage expected = qtsPicture(c.bytes);
    ASSERT_FALSE(expected.isNull());
    const QImage picture = pictureFromBmp(c.bytes);
    EXPECT_EQ(picture.format(), expected.format());
    EXPECT_EQ(picture, expected);
  }
}

// Bytes that are not such a picture, or are cut short of it, give no picture:
// nothing is read beyond them. A bitmap that needs decoding is left to Qt.
TEST(PlainPictures, BytesThatAreNotAPlainPictureGiveNone) {
  const QByteArray bmp = QResource(QStringLiteral(":/icon-32.bmp")).uncompressedData();
  const QByteArray ppm = QResource(QStringLiteral(":/splash.ppm")).uncompressedData();
  const QByteArray plain = bitmap(40, 24, 0, 5, 3);
  ASSERT_FALSE(pictureFromBmp(bmp).isNull());
  ASSERT_FALSE(pictureFromBmp(plain).isNull());
  ASSERT_FALSE(pictureFromPpm(ppm).isNull());
  struct Case {
    const char* name;
    QByteArray bytes;
    std::function<QImage(QByteArrayView)> read;
  };
  const Case cases[] = {
      {"empty BMP", QByteArray(), pictureFromBmp},
      {"BMP cut in its pixels", bmp.left(bmp.size() - 1), pictureFromBmp},
      {"BMP cut in its last row's padding", plain.left(plain.size() - 1), pictureFromBmp},
      {"BMP cut in its header", bmp.left(100), pictureFromBmp},
      {"BMP cut before its masks", bitmap(40, 32, 3, 1, 1).left(60), pictureFromBmp},
      {"BMP of a palette", withU16(plain, 28, 8), pictureFromBmp},
      {"BMP of 16 bits", withU16(plain, 28, 16), pictureFromBmp},
      {"BMP packed", withU32(plain, 30, 1), pictureFromBmp},
      {"BMP of masks in another order", withU32(bmp, 54, 0x000000ffu), pictureFromBmp},
      {"BMP of an alpha mask elsewhere", withU32(bmp, 66, 0x00ff0000u), pictureFromBmp},
      {"BMP of 32 bits with version 5 masks but no bit fields", bitmap(124, 32, 0, 3, 2, {0x00ff0000u, 0x0000ff00u, 0x000000ffu, 0xff000000u}), pictureFromBmp},
      {"BMP of an OS/2 header", withU32(plain, 14, 12), pictureFromBmp},
      {"BMP of two planes", withU16(plain, 26, 2), pictureFromBmp},
      {"BMP without a width", withU32(plain, 18, 0), pictureFromBmp},
      {"BMP without a height", withU32(plain, 22, 0), pictureFromBmp},
      {"BMP of the lowest height", withU32(plain, 22, 0x80000000u), pictureFromBmp},
      {"BMP too wide", withU32(bmp, 18, 100000), pictureFromBmp},
      {"BMP whose pixels start inside its header", withU32(plain, 10, 50), pictureFromBmp},
      {"BMP whose pixels start past its end", withU32(bmp, 10, 0x7fffffff), pictureFromBmp},
      {"PNG read as a BMP", QByteArray("\x89PNG\r\n\x1a\n", 8) + bmp.mid(8), pictureFromBmp},
      {"empty PPM", QByteArray(), pictureFromPpm},
      {"PPM cut in its pixels", ppm.left(ppm.size() - 1), pictureFromPpm},
      {"PPM header alone", QByteArray("P6\n549 304\n255\n"), pictureFromPpm},
      {"PPM of 16-bit samples", QByteArray("P6\n1 1\n65535\n\0\0\0\0\0\0", 19), pictureFromPpm},
      {"PPM without a height", QByteArray("P6\n1\n"), pictureFromPpm},
      {"PPM of a huge width", QByteArray("P6\n99999 1\n255\n"), pictureFromPpm},
      {"grey PGM", QByteArray("P5\n1 1\n255\n\0", 12), pictureFromPpm},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(c.read(c.bytes).isNull());
  }
  EXPECT_TRUE(builtInPicture(QStringLiteral(":/no-such-picture.bmp")).isNull());
}

}  // namespace
}  // namespace zd::test
