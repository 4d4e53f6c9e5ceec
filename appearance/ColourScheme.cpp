/*
 * Moves the fourteen scheme texts between a settings section and memory as they are; none is
 * checked as a colour until readColour is called on it.
 */
#include "appearance/ColourScheme.h"

#include "common/NumberReading.h"
#include "settings/SettingsStore.h"

namespace zd {

ColourScheme ColourScheme::read(SettingsStore& store, std::string_view section, const std::string& file) {
  ColourScheme scheme;
  for (int number = 1; number <= kValues; ++number)
    scheme.values[static_cast<std::size_t>(number - 1)] = store.GetINIValue(section, key(number), file);
  return scheme;
}

void ColourScheme::write(SettingsStore& store, std::string_view section, const std::string& file) const {
  SettingsStore::Batch batch(store);
  for (int number = 1; number <= kValues; ++number) store.SetINIValue(section, key(number), value(number), file);
  batch.commit();
}

std::optional<Rgb> readColour(std::string_view text) {
  const std::optional<long long> number = readWholeNumber(text);
  if (!number || *number < 0 || *number > 0xFFFFFF) return std::nullopt;
  // The range check above keeps the value within 24 bits, lowest byte red: 16711680 is 0xFF0000
  // and gives red 0, green 0, blue 255.
  const auto v = static_cast<unsigned long>(*number);
  return Rgb{static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>((v >> 8) & 0xFF),
             static_cast<std::uint8_t>((v >> 16) & 0xFF)};
}

}  // namespace zd
