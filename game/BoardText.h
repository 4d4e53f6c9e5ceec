#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zd {

// A text for the board, held as the pieces it is made of: fixed texts and up
// to two numbers between them ("Selected: " 12 " p  Total score: " 140 " p").
// A board that shows the text builds it with str(); a board that shows
// nothing never pays for the formatting. The fixed pieces are views of texts
// that live as long as the program: the game's constants and the category
// table.
class BoardText {
 public:
  constexpr BoardText() = default;
  constexpr BoardText(std::string_view fixed)
      : fixed_{fixed, {}, {}} {}  // NOLINT: a text is a text
  constexpr BoardText(std::string_view before, long long number, std::string_view after = {})
      : fixed_{before, after, {}}, numbers_{number, 0}, count_(1) {}
  static constexpr BoardText number(long long value) { return BoardText({}, value); }

  // This text followed by another number and the fixed text after it.
  constexpr BoardText then(long long number, std::string_view after) const {
    BoardText text = *this;
    text.numbers_[1] = number;
    text.fixed_[2] = after;
    text.count_ = 2;
    return text;
  }

  std::string str() const;

 private:
  std::array<std::string_view, 3> fixed_{};
  std::array<long long, 2> numbers_{};
  int count_ = 0;
};

}  // namespace zd
