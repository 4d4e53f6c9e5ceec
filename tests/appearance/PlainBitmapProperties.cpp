/*
 * Runs the bitmap reader on arbitrary bytes, first for the layout and then for the pixels, and
 * returns a text for the first broken property. Input that gives no layout is a pass, provided the
 * head alone gives none either.
 */
#include "tests/appearance/PlainBitmapProperties.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "appearance/PlainBitmap.h"

namespace zd::test {

std::string checkPlainBitmapProperties(std::string_view bytes) {
  const std::optional<PlainBitmap> layout = plainBitmapIn(bytes, bytes.size());
  // The full size is still passed, so the head can be judged against the real file length. For
  // shorter input substr just returns what there is.
  const std::optional<PlainBitmap> fromHead = plainBitmapIn(bytes.substr(0, kPlainBitmapHeadBytes), bytes.size());
  if (layout.has_value() != fromHead.has_value()) return "the first bytes alone gave another answer";
  if (!layout) return {};
  if (*layout != *fromHead) return "the first bytes alone gave another layout";
  if (layout->width <= 0 || layout->height <= 0 || layout->width > kMaxPlainBitmapSide ||
      layout->height > kMaxPlainBitmapSide) {
    return "a side out of bounds";
  }
  if (layout->pixelsAt + layout->rowBytes() * static_cast<std::size_t>(layout->height) > bytes.size()) {
    return "rows beyond the file";
  }
  std::string fault;
  const auto read = [&](std::size_t offset, char* into, std::size_t count) {
    // The offset is compared first because the unsigned subtraction would wrap for an offset past
    // the end.
    if (offset > bytes.size() || bytes.size() - offset < count) {
      fault = "a read beyond the file";
      return false;
    }
    std::memcpy(into, bytes.data() + offset, count);
    return true;
  };
  const auto width = static_cast<std::size_t>(layout->width);
  std::vector<std::uint32_t> pixels(width * static_cast<std::size_t>(layout->height));
  if (!readPlainBitmap(*layout, read, pixels.data(), width)) return fault.empty() ? "a read failed" : fault;
  if (!layout->hasAlpha) {
    for (const std::uint32_t pixel : pixels) {
      if (pixel >> 24 != 0xff) return "a pixel of a bitmap without alpha is not opaque";
    }
  }
  return {};
}

}  // namespace zd::test
