#pragma once

#include <filesystem>
#include <string>

namespace zd {

class ModalBoxes;
class SettingsStore;

// The country of the system's locale, in English.
class SystemCountry {
 public:
  virtual ~SystemCountry() = default;
  virtual std::string LocaleCountryName() = 0;
};

// The system settings file read for its "sCountry=" field when the settings
// file names no country. Only Windows has it.
inline constexpr const char* kSystemSettingsFile = "c:\\windows\\Win.ini";

// Reads the file field by field (a field ends at a comma or a line end) up to
// the first field that starts with "sCountry=" and returns the rest of it.
// Throws StartupError: FileNotFound, FileAccess, or InputPastEndOfFile when
// no such field exists.
std::string ReadSystemCountry(const std::filesystem::path& systemSettingsFile);

// Reg / country of the settings file; when empty, the system settings file
// where it exists, else the locale's country.
std::string FindCountry(SettingsStore& store, const std::string& settingsFile,
                        const std::filesystem::path& systemSettingsFile, SystemCountry& system);

// "Set your countr&y": an empty answer (or a cancelled box) changes nothing.
void SetCountry(ModalBoxes& boxes, SettingsStore& store, const std::string& settingsFile,
                std::string& country);

}  // namespace zd
