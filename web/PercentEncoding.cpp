/*
 * Encodes text byte by byte, so a multi-byte character becomes several escapes.
 */
#include "web/PercentEncoding.h"

namespace zd {

std::string percentEncode(std::string_view text, std::string_view alsoPlain) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  // Three characters per byte is the longest possible result, so appending never reallocates.
  encoded.reserve(text.size() * 3);
  for (const char c : text) {
    // Unsigned, because a negative char would shift to a negative index into kHex.
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' ||
                            c == '~';
    if (unreserved || alsoPlain.find(c) != std::string_view::npos) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

}  // namespace zd
