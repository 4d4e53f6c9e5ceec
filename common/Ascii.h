#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

namespace zd {

// Letter case and blanks as the program's files mean them: ASCII only,
// whatever the locale (a Turkish locale's "I" folds to a dotless i, and any
// byte above 0x7F is part of a UTF-8 character, never a letter to fold).

constexpr char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline std::string asciiFolded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = asciiLower(c);
  return folded;
}

constexpr bool equalIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

constexpr bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalIgnoringCase(text.substr(0, prefix.size()), prefix);
}

constexpr bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Below the space, and DEL: nothing a screen or a file name should carry.
constexpr bool isControlByte(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

inline std::string withoutControlBytes(std::string_view text) {
  std::string kept;
  std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [](char c) { return !isControlByte(c); });
  return kept;
}

// Without the spaces and tabs at either end.
constexpr std::string_view trimmedBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace zd
