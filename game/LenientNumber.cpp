/*
 * Parses a leading integer in one pass, keeping "no number" (nullopt) apart from a real 0.
 */
#include "game/LenientNumber.h"

#include <limits>

namespace zd {

std::optional<std::int64_t> readLenientNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const auto isDigit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
  // A sign without a digit right after it, as in "-" or "+ 5", is no number.
  if (!isDigit(i)) return std::nullopt;

  // Accumulate towards the sign so that the lowest value is reachable too.
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  std::int64_t value = 0;
  for (; isDigit(i); ++i) {
    const int digit = text[i] - '0';
    if (negative) {
      // The test comes before the multiplication, so nothing overflows; once clamped, further
      // digits leave the value at the limit.
      value = value < (kMin + digit) / 10 ? kMin : value * 10 - digit;
    } else {
      value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
  }
  return value;
}

}  // namespace zd
