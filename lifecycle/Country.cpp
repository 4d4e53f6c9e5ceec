/*
 * Finds the player's country from the settings file, then the system settings file, then the
 * locale, and lets the player replace it. Failures to read the system file leave here as
 * StartupError, whatever system error lay beneath.
 */
#include "lifecycle/Country.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <system_error>

#include "common/Files.h"
#include "common/ModalBoxes.h"
#include "settings/SettingsStore.h"
#include "lifecycle/StartupErrors.h"

namespace zd {

namespace {

constexpr std::string_view kCountryField = "sCountry=";
// Far above any real one; a larger file (or an endless device behind a link)
// is refused rather than read.
constexpr std::int64_t kMaxSystemSettingsBytes = 1024 * 1024;

}  // namespace

std::string ReadSystemCountry(const std::filesystem::path& systemSettingsFile) {
  std::string bytes;
  try {
    const std::optional<ReadableFile> file = ReadableFile::open(systemSettingsFile.string(), kMaxSystemSettingsBytes);
    if (!file) throw StartupError(Failure::FileNotFound);
    bytes = file->readAll().bytes;
  } catch (const std::system_error&) {
    throw StartupError(Failure::FileAccess);
  }
  std::string_view rest = bytes;
  while (!rest.empty()) {
    // Without a further separator the field runs to the end of the text. In "a,sCountry=X" the
    // first field is "a" and the second gives "X".
    const std::size_t end = std::min(rest.find_first_of(",\r\n"), rest.size());
    const std::string_view field = rest.substr(0, end);
    if (field.starts_with(kCountryField)) return std::string(field.substr(kCountryField.size()));
    // Skips the separator as well, but no further than the end, as the last field may have none. A
    // CR LF pair merely yields an empty field between its two characters.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  throw StartupError(Failure::InputPastEndOfFile);
}

std::string FindCountry(SettingsStore& store, const std::string& settingsFile,
                        const std::filesystem::path& systemSettingsFile, SystemCountry& system) {
  std::string country = store.GetINIValue(keys::kCountry, settingsFile);
  if (!country.empty()) return country;
  std::error_code ec;
  // A failed existence check counts as no file and leads to the locale. Once the file exists, its
  // errors are thrown and the locale is not asked.
  if (std::filesystem::exists(systemSettingsFile, ec)) return ReadSystemCountry(systemSettingsFile);
  return system.LocaleCountryName();
}

void SetCountry(ModalBoxes& boxes, SettingsStore& store, const std::string& settingsFile,
                std::string& country) {
  std::optional<std::string> answer = boxes.AskText("Set your country:", "Country", country);
  if (!answer || answer->empty()) return;
  // The caller's string changes first, and that new value is then written.
  country = std::move(*answer);
  SetINIValueQuietly(store, keys::kCountry, country, settingsFile);
}

}  // namespace zd
