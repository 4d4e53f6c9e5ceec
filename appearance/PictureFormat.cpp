/*
 * Compares the opening bytes with fixed signatures; input shorter than a signature cannot match
 * it, so an empty file gives nothing.
 */
#include "appearance/PictureFormat.h"

namespace zd {

std::optional<PictureFormat> pictureFormatOf(std::string_view bytes) {
  using namespace std::string_view_literals;
  if (bytes.starts_with("\x89PNG\r\n\x1a\n"sv)) return PictureFormat::Png;
  if (bytes.starts_with("\xff\xd8\xff"sv)) return PictureFormat::Jpeg;
  if (bytes.starts_with("GIF87a"sv) || bytes.starts_with("GIF89a"sv)) return PictureFormat::Gif;
  if (bytes.starts_with("BM"sv)) return PictureFormat::Bitmap;
  return std::nullopt;
}

}  // namespace zd
