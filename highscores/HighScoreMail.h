#pragma once

#include <functional>
#include <string>

namespace zd {

class LinkFilter;
class SettingsStore;

// Sends a row of the local top ten to the game's maker: a mail link with
// the row as subject and body, handed to the desktop's mail program. No
// question is asked, whatever the web warning says, and nothing is reported.
class HighScoreMail {
 public:
  struct Parts {
    SettingsStore& store;
    std::string settingsFile;     // ZD.ini, for the counter
    std::string informationFile;  // Current.zdc, for the contact mail link
    const LinkFilter& filter;
    std::function<std::string()> country;  // the player's country as it is now
    std::string versionText;               // "Version 4.1"
  };
  explicit HighScoreMail(Parts parts) : parts_(std::move(parts)) {}

  // The row's values as the table holds them when the item is chosen.
  void SendEntry(const std::string& name, long long points, const std::string& check);

 private:
  Parts parts_;
};

}  // namespace zd
