#include "web/LinkTable.h"

#include "settings/SettingsStore.h"

namespace zd {

LinkTable LinkTable::read(SettingsStore& store, const std::string& informationFile) {
  const auto web = [&](const char* key) {
    return GetINIValueQuietly(store, keys::kWebsiteSection, key, informationFile);
  };
  // The program adds the query itself: one in the file could attach a file
  // or add addressees, so such a link is dropped.
  const auto mail = [&](const char* key) {
    std::string link = GetINIValueQuietly(store, keys::kEmailSection, key, informationFile);
    return link.find('?') == std::string::npos ? link : std::string();
  };
  return {web("main"), web("help"), web("top10"), web("bg"), web("whatsnew"), mail("main"), mail("mlist")};
}

}  // namespace zd
