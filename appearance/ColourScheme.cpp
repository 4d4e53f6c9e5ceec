#include "appearance/ColourScheme.h"

#include <utility>

#include "common/CodedError.h"
#include "common/NumberReading.h"
#include "settings/SettingsStore.h"

namespace zd {

namespace {

// The scheme's colours in the order they are applied, around the Roll
// button's. The dice set comes after every colour: a set the program does
// not know is reported, and must not leave the tables in the colours of the
// background before (dark words on a dark picture).
constexpr std::pair<int, SchemeGroup> kBeforeRollButton[] = {
    {1, SchemeGroup::CategoryLabels}, {2, SchemeGroup::Deselect},  {3, SchemeGroup::Info},
    {13, SchemeGroup::Total},         {4, SchemeGroup::TableWords}, {5, SchemeGroup::GlobalDate},
    {6, SchemeGroup::Subtotal},
};
constexpr int kRollButton = 7;
constexpr std::pair<int, SchemeGroup> kAfterRollButton[] = {
    {8, SchemeGroup::RollsLeft}, {9, SchemeGroup::RollsLeftCaption}, {11, SchemeGroup::TableRows},
    {12, SchemeGroup::BonusTag}, {14, SchemeGroup::YatzyTag}};

Rgb colourOf(const ColourScheme& scheme, int number) {
  const std::optional<Rgb> colour = readColour(scheme.value(number));
  if (!colour) throw CodedError(Failure::TypeMismatch);
  return *colour;
}

}  // namespace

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

void ColourScheme::applyTo(SchemeView& view) const {
  for (const auto& [number, group] : kBeforeRollButton) view.setTextColour(group, colourOf(*this, number));
  view.setRollButtonColour(colourOf(*this, kRollButton));
  for (const auto& [number, group] : kAfterRollButton) view.setTextColour(group, colourOf(*this, number));
  // An unknown set leaves the dice in the set they had.
  if (!view.setDiceColourSet(value(kDiceSet))) throw CodedError(Failure::ResourceNotFound);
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
