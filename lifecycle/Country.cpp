#include "lifecycle/Country.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "lifecycle/LifecycleDialogs.h"
#include "settings/SettingsStore.h"
#include "lifecycle/StartupErrors.h"

namespace zd {

namespace {

constexpr std::string_view kCountryField = "sCountry=";

}  // namespace

std::string ReadSystemCountry(const std::filesystem::path& systemSettingsFile) {
  std::error_code ec;
  if (!std::filesystem::exists(systemSettingsFile, ec)) {
    throw StartupError(StartupFailure::FileNotFound);
  }
  std::ifstream in(systemSettingsFile, std::ios::binary);
  if (!in) throw StartupError(StartupFailure::FileAccess);

  std::string field;
  const auto take = [&field]() -> bool {
    return field.compare(0, kCountryField.size(), kCountryField) == 0;
  };
  for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
    const char c = *it;
    if (c == ',' || c == '\n' || c == '\r') {
      if (take()) return field.substr(kCountryField.size());
      field.clear();
    } else {
      field.push_back(c);
    }
  }
  if (in.bad()) throw StartupError(StartupFailure::FileAccess);
  if (take()) return field.substr(kCountryField.size());
  throw StartupError(StartupFailure::InputPastEndOfFile);
}

std::string FindCountry(SettingsStore& store, const std::string& settingsFile,
                        const std::filesystem::path& systemSettingsFile, SystemCountry& system) {
  std::string country = store.GetINIValue("Reg", "country", settingsFile);
  if (!country.empty()) return country;
  std::error_code ec;
  if (std::filesystem::exists(systemSettingsFile, ec)) return ReadSystemCountry(systemSettingsFile);
  return system.LocaleCountryName();
}

void SetCountry(LifecycleDialogs& dialogs, SettingsStore& store, const std::string& settingsFile,
                std::string& country) {
  std::string answer = dialogs.AskText("Set your country:", "Country", country);
  if (answer.empty()) return;
  country = std::move(answer);
  SetINIValueQuietly(store, "Reg", "country", country, settingsFile);
}

}  // namespace zd
