/*
 * Decides for a whole text at once whether its bytes are UTF-8 and converts it from Windows-1252
 * if they are not. One malformed sequence anywhere therefore makes every byte from 0x80 up count
 * as a character of its own. Counting and cutting go through the same conversion first, so they
 * agree with what is displayed and can rely on well-formed sequences.
 */
#include "common/ScreenText.h"

#include <array>
#include <cstdint>

namespace zd {

namespace {

// Windows-1252 bytes 0x80..0x9F as code points; 0 where the code page has no
// character (those bytes are shown as U+FFFD).
constexpr std::array<char32_t, 32> kHighControls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes at most three bytes, enough for code points up to U+FFFF; the callers pass nothing above
// U+FFFD. 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The length of the valid UTF-8 sequence starting at text[i], or 0.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(text[at]); };
  const std::uint8_t lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // The lowest value that needs this many bytes: C0 80 decodes to 0, which is below 0x80, and is
  // refused as overlong.
  char32_t minimum = 0;
  char32_t value = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, value = lead & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is invalid, and this test keeps the loop below from
  // reading past the end.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = sequenceLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string toScreenText(std::string_view stored) {
  if (isValidUtf8(stored)) return std::string(stored);
  std::string out;
  out.reserve(stored.size() * 2);
  for (const char c : stored) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x80) {
      out += c;
    } else if (byte < 0xA0) {
      const char32_t mapped = kHighControls[byte - 0x80];
      appendUtf8(out, mapped ? mapped : char32_t{0xFFFD});
    } else {
      appendUtf8(out, byte);  // Latin-1 and Windows-1252 agree from 0xA0 on
    }
  }
  return out;
}

std::size_t characterCount(std::string_view text) {
  const std::string screen = toScreenText(text);
  std::size_t count = 0;
  // Every byte except a continuation byte (10xxxxxx) starts a character.
  for (const char c : screen) count += (static_cast<std::uint8_t>(c) & 0xC0) != 0x80;
  return count;
}

std::string firstCharacters(std::string_view text, std::size_t count) {
  const std::string screen = toScreenText(text);
  std::size_t end = 0;
  for (std::size_t taken = 0; end < screen.size() && taken < count; ++taken) {
    // screen is valid UTF-8, so the length is at least 1 and end lands on a character boundary.
    end += sequenceLength(screen, end);
  }
  return screen.substr(0, end);
}

}  // namespace zd
