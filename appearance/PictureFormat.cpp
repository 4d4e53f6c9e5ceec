#include "appearance/PictureFormat.h"

#include <cstdint>
#include <cstdlib>

namespace zd {

namespace {

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = size; i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// The compressions whose rows are stored as they are: plain, and plain with
// the colours' bit masks.
bool storesPlainRows(std::uint32_t compression) { return compression == 0 || compression == 3 || compression == 6; }

}  // namespace

std::optional<PictureFormat> pictureFormatOf(std::string_view bytes) {
  using namespace std::string_view_literals;
  if (bytes.starts_with("\x89PNG\r\n\x1a\n"sv)) return PictureFormat::Png;
  if (bytes.starts_with("\xff\xd8\xff"sv)) return PictureFormat::Jpeg;
  if (bytes.starts_with("GIF87a"sv) || bytes.starts_with("GIF89a"sv)) return PictureFormat::Gif;
  if (bytes.starts_with("BM"sv)) return PictureFormat::Bitmap;
  return std::nullopt;
}

bool bitmapPixelsFit(std::string_view head, std::size_t fileSize) {
  // The file header, then the size of the info header: 12 bytes of 16-bit
  // sides in the oldest kind, 40 or more of 32-bit ones in every other.
  if (head.size() < 18 || fileSize < head.size()) return false;
  const std::uint32_t pixelsAt = littleEndian(head, 10, 4);
  if (pixelsAt >= fileSize) return false;
  std::uint64_t width = 0;
  std::uint64_t height = 0;
  std::uint32_t bits = 0;
  if (littleEndian(head, 14, 4) == 12) {
    if (head.size() < 26) return false;
    width = littleEndian(head, 18, 2);
    height = littleEndian(head, 20, 2);
    bits = littleEndian(head, 24, 2);
  } else {
    if (head.size() < kBitmapHeadBytes) return false;
    if (!storesPlainRows(littleEndian(head, 30, 4))) return true;
    width = static_cast<std::uint64_t>(std::llabs(static_cast<std::int32_t>(littleEndian(head, 18, 4))));
    height = static_cast<std::uint64_t>(std::llabs(static_cast<std::int32_t>(littleEndian(head, 22, 4))));
    bits = littleEndian(head, 28, 2);
  }
  // Each row is padded to four bytes.
  const std::uint64_t rowBytes = (width * bits + 31) / 32 * 4;
  return rowBytes == 0 || (fileSize - pixelsAt) / rowBytes >= height;
}

}  // namespace zd
