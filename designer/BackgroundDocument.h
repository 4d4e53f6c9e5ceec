#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "appearance/ColourScheme.h"

namespace zd {

// A background file as the game reads it: section Colset with the picture's
// file name (beside the background file), the format version and c1 … c14.
// Every value is kept as text, so that a file opened and saved again keeps
// its values byte for byte.
struct BackgroundFile {
  std::string picture;
  std::string version = "1";
  ColourScheme scheme;
  bool operator==(const BackgroundFile&) const = default;
};

// The background the designer starts from: the colours of the game's default
// background with no picture yet.
BackgroundFile startingBackground();

// Far above any background file; a larger one is refused unread.
constexpr std::size_t kMaxBackgroundFileBytes = 64 * 1024;

// The file's bytes, CR LF lines in the order the game reads them.
std::string backgroundFileText(const BackgroundFile& file);

// The background file in the bytes, or why they hold none: too large, NUL or
// other control bytes, no picture, a scheme value missing or no colour, or a
// dice set that is no plain name. The dice set's pictures are not looked up
// here.
std::variant<BackgroundFile, std::string> readBackgroundFile(std::string_view bytes);

// A name that is safe to write beside the background file and that the game
// finds as written: a plain file name of printable ASCII.
bool isPlainPictureName(std::string_view name);

}  // namespace zd
