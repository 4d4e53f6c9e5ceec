#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zd {

// The readings of numbers in settings values. Each caller uses the one that
// matches what its rule says about a value that is not a plain number.

// Strict: decimal digits with an optional sign, blanks around them allowed;
// anything else, or a number outside the range of long long, is no number.
// Start-up, the option switches and the clean-up list use it, since a bad
// value there must stop with "Type mismatch" rather than be guessed at.
std::optional<long long> readWholeNumber(std::string_view text);

// Lenient: leading blanks, an optional sign, then digits; the rest of the text
// is ignored ("3.7" is 3). A text that does not start with a number gives
// nothing; values beyond the 64-bit range are clamped. The game reads its
// switches and the board's figures this way, where a stray suffix is harmless.
std::optional<std::int64_t> readLenientNumber(std::string_view text);

// A decimal number with an optional fraction ("12", "-3.75", " 4. "), blanks
// around it allowed, reduced to a whole number either by dropping the fraction
// or by rounding half away from zero. Anything else is no number. The top ten
// reads its points this way: rows 1 to 9 drop the fraction, row 10 rounds.
// Values beyond the range of long long are no number.
std::optional<long long> readNumberFractionDropped(std::string_view text);
std::optional<long long> readNumberRounded(std::string_view text);

}  // namespace zd
