#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace zd {

// Where the pixels of a plain bitmap lie: a BMP whose pixels are stored as
// they are shown, 24 bits (blue, green, red) or 32 bits (blue, green, red and
// an unused byte, or an alpha byte where the header's masks say so), with no
// palette and no packing. Reading one is copying its rows; every other BMP is
// left to a full decoder.
struct PlainBitmap {
  int width = 0;
  int height = 0;
  int bytesPerPixel = 0;  // 3 or 4
  bool hasAlpha = false;  // the fourth byte is the pixel's alpha
  bool bottomUp = true;   // the file's first row is the picture's last
  std::size_t pixelsAt = 0;

  // A stored row's bytes, with its padding to four bytes.
  std::size_t rowBytes() const {
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel) + 3) / 4 * 4;
  }
  bool operator==(const PlainBitmap&) const = default;
};

constexpr int kMaxPlainBitmapSide = 16384;
// The headers of a plain bitmap end within a file's first bytes.
constexpr std::size_t kPlainBitmapHeadBytes = 14 + 124;

// The layout of the plain bitmap in a file of `fileSize` bytes that starts
// with `head` (its first kPlainBitmapHeadBytes, or all of a shorter file),
// checked to lie within the file with every row whole; nothing when it holds
// no such bitmap, or one with a side longer than kMaxPlainBitmapSide.
std::optional<PlainBitmap> plainBitmapIn(std::string_view head, std::size_t fileSize);

// Reads `count` bytes of the file from `offset` into `into`; false when it
// cannot.
using ReadFileBytes = std::function<bool(std::size_t offset, char* into, std::size_t count)>;

// The picture as 0xAARRGGBB words into `pixels`, `stride` words a row, top
// row first; the alpha is 0xff where the bitmap has none. The rows are read
// a few at a time, so the file is never held whole. False when a read failed
// (the picture is then incomplete).
bool readPlainBitmap(const PlainBitmap& layout, const ReadFileBytes& read, std::uint32_t* pixels,
                     std::size_t stride);

}  // namespace zd
