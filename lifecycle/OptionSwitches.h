#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace zd {

class SettingsStore;

enum class OptionSwitch { Splash, Sound, QuitWarning, NewGameWarning, WebWarning, ZeroWarning };
inline constexpr std::size_t kOptionSwitchCount = 6;

// The check marks of the six items; the window realises it on its menu.
class OptionMenu {
 public:
  virtual ~OptionMenu() = default;
  virtual void SetChecked(OptionSwitch option, bool checked) = 0;
};

// The window's sound player; only a held sound value of 1 means on.
class SoundSwitch {
 public:
  virtual ~SoundSwitch() = default;
  virtual void SetSoundOn(bool on) = 0;
};

// The six switches of the Options menu: the value of each as held in memory,
// its check mark, and the key it is written to. Some are decided by their
// check mark, others by the value held; the check marks shown on the menu
// always mirror the ones kept here.
class OptionSwitches {
 public:
  OptionSwitches(SettingsStore& store, std::string settingsFile, OptionMenu& menu,
                 SoundSwitch& sound);

  // Start-up, step 10: checks the splash item unless the value is 312; true
  // means the splash screen is to be shown. Throws StartupError (TypeMismatch).
  bool ReadSplashAtStartup();
  // Start-up, step 11: holds the value and checks the item when it is 1.
  // Throws StartupError (TypeMismatch) for a missing or non-numeric value.
  void ReadAtStartup(OptionSwitch option);

  // The menu command: decides the new state, sets the check mark, holds and
  // writes the value.
  void Toggle(OptionSwitch option);

  bool IsChecked(OptionSwitch option) const { return checked_[index(option)]; }
  long long Held(OptionSwitch option) const { return held_[index(option)]; }

 private:
  static std::size_t index(OptionSwitch option) { return static_cast<std::size_t>(option); }
  long long readNumber(OptionSwitch option);
  void apply(OptionSwitch option, long long held, bool checked);

  SettingsStore& store_;
  std::string settingsFile_;
  OptionMenu& menu_;
  SoundSwitch& sound_;
  std::array<long long, kOptionSwitchCount> held_{};
  std::array<bool, kOptionSwitchCount> checked_{};
};

}  // namespace zd
