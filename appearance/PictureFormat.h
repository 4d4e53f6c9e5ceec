#pragma once

#include <optional>
#include <string_view>

namespace zd {

// The picture formats a background may be drawn in.
enum class PictureFormat { Bitmap, Jpeg, Gif, Png };

// The format that a file's first bytes announce, whatever its name says;
// nothing for any other file. Only the decoder of that one format ever reads
// the file, so no other decoder is loaded or handed its bytes.
std::optional<PictureFormat> pictureFormatOf(std::string_view bytes);

}  // namespace zd
