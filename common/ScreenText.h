#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zd {

// Settings files hold text as bytes. Text written by this program is UTF-8;
// a file from an older installation may hold Windows-1252. What is shown on
// screen is always valid UTF-8: the bytes as they are when they are valid
// UTF-8, otherwise each byte read as Windows-1252.
std::string toScreenText(std::string_view stored);

bool isValidUtf8(std::string_view text);

// Counting and cutting by characters (code points), never inside one. Text
// that is not valid UTF-8 is first read as toScreenText reads it.
std::size_t characterCount(std::string_view text);
std::string firstCharacters(std::string_view text, std::size_t count);

}  // namespace zd
