#pragma once

#include <string>

#include "appearance/AppearanceView.h"
#include "game/GameServices.h"

namespace zd {

class BackgroundLoader;
class ModalBoxes;
class SettingsStore;

// A number r with 0 <= r < 1, drawn afresh from a generator seeded from the
// time of day.
class UnitRandom {
 public:
  virtual ~UnitRandom() = default;
  virtual double draw() = 0;
};

class ClockSeededUnitRandom final : public UnitRandom {
 public:
  double draw() override;
};

struct RandomBackgroundServices {
  SettingsStore& store;
  std::string settingsFile;  // ZD.ini
  BackgroundLoader& loader;
  AppearanceMenu& menu;
  ModalBoxes& boxes;
  UnitRandom& random;
};

// The random background of each new game and the switch that turns it on.
class RandomBackground final : public NewGameBackground {
 public:
  explicit RandomBackground(RandomBackgroundServices services) : s_(std::move(services)) {}

  // When Options / randombg is 1 and the list holds more than one file, loads
  // one of them, each with the same chance. A failure is shown in the
  // "Error (" box; the new game goes on.
  void LoadRandomBackground() override;
  // "&Random background picture"
  void ToggleRandomBackground();

 private:
  RandomBackgroundServices s_;
};

}  // namespace zd
