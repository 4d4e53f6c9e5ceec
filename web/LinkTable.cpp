#include "web/LinkTable.h"

#include "settings/SettingsStore.h"

namespace zd {

LinkTable LinkTable::read(SettingsStore& store, const std::string& informationFile) {
  const auto web = [&](const char* key) {
    return GetINIValueQuietly(store, keys::kWebsiteSection, key, informationFile);
  };
  const auto mail = [&](const char* key) {
    return GetINIValueQuietly(store, keys::kEmailSection, key, informationFile);
  };
  return {web("main"), web("help"), web("top10"), web("bg"), web("whatsnew"), mail("main"), mail("mlist")};
}

}  // namespace zd
