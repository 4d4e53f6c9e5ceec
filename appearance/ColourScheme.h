#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "appearance/AppearanceView.h"

namespace zd {

class SettingsStore;

// The fourteen scheme values c1 … c14 as text: thirteen colours and, in c10,
// the name of the held dice's colour set.
struct ColourScheme {
  static constexpr int kValues = 14;
  static constexpr int kDiceSet = 10;  // c10

  std::array<std::string, kValues> values;
  bool operator==(const ColourScheme&) const = default;

  // c1 … c14; number is 1-based.
  const std::string& value(int number) const { return values.at(static_cast<std::size_t>(number - 1)); }
  static std::string key(int number) { return "c" + std::to_string(number); }

  // The values c1 … c14 of a section of an INI-form file, in that order.
  static ColourScheme read(SettingsStore& store, std::string_view section, const std::string& file);
  // Writes them all at once.
  void write(SettingsStore& store, std::string_view section, const std::string& file) const;

  // Sets the colours and then the dice set on the board, in the game's
  // order. Throws CodedError at the first value that does not apply; the
  // groups before it keep their colours.
  void applyTo(SchemeView& view) const;
};

// A colour value: red + 256 × green + 65536 × blue in decimal text. Nothing
// for a text that is no whole number or lies outside 0 … 16777215.
std::optional<Rgb> readColour(std::string_view text);

}  // namespace zd
