#pragma once

#include <QAction>

#include "web/LinkOpener.h"
#include "web/WebLinks.h"
#include "window/BoardElements.h"
#include "window/Commands.h"

namespace zd {

// The Web and Help menus' commands, the mail and the mailing list carried
// out by the web links.
class WebMenuCommands final : public WebCommands {
 public:
  explicit WebMenuCommands(WebLinks& links) : links_(links) {}
  void VisitHomepage() override { links_.VisitHomepage(); }
  void HelpOnline() override { links_.HelpOnline(); }
  void WhatsNew() override { links_.WhatsNew(); }
  void DownloadBackgrounds() override { links_.DownloadBackgrounds(); }
  void ViewHighScoreTables() override { links_.ViewHighScoreTables(); }
  void MailMe() override { links_.MailMe(); }
  void JoinMailingList() override { links_.JoinMailingList(); }

 private:
  WebLinks& links_;
};

// "Warn before visiting &website" as its menu item is checked now.
class WebWarningMenuCheck final : public WebWarningCheck {
 public:
  explicit WebWarningMenuCheck(const BoardElements& board) : board_(board) {}
  bool webWarningChecked() const override {
    return board_.action(MenuItem::WebWarning)->isChecked();
  }

 private:
  const BoardElements& board_;
};

}  // namespace zd
