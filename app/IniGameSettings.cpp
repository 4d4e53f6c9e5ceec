#include "app/IniGameSettings.h"

#include <utility>

namespace zd {

IniGameSettings::IniGameSettings(SettingsStore& store, std::string iniPath)
    : store_(store), iniPath_(std::move(iniPath)) {}

std::string IniGameSettings::ZeroPointsWarning() { return GetINIValueQuietly(store_, keys::kZeroWarning, iniPath_); }

std::string IniGameSettings::NewGameWarning() { return GetINIValueQuietly(store_, keys::kNewGameWarning, iniPath_); }

std::string IniGameSettings::GamesCounter() { return GetINIValueQuietly(store_, keys::kGamesCounter, iniPath_); }

void IniGameSettings::SetGamesCounter(const std::string& value) {
  // A failed write is not reported to the game, as with every other setting.
  SetINIValueQuietly(store_, keys::kGamesCounter, value, iniPath_);
}

}  // namespace zd
