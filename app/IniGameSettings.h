#pragma once

#include <string>

#include "game/GameServices.h"
#include "settings/SettingsStore.h"

namespace zd {

// The game's settings, read from and written to ZD.ini at every use. The
// game has no way to report a store failure, so none reaches it: a file that
// cannot be read reads as a missing one, so the warnings ask.
class IniGameSettings : public GameSettings {
 public:
  IniGameSettings(SettingsStore& store, std::string iniPath);

  std::string ZeroPointsWarning() override;
  std::string NewGameWarning() override;
  std::string GamesCounter() override;
  void SetGamesCounter(const std::string& value) override;

 private:
  SettingsStore& store_;
  std::string iniPath_;
};

}  // namespace zd
