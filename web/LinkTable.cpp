/*
 * Reads seven links through one lookup helper; nothing is kept between calls.
 */
#include "web/LinkTable.h"

#include "settings/SettingsStore.h"

namespace zd {

LinkTable LinkTable::read(SettingsStore& store, const std::string& informationFile) {
  const auto value = [&](const char* section, const char* key) {
    return GetINIValueQuietly(store, section, key, informationFile);
  };
  // The values fill the struct by position, so their order must match the field declarations.
  return {value("Website", "main"), value("Website", "help"),  value("Website", "top10"),
          value("Website", "bg"),   value("Website", "whatsnew"), value("Email", "main"),
          value("Email", "mlist")};
}

}  // namespace zd
