#include "appearance/PlainBitmap.h"

#include <algorithm>
#include <vector>

namespace zd {
namespace {

constexpr std::size_t kFileHeader = 14;
// The info header's sizes: the first Windows one, and versions 4 and 5,
// which carry the bit masks (and more that a plain bitmap does not need).
constexpr std::uint32_t kInfoHeader = 40, kVersion4Header = 108, kVersion5Header = 124;
constexpr std::uint32_t kUncompressed = 0, kBitFields = 3;
constexpr std::uint32_t kRed = 0x00ff0000u, kGreen = 0x0000ff00u, kBlue = 0x000000ffu, kAlpha = 0xff000000u;

std::uint32_t u32At(std::string_view bytes, std::size_t at) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
}
std::uint16_t u16At(std::string_view bytes, std::size_t at) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
  return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

// With bit masks, a 32-bit pixel is plain only in the byte order of an
// uncompressed one; the alpha mask, where the header has one, gives it alpha.
// Nothing for any other masks.
std::optional<bool> plainMasksHaveAlpha(std::string_view bytes, std::uint32_t headerSize) {
  constexpr std::size_t kMasks = kFileHeader + kInfoHeader;
  const bool inHeader = headerSize >= kVersion4Header;
  if (bytes.size() < kMasks + (inHeader ? 16 : 12)) return std::nullopt;
  if (u32At(bytes, kMasks) != kRed || u32At(bytes, kMasks + 4) != kGreen || u32At(bytes, kMasks + 8) != kBlue)
    return std::nullopt;
  if (!inHeader) return false;
  const std::uint32_t alpha = u32At(bytes, kMasks + 12);
  if (alpha != 0 && alpha != kAlpha) return std::nullopt;
  return alpha == kAlpha;
}

// One stored row as the picture's words.
void convertRow(const PlainBitmap& layout, const unsigned char* in, std::uint32_t* out) {
  if (layout.bytesPerPixel == 3) {
    for (int x = 0; x < layout.width; ++x, in += 3)
      out[x] = kAlpha | std::uint32_t{in[2]} << 16 | std::uint32_t{in[1]} << 8 | in[0];
    return;
  }
  const std::uint32_t opaque = layout.hasAlpha ? 0 : kAlpha;
  for (int x = 0; x < layout.width; ++x, in += 4)
    out[x] = opaque | std::uint32_t{in[3]} << 24 | std::uint32_t{in[2]} << 16 | std::uint32_t{in[1]} << 8 | in[0];
}

}  // namespace

std::optional<PlainBitmap> plainBitmapIn(std::string_view head, std::size_t fileSize) {
  const std::string_view bytes = head.substr(0, std::min(head.size(), fileSize));
  if (bytes.size() < kFileHeader + kInfoHeader || !bytes.starts_with("BM")) return std::nullopt;
  const std::uint32_t headerSize = u32At(bytes, 14);
  if (headerSize != kInfoHeader && headerSize != kVersion4Header && headerSize != kVersion5Header)
    return std::nullopt;
  const auto width = static_cast<std::int32_t>(u32At(bytes, 18));
  const auto height = static_cast<std::int32_t>(u32At(bytes, 22));
  const std::uint16_t planes = u16At(bytes, 26);
  const std::uint16_t bits = u16At(bytes, 28);
  const std::uint32_t compression = u32At(bytes, 30);
  // A negative height stores the rows top down; the lowest value has no positive.
  if (width <= 0 || width > kMaxPlainBitmapSide || height == 0 || height < -kMaxPlainBitmapSide ||
      height > kMaxPlainBitmapSide || planes != 1) {
    return std::nullopt;
  }
  PlainBitmap layout;
  layout.width = width;
  layout.height = height > 0 ? height : -height;
  layout.bottomUp = height > 0;
  std::size_t headersEnd = kFileHeader + headerSize;
  if (bits == 24 && compression == kUncompressed) {
    layout.bytesPerPixel = 3;
  } else if (bits == 32 && compression == kUncompressed && headerSize == kInfoHeader) {
    // (A later header's masks count even here, for Qt as for Windows: such
    // a bitmap is left to the full decoder.)
    layout.bytesPerPixel = 4;
  } else if (bits == 32 && compression == kBitFields) {
    const std::optional<bool> alpha = plainMasksHaveAlpha(bytes, headerSize);
    if (!alpha) return std::nullopt;
    layout.bytesPerPixel = 4;
    layout.hasAlpha = *alpha;
    if (headerSize == kInfoHeader) headersEnd += 12;  // the three masks follow the header
  } else {
    return std::nullopt;
  }
  layout.pixelsAt = u32At(bytes, 10);
  if (layout.pixelsAt < headersEnd || layout.pixelsAt > fileSize ||
      (fileSize - layout.pixelsAt) / layout.rowBytes() < static_cast<std::size_t>(layout.height)) {
    return std::nullopt;
  }
  return layout;
}

bool readPlainBitmap(const PlainBitmap& layout, const ReadFileBytes& read, std::uint32_t* pixels,
                     std::size_t stride) {
  // As many whole rows a read as fit in a buffer that stays in the cache.
  constexpr std::size_t kBufferBytes = 64 * 1024;
  const std::size_t rowBytes = layout.rowBytes();
  const std::size_t rowsARead = std::max<std::size_t>(1, kBufferBytes / rowBytes);
  std::vector<unsigned char> buffer(rowsARead * rowBytes);
  const auto rows = static_cast<std::size_t>(layout.height);
  for (std::size_t first = 0; first < rows; first += rowsARead) {
    const std::size_t count = std::min(rowsARead, rows - first);
    if (!read(layout.pixelsAt + first * rowBytes, reinterpret_cast<char*>(buffer.data()), count * rowBytes)) {
      return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t stored = first + i;
      convertRow(layout, buffer.data() + i * rowBytes,
                 pixels + (layout.bottomUp ? rows - 1 - stored : stored) * stride);
    }
  }
  return true;
}

}  // namespace zd
