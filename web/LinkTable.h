#pragma once

#include <string>

namespace zd {

class SettingsStore;

// The web and mail links of the information file, read afresh before every
// use so that a changed file takes effect at the next command.
struct LinkTable {
  std::string homepage;         // Website / main
  std::string help;             // Website / help
  std::string highScorePage;    // Website / top10
  std::string backgroundsPage;  // Website / bg
  std::string whatsNew;         // Website / whatsnew
  // Email / main and mlist: mailto links, empty where the file's link has a
  // query part.
  std::string contactMail;
  std::string mailingListMail;

  // A file that cannot be read gives empty links, which nothing opens.
  static LinkTable read(SettingsStore& store, const std::string& informationFile);
};

}  // namespace zd
