/*
 * Checks the picture reader from both sides. Pictures compiled in as resources must come out equal
 * to what Qt's own BMP and PPM decoders make of them, and damaged or unsupported bytes must come
 * out as a null image. The bad inputs are mostly made from the good resources by cutting them or
 * overwriting one header field, so each is refused for the one thing its name tells.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QResource>
#include <QtEndian>
#include <functional>

#include "window/BuiltInPicture.h"

namespace zd::test {
namespace {

// The reader reads the program's pictures pixel for pixel as Qt's own
// decoders of their formats do.
TEST(BuiltInPicture, ReadsTheProgramsPicturesAsQtsDecodersDo) {
  for (const char* resource : {":/icon-32.bmp", ":/icon-64.bmp", ":/splash.ppm"}) {
    SCOPED_TRACE(resource);
    const QString name = QString::fromLatin1(resource);
    QImageReader qt(name, name.endsWith(QLatin1String(".bmp")) ? "bmp" : "ppm");
    const QImage expected = qt.read();
    ASSERT_FALSE(expected.isNull());
    const QImage picture = builtInPicture(name);
    // Checked apart from the pixels, so that a wrong format is reported as such and not just as
    // unequal images.
    EXPECT_EQ(picture.format(), expected.format());
    EXPECT_EQ(picture, expected);
  }
}

// Bytes that are not such a picture, or are cut short of it, give no picture:
// nothing is read beyond them.
TEST(BuiltInPicture, BytesThatAreNotOneOfItsPicturesGiveNone) {
  const QByteArray bmp = QResource(QStringLiteral(":/icon-32.bmp")).uncompressedData();
  const QByteArray ppm = QResource(QStringLiteral(":/splash.ppm")).uncompressedData();
  // The unchanged bytes must be readable, or the refusals below would prove nothing about the
  // change made to them.
  ASSERT_FALSE(pictureFromBmp(bmp).isNull());
  ASSERT_FALSE(pictureFromPpm(ppm).isNull());
  // The array comes in by value and data() detaches it, so the patch lands in a copy and bmp stays
  // whole for the next case.
  const auto withU32 = [](QByteArray bytes, int at, quint32 value) {
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
  };
  const auto withU16 = [](QByteArray bytes, int at, quint16 value) {
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
  };
  struct Case {
    const char* name;
    QByteArray bytes;
    std::function<QImage(QByteArrayView)> read;
  };
  // Literals with zero bytes carry their length, because QByteArray would otherwise stop at the
  // first zero. The 16-bit PPM is 13 header bytes and 6 sample bytes, 19 in all: its one pixel is
  // complete, so it can't be refused for being short.
  const Case cases[] = {
      {"empty BMP", QByteArray(), pictureFromBmp},
      {"BMP cut in its pixels", bmp.left(bmp.size() - 1), pictureFromBmp},
      {"BMP cut in its header", bmp.left(100), pictureFromBmp},
      {"BMP of 24 bits", withU16(bmp, 28, 24), pictureFromBmp},
      {"BMP without bit masks", withU32(bmp, 30, 0), pictureFromBmp},
      {"BMP without an alpha mask", withU32(bmp, 66, 0), pictureFromBmp},
      {"BMP drawn top down", withU32(bmp, 22, static_cast<quint32>(-32)), pictureFromBmp},
      {"BMP too wide", withU32(bmp, 18, 100000), pictureFromBmp},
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
