/*
 * Trims blanks, drops one leading plus sign and lets std::from_chars read the rest, which has to
 * be used up to its last character.
 */
#include "settings/WholeNumber.h"

#include <charconv>

namespace zd {

std::optional<long long> ParseWholeNumber(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  // from_chars takes a minus sign but no plus sign.
  if (text.front() == '+') {
    text.remove_prefix(1);
    // Without the test for a minus, "+-5" would lose its plus and be read as -5.
    if (text.empty() || text.front() == '-') return std::nullopt;
  }
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace zd
