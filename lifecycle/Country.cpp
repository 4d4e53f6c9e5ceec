/*
 * Settles which country the program uses, trying the stored setting, then the system settings
 * file, then the locale, and lets the player replace it; a country that FindCountry had to look up
 * is not stored, only an answer given to SetCountry.
 */
#include "lifecycle/Country.h"

#include <fstream>
#include <optional>
#include <iterator>
#include <system_error>

#include "common/ModalBoxes.h"
#include "settings/SettingsStore.h"
#include "lifecycle/StartupErrors.h"

namespace zd {

namespace {

constexpr std::string_view kCountryField = "sCountry=";

}  // namespace

std::string ReadSystemCountry(const std::filesystem::path& systemSettingsFile) {
  std::error_code ec;
  if (!std::filesystem::exists(systemSettingsFile, ec)) {
    throw StartupError(Failure::FileNotFound);
  }
  std::ifstream in(systemSettingsFile, std::ios::binary);
  if (!in) throw StartupError(Failure::FileAccess);

  std::string field;
  // Upper and lower case count, and a field shorter than the prefix never matches.
  const auto take = [&field]() -> bool {
    return field.compare(0, kCountryField.size(), kCountryField) == 0;
  };
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
    const char c = *it;
    // With "iCountry=39,sCountry=Italy\r\n" the comma drops the first field and the '\r' returns
    // "Italy". The '\n' of a "\r\n" pair merely ends an empty field.
    if (c == ',' || c == '\n' || c == '\r') {
      if (take()) return field.substr(kCountryField.size());
      field.clear();
    } else {
      field.push_back(c);
    }
  }
  if (in.bad()) throw StartupError(Failure::FileAccess);
  // The last field may end with the file, with no separator behind it.
  if (take()) return field.substr(kCountryField.size());
  throw StartupError(Failure::InputPastEndOfFile);
}

std::string FindCountry(SettingsStore& store, const std::string& settingsFile,
                        const std::filesystem::path& systemSettingsFile, SystemCountry& system) {
  std::string country = store.GetINIValue("Reg", "country", settingsFile);
  if (!country.empty()) return country;
  std::error_code ec;
  // Once the file exists the locale is not asked: a file without the field throws instead.
  if (std::filesystem::exists(systemSettingsFile, ec)) return ReadSystemCountry(systemSettingsFile);
  return system.LocaleCountryName();
}

void SetCountry(ModalBoxes& boxes, SettingsStore& store, const std::string& settingsFile,
                std::string& country) {
  std::optional<std::string> answer = boxes.AskText("Set your country:", "Country", country);
  if (!answer || answer->empty()) return;
  country = std::move(*answer);
  SetINIValueQuietly(store, "Reg", "country", country, settingsFile);
}

}  // namespace zd
