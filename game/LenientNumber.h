#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zd {

// Reads the number at the start of a text the forgiving way settings and
// board figures are read: leading blanks, an optional sign, then digits; the
// rest of the text is ignored ("3.7" is 3). A text that does not start with a
// number gives nothing. Values beyond the 64-bit range are clamped.
std::optional<std::int64_t> readLenientNumber(std::string_view text);

}  // namespace zd
