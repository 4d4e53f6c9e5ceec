#pragma once

#include <string>

namespace zd {

class ConnectionState;
class LinkFilter;
class ModalBoxes;
class SettingsStore;
class WebWarningCheck;
struct LinkTable;

// The commands of the Web and Help menus, "E-&mail me" and "&Join the
// mailinglist". Every link is read from the information file at the moment
// it is used and goes to the desktop through the filter; nothing is reported.
class WebLinks {
 public:
  struct Parts {
    SettingsStore& store;
    std::string settingsFile;     // ZD.ini
    std::string informationFile;  // Current.zdc
    const LinkFilter& filter;
    ConnectionState& connection;
    WebWarningCheck& warning;
    ModalBoxes& boxes;
  };
  explicit WebLinks(Parts parts) : parts_(std::move(parts)) {}

  void VisitHomepage();
  void HelpOnline();
  void WhatsNew();
  void DownloadBackgrounds();
  void ViewHighScoreTables();
  void MailMe();
  void JoinMailingList();

 private:
  using LinkField = std::string LinkTable::*;
  void visit(LinkField field, const char* question);

  Parts parts_;
};

}  // namespace zd
