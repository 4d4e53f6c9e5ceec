/*
 * Keeps each option's number and check mark in step with the menu, the sound player and the
 * settings file. Start-up reads and menu commands both end in apply, which updates memory and
 * window; only Toggle writes the settings file. A table holds what differs between the options.
 */
#include "lifecycle/OptionSwitches.h"

#include "settings/SettingsStore.h"
#include "lifecycle/StartupErrors.h"
#include "common/NumberReading.h"

namespace zd {

namespace {

// What Toggle takes as the present state: the check mark, or the number held, where 0 means off.
enum class DecidedBy { CheckMark, ValueHeld };

struct SwitchRow {
  OptionSwitch option;
  SettingKey key;
  DecidedBy decidedBy;
  long long onValue;
  long long offValue;
};

// The splash option's value for "no splash screen at start-up".
constexpr long long kNoSplash = 312;

constexpr std::array<SwitchRow, kOptionSwitchCount> kSwitches{{
    {OptionSwitch::Splash, keys::kSplash, DecidedBy::CheckMark, 1, kNoSplash},
    {OptionSwitch::Sound, keys::kSound, DecidedBy::ValueHeld, 1, 0},
    {OptionSwitch::QuitWarning, keys::kQuitWarning, DecidedBy::CheckMark, 1, 0},
    {OptionSwitch::NewGameWarning, keys::kNewGameWarning, DecidedBy::ValueHeld, 1, 0},
    {OptionSwitch::WebWarning, keys::kWebWarning, DecidedBy::CheckMark, 1, 0},
    {OptionSwitch::ZeroWarning, keys::kZeroWarning, DecidedBy::ValueHeld, 1, 0},
}};
// rowOf indexes the table by the enum's value, so a row out of order would give an option
// another's key; this stops the build instead.
static_assert(
    [] {
      for (std::size_t i = 0; i < kSwitches.size(); ++i) {
        if (kSwitches[i].option != static_cast<OptionSwitch>(i)) return false;
      }
      return true;
    }(),
    "the rows are looked up by their switch");

const SwitchRow& rowOf(OptionSwitch option) { return kSwitches[static_cast<std::size_t>(option)]; }

}  // namespace

OptionSwitches::OptionSwitches(SettingsStore& store, std::string settingsFile, OptionMenu& menu,
                               SoundSwitch& sound)
    : store_(store), settingsFile_(std::move(settingsFile)), menu_(menu), sound_(sound) {}

long long OptionSwitches::readNumber(OptionSwitch option) {
  const SwitchRow& row = rowOf(option);
  const auto value = readWholeNumber(store_.GetINIValue(row.key, settingsFile_));
  // Thrown before apply runs, so the number held, the mark and the menu stay as they were.
  if (!value) throw StartupError(Failure::TypeMismatch);
  return *value;
}

bool OptionSwitches::ReadSplashAtStartup() {
  const long long value = readNumber(OptionSwitch::Splash);
  // Any number but 312 counts as on here, even 0, whereas ReadAtStartup accepts only 1. The number
  // is held as read.
  apply(OptionSwitch::Splash, value, value != kNoSplash);
  return value != kNoSplash;
}

void OptionSwitches::ReadAtStartup(OptionSwitch option) {
  const long long value = readNumber(option);
  apply(option, value, value == 1);
}

void OptionSwitches::Toggle(OptionSwitch option) {
  const SwitchRow& row = rowOf(option);
  // A checked splash item turns off, so 312 is held and written; a sound value of 0 turns on and
  // becomes 1.
  const bool on = row.decidedBy == DecidedBy::CheckMark ? !IsChecked(option) : Held(option) == 0;
  const long long value = on ? row.onValue : row.offValue;
  apply(option, value, on);
  SetINIValueQuietly(store_, row.key, std::to_string(value), settingsFile_);
}

void OptionSwitches::apply(OptionSwitch option, long long held, bool checked) {
  held_[index(option)] = held;
  checked_[index(option)] = checked;
  menu_.SetChecked(option, checked);
  // The sound player follows the number held, not the mark passed in.
  if (option == OptionSwitch::Sound) sound_.SetSoundOn(held == 1);
}

}  // namespace zd
