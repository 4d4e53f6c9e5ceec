#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace zd {

// The picture formats a background may be drawn in.
enum class PictureFormat { Bitmap, Jpeg, Gif, Png };

// The format that a file's first bytes announce, whatever its name says;
// nothing for any other file. Only the reader of that one format ever reads
// the file, so no other reader is handed its bytes.
std::optional<PictureFormat> pictureFormatOf(std::string_view bytes);

// The first bytes of a bitmap that bitmapPixelsFit looks at.
inline constexpr std::size_t kBitmapHeadBytes = 34;

// Whether the bitmap of `fileSize` bytes that starts with `head` holds its
// pixels whole: they start within the file and, unless packed, every stored
// row lies in it. Qt's reader shows a cut bitmap with the missing rows made
// up, and reads a misplaced one from wherever it stands.
bool bitmapPixelsFit(std::string_view head, std::size_t fileSize);

}  // namespace zd
