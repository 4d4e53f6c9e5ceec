#pragma once

#include "highscores/HighScoreMail.h"
#include "highscores/HighScoreTables.h"
#include "window/Commands.h"

namespace zd {

// The high-score clicks and menu items, carried out by the tables; a send
// item mails its row as the table holds it at that moment.
class HighScoreMenuCommands final : public HighScoreCommands {
 public:
  HighScoreMenuCommands(HighScoreTables& tables, HighScoreMail& mail) : tables_(tables), mail_(mail) {}
  void ShowLocalTable() override { tables_.ShowLocalTable(); }
  void ShowGlobalTable() override { tables_.ShowGlobalTable(); }
  void ToggleTables() override { tables_.ToggleTables(); }
  void HideTablesPopup() override { tables_.HideTablesFromPopup(); }
  void ClearLocalTopTen() override { tables_.ClearLocalTopTen(); }
  void SendHighScore(int row) override {
    const HighScoreEntry& entry = tables_.localTable().row(row);
    mail_.SendEntry(entry.name, entry.points, entry.check);
  }

 private:
  HighScoreTables& tables_;
  HighScoreMail& mail_;
};

}  // namespace zd
