/*
 * Loads a randomly chosen picture from the list in the settings file when the stored switch is 1,
 * and flips that switch from the menu. The two methods meet only in the settings file: loading
 * reads the switch there, not the menu's check mark.
 */
#include "appearance/RandomBackground.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <random>

#include "appearance/BackgroundLoader.h"
#include "common/CodedError.h"
#include "common/NumberReading.h"
#include "settings/SettingsStore.h"

namespace zd {

double ClockSeededUnitRandom::draw() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::mt19937_64 generator(static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

void RandomBackground::LoadRandomBackground() {
  reportLoadFailures(s_.boxes, [this] {
    const std::optional<long long> on = readWholeNumber(s_.store.GetINIValue(keys::kRandomBackground, s_.settingsFile));
    // Text that is no whole number is a failure, while any number but 1 just means off.
    if (!on) throw CodedError(Failure::TypeMismatch);
    if (*on != 1) return;
    const std::optional<long long> count = readWholeNumber(s_.store.GetINIValue(keys::kBackgroundCount, s_.settingsFile));
    if (!count) throw CodedError(Failure::TypeMismatch);
    if (*count <= 1) return;
    const double r = s_.random.draw();
    // Scales r to an entry number from 1 to N: with N = 4 and r = 0.6, floor(2.4) + 1 picks entry
    // 3.
    long long k = static_cast<long long>(std::floor(static_cast<double>(*count) * r)) + 1;
    if (k > *count) k = *count;  // r is below 1, but the product may round up to N
    if (k < 1) k = 1;
    s_.loader.LoadBackgroundFile(s_.store.GetINIValue(keys::kBackgroundFound.section, keys::kBackgroundFound.name(k), s_.settingsFile));
  });
}

void RandomBackground::ToggleRandomBackground() {
  const bool on = !s_.menu.isChecked(AppearanceItem::RandomBackground);
  s_.menu.setChecked(AppearanceItem::RandomBackground, on);
  SetINIValueQuietly(s_.store, keys::kRandomBackground, on ? "1" : "0", s_.settingsFile);
}

}  // namespace zd
