#include "app/IniGameSettings.h"

#include <utility>

namespace zd {

IniGameSettings::IniGameSettings(SettingsStore& store, std::string iniPath)
    : store_(store), iniPath_(std::move(iniPath)) {}

std::string IniGameSettings::Read(const char* section, const char* key) {
  // A file that cannot be read reads as a missing one, so the warnings ask.
  try {
    return store_.GetINIValue(section, key, iniPath_);
  } catch (const SettingsError&) {
    return {};
  }
}

std::string IniGameSettings::ZeroPointsWarning() { return Read("Warnings", "zero"); }

std::string IniGameSettings::NewGameWarning() { return Read("Warnings", "new"); }

std::string IniGameSettings::GamesCounter() { return Read("Log", "counter"); }

void IniGameSettings::SetGamesCounter(const std::string& value) {
  // A failed write is not reported to the game, as with every other setting.
  SetINIValueQuietly(store_, "Log", "counter", value, iniPath_);
}

}  // namespace zd
