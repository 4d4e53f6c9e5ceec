/*
 * Joins fixed pieces and numbers alternately, fixed_[k + 1] following number k.
 */
#include "game/BoardText.h"

#include <charconv>

namespace zd {

std::string BoardText::str() const {
  std::string text(fixed_[0]);
  for (int k = 0; k < count_; ++k) {
    // The longest long long takes 20 characters with its sign.
    char digits[24];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, numbers_[static_cast<std::size_t>(k)]).ptr;
    text.append(digits, end);
    text.append(fixed_[static_cast<std::size_t>(k) + 1]);
  }
  return text;
}

}  // namespace zd
