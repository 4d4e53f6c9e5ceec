#pragma once

#include <functional>
#include <string>

#include "game/GameServices.h"
#include "highscores/GlobalTopTen.h"
#include "highscores/LocalTopTen.h"

namespace zd {

class CalendarClock;
class ModalBoxes;
class SendMenuView;
class SettingsStore;
class TopTenSound;
class TopTenView;

struct HighScoreServices {
  SettingsStore& store;
  std::string settingsFile;     // ZD.ini
  std::string informationFile;  // Current.zdc
  std::string globalFile;       // global.zdc, by its bare name in the working folder
  ModalBoxes& boxes;
  TopTenView& view;
  SendMenuView& sendMenus;
  TopTenSound& sound;
  DiceRandom& dice;  // the game's own generator
  CalendarClock& calendar;
  std::string versionText;  // "Version 4.1"
};

// The local and the global top ten: the tables in memory, what the board
// shows of them, the entry of a finished game and the commands.
//
// Start-up's two steps (LoadHighScoreTables, RefreshSendMenus) throw
// CodedError for the local table, which start-up reports. Everything else is a command or the
// game's call and reports its own failures in a box titled "Error" with
// "Error (" code ")" and the description; a bad points value there reads as
// 0, which the player is told once per run. Nothing leaves a command or the
// game's call as an exception.
class HighScoreTables final : public HighScores {
 public:
  explicit HighScoreTables(HighScoreServices services);

  // Start-up: both tables loaded and both sets of rows filled, with no
  // change of what is visible; an empty first global name restores the
  // global file. A bad points value fails with TypeMismatch. A global file
  // that does not read (or cannot be restored) is shown in start-up's box,
  // with a line naming the file, and the table holds the information
  // file's; start-up goes on.
  void LoadHighScoreTables();
  void RefreshSendMenus();

  void ShowLocalTable();
  // A global file that does not read is told with a line naming it, and the
  // information file's table is shown, as at start-up.
  void ShowGlobalTable();
  void ToggleTables();
  // The pop-up's hide item, which also renames the Actions item.
  void HideTablesFromPopup();
  void ClearLocalTopTen();

  void RecordFinishedGame(int total) override;
  void ClearNewEntryMark() override;

  // The rows as held at this moment, for sending one.
  const LocalTopTen& localTable() const { return local_; }
  const GlobalTopTen& globalTable() const { return global_; }

 private:
  enum class Shown { Local, Global, None };
  enum class Phase { Startup, Running };
  enum class GlobalForm { Load, Show };

  void loadTables(Phase phase);
  LocalTopTen loadLocal(Phase phase);
  // The information file's global section, for a global file that does not read.
  GlobalTopTen informationFileTable();
  void showLocal();
  void showGlobal();
  void HideTables();
  void ResetSendMenus();
  void MarkNewEntry(int place);
  void FillLocalRows();
  void FillGlobalRows(GlobalForm form);
  void recordFinishedGame(int total);
  // The board's visibility for a state, to return to it after a failed show.
  void applyShown(Shown shown);
  // Runs the steps of a show; when one fails (the markers may have switched
  // already) the board returns to what it showed before, and the failure
  // goes on.
  void keepingTheBoardOnFailure(const std::function<void()>& steps);
  // Runs a command, reporting whatever fails.
  void reported(const std::function<void()>& command);
  void report(int code, const std::string& description);
  // Saves the local table; false, after a box naming the file and the
  // system's reason, when it could not be written.
  bool saved(const LocalTopTen& table);

  HighScoreServices s_;
  LocalTopTen local_;
  GlobalTopTen global_;
  Shown shown_ = Shown::Local;
  bool toggleSaysHide_ = true;
  bool damageTold_ = false;
};

}  // namespace zd
