#include "settings/IniGameSettings.h"

#include <utility>

namespace zd {

IniGameSettings::IniGameSettings(SettingsStore& store, std::string iniPath)
    : store_(store), iniPath_(std::move(iniPath)) {}

std::string IniGameSettings::ZeroPointsWarning() {
  return store_.GetINIValue("Warnings", "zero", iniPath_);
}

std::string IniGameSettings::NewGameWarning() {
  return store_.GetINIValue("Warnings", "new", iniPath_);
}

std::string IniGameSettings::GamesCounter() { return store_.GetINIValue("Log", "counter", iniPath_); }

void IniGameSettings::SetGamesCounter(const std::string& value) {
  // A failed write is not reported to the game, as with every other setting.
  store_.SetINIValue("Log", "counter", value, iniPath_);
}

}  // namespace zd
