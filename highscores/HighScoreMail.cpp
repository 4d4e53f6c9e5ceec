#include "highscores/HighScoreMail.h"

#include "common/ScreenText.h"
#include "settings/SettingsStore.h"
#include "web/LinkFilter.h"
#include "web/LinkTable.h"
#include "web/MailLink.h"

namespace zd {

namespace {

constexpr const char* kPlatformText = "Platform Windows 95/98";

}  // namespace

// The stored pieces may be Windows-1252 from an older installation; each is
// made UTF-8 on its own, as the mail link carries UTF-8.
void HighScoreMail::SendEntry(const std::string& name, long long points,
                              const std::string& check) {
  const std::string entry = toScreenText(name) + ", " + toScreenText(parts_.country()) + ", " +
                            std::to_string(points) + " p  " + toScreenText(check) + "  " +
                            parts_.versionText;
  const std::string counter =
      toScreenText(GetINIValueQuietly(parts_.store, keys::kGamesCounter, parts_.settingsFile));
  const LinkTable links = LinkTable::read(parts_.store, parts_.informationFile);
  parts_.filter.open(mailLink(links.contactMail, entry + " - Zorvane Dice Highscore",
                              entry + ", " + kPlatformText + ", Counter: " + counter));
}

}  // namespace zd
