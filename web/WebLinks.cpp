/*
 * Carries out the web and mail commands. The page commands go through visit, each naming a field
 * of the link table and a question, while the two mail commands build a mailto link with a subject
 * and open it without asking about the connection. JoinMailingList alone writes something: a mark
 * in the settings file that decides which question its next run asks.
 */
#include "web/WebLinks.h"

#include "common/ModalBoxes.h"
#include "common/NumberReading.h"
#include "common/ScreenText.h"
#include "settings/SettingsStore.h"
#include "web/LinkFilter.h"
#include "web/LinkOpener.h"
#include "web/LinkTable.h"
#include "web/MailLink.h"

namespace zd {

namespace {

constexpr const char* kHomepageQuestion = "Visit Zorvane Dice homepage?";
constexpr const char* kHelpQuestion = "Visit Zorvane Dice Help Online?";
constexpr const char* kMailingListRequest = "Request to join the Zorvane Dice mailinglist";

}  // namespace

void WebLinks::VisitHomepage() { visit(&LinkTable::homepage, kHomepageQuestion); }
void WebLinks::HelpOnline() { visit(&LinkTable::help, kHelpQuestion); }
void WebLinks::WhatsNew() { visit(&LinkTable::whatsNew, kHelpQuestion); }
void WebLinks::DownloadBackgrounds() { visit(&LinkTable::backgroundsPage, kHomepageQuestion); }
void WebLinks::ViewHighScoreTables() { visit(&LinkTable::highScorePage, kHomepageQuestion); }

// The question is asked only for a link that will be opened and that needs
// the network: a help page shipped with the program opens at once, and a
// refused link asks nothing, since nothing would follow a Yes.
void WebLinks::visit(LinkField field, const char* question) {
  const bool warn = parts_.warning.webWarningChecked();
  const bool connected = parts_.connection.ConnectionIsActive();
  // The pointer to member picks one link from the table just read: &LinkTable::help yields its
  // help field.
  const std::string link = LinkTable::read(parts_.store, parts_.informationFile).*field;
  const auto admitted = parts_.filter.admit(link);
  if (!admitted) return;
  // The box stands last in the chain, so it appears only when the three tests before it hold; a No
  // ends the command.
  if (warn && !connected && !admitted->localPage &&
      !parts_.boxes.AskYesNo(question, "World Wide Web", BoxIcon::Question, BoxButton::Yes)) {
    return;
  }
  // The link goes in as it was read, not as admitted->url: open runs admit again, which would
  // refuse a help page's file: URL for its scheme.
  parts_.filter.open(link);
}

void WebLinks::MailMe() {
  const LinkTable links = LinkTable::read(parts_.store, parts_.informationFile);
  // An empty address leaves a link that starts at "?subject=", which has no scheme and lies
  // outside the help folder, so the filter refuses it.
  parts_.filter.open(mailLink(links.contactMail, "About Zorvane Dice"));
}

void WebLinks::JoinMailingList() {
  SettingsStore& store = parts_.store;
  const auto message = [&](const char* key) {
    return toScreenText(GetINIValueQuietly(store, keys::kMessageSection, key, parts_.informationFile));
  };
  // Missing, unreadable or no number: no request was sent before.
  const bool sentBefore =
      readLenientNumber(GetINIValueQuietly(store, keys::kMailingListSent, parts_.settingsFile))
          .value_or(0) != 0;
  if (sentBefore) {
    if (!parts_.boxes.AskYesNo(message("mlist3"), "Send request to join mailinglist?",
                               BoxIcon::Question, BoxButton::Yes)) {
      return;
    }
  } else if (!parts_.boxes.AskYesNo(message("mlist") + "\n\nDo you want to join the mailinglist now?",
                                    "Join the mailinglist?", BoxIcon::Question, BoxButton::Yes)) {
    // Only declining the first request brings this message; declining a repeat returns in silence.
    // Neither writes the mark.
    parts_.boxes.ShowMessage(message("mlist2"), "Mailinglist", BoxIcon::None);
    return;
  }
  const LinkTable links = LinkTable::read(store, parts_.informationFile);
  parts_.filter.open(mailLink(links.mailingListMail, kMailingListRequest, kMailingListRequest));
  SetINIValueQuietly(store, keys::kMailingListSent, "1", parts_.settingsFile);
}

}  // namespace zd
