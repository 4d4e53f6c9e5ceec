/*
 * Turns settings text into whole numbers, with an empty optional as the sign that the text was
 * refused. The strict and the lenient reader each parse for themselves. The two decimal readers
 * share splitDecimal, which takes the text apart into sign, whole part and a rounding flag, and
 * differ in what they then do with the fraction.
 */
#include "common/NumberReading.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "common/Ascii.h"
namespace zd {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whole part and whether the fraction is at least one half, for text already
// trimmed: sign, digits, and optionally '.' followed by digits (either side of
// the point may be empty, not both).
struct SplitNumber {
  // Kept apart from whole, because a whole part of 0 cannot carry a sign: "-0.5" must still round
  // to -1.
  bool negative = false;
  long long whole = 0;
  bool halfOrMore = false;
};

std::optional<SplitNumber> splitDecimal(std::string_view text) {
  SplitNumber n;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    n.negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const auto point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  // Refuses "", "-" and ".", while ".5" and "4." pass with one side empty.
  if (whole.empty() && fraction.empty()) return std::nullopt;
  for (const char c : whole) if (!isDigit(c)) return std::nullopt;
  for (const char c : fraction) if (!isDigit(c)) return std::nullopt;
  if (!whole.empty()) {
    // The text is known to be all digits here, so what can still fail is a number too large for
    // long long.
    const auto [end, error] = std::from_chars(whole.data(), whole.data() + whole.size(), n.whole);
    if (error != std::errc() || end != whole.data() + whole.size()) return std::nullopt;
  }
  // The first digit after the point decides: .49 is below one half, .5 is not.
  n.halfOrMore = !fraction.empty() && fraction.front() >= '5';
  return n;
}

}  // namespace

std::optional<long long> readWholeNumber(std::string_view text) {
  text = trimmedBlanks(text);
  if (text.empty()) return std::nullopt;
  // from_chars takes a minus sign but no plus sign.
  if (text.front() == '+') {
    text.remove_prefix(1);
    // Without this check "+-5" would lose its plus sign and be read as -5.
    if (text.empty() || text.front() == '-') return std::nullopt;
  }
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A stop before the end means a stray character, as in "12x".
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::int64_t> readLenientNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const auto digitAt = [&](std::size_t at) { return at < text.size() && isDigit(text[at]); };
  if (!digitAt(i)) return std::nullopt;

  // Accumulate towards the sign so that the lowest value is reachable too.
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  std::int64_t value = 0;
  for (; digitAt(i); ++i) {
    const int digit = text[i] - '0';
    if (negative) {
      value = value < (kMin + digit) / 10 ? kMin : value * 10 - digit;
    } else {
      // The test runs before the multiplication, so nothing overflows. With 922337203685477580
      // read so far, a 7 gives exactly kMax, while an 8 is clamped; once clamped, further digits
      // leave the value at the limit.
      value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
  }
  return value;
}

std::optional<long long> readNumberFractionDropped(std::string_view text) {
  const auto n = splitDecimal(trimmedBlanks(text));
  if (!n) return std::nullopt;
  return n->negative ? -n->whole : n->whole;
}

// Rounds the magnitude and applies the sign last, so 2.5 gives 3 and -2.5 gives -3.
std::optional<long long> readNumberRounded(std::string_view text) {
  const auto n = splitDecimal(trimmedBlanks(text));
  if (!n) return std::nullopt;
  long long magnitude = n->whole;
  if (n->halfOrMore) {
    // One more would overflow, so the number counts as out of range.
    if (magnitude == std::numeric_limits<long long>::max()) return std::nullopt;
    ++magnitude;
  }
  return n->negative ? -magnitude : magnitude;
}

}  // namespace zd
