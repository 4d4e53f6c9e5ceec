#pragma once

#include <QApplication>
#include <QWidget>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "window/Commands.h"
#include "tests/support/RecordingModalBoxes.h"
#include "window/OpenBoxes.h"
#include "window/Form1.h"
#include "window/SoundEffects.h"
#include "window/SoundPlayer.h"

namespace zd::test {

// Every window command, written to one log as "Name" or "Name argument".
class RecordingCommands : public GameCommands,
                          public HighScoreCommands,
                          public AppearanceCommands,
                          public WebCommands,
                          public LifecycleCommands {
 public:
  std::vector<std::string> log;
  // What Leave() answers; set it to false to play a refused exit.
  bool allowLeave = true;

  // One object fills all five places, once per interface, so commands from different menus share a
  // log and their order can be checked.
  WindowCommands all() { return {*this, *this, *this, *this, *this}; }

  void RollDice() override { log.push_back("RollDice"); }
  void AutoRollTick() override { log.push_back("AutoRollTick"); }
  void ToggleDie(int die) override { log.push_back("ToggleDie " + std::to_string(die)); }
  void DeselectAll() override { log.push_back("DeselectAll"); }
  // The category is logged by its number, so expectations compare with toNumber() of the id and
  // not with a name.
  void BookCategory(CategoryId category) override {
    log.push_back("BookCategory " + std::to_string(toNumber(category)));
  }
  void ConfirmNewGame() override { log.push_back("ConfirmNewGame"); }

  void ShowLocalTable() override { log.push_back("ShowLocalTable"); }
  void ShowGlobalTable() override { log.push_back("ShowGlobalTable"); }
  void ToggleTables() override { log.push_back("ToggleTables"); }
  void HideTablesPopup() override { log.push_back("HideTablesPopup"); }
  void ClearLocalTopTen() override { log.push_back("ClearLocalTopTen"); }
  void SendHighScore(int row) override { log.push_back("SendHighScore " + std::to_string(row)); }

  void LoadBackgroundCommand() override { log.push_back("LoadBackgroundCommand"); }
  void StartDesigner() override { log.push_back("StartDesigner"); }
  void ToggleRandomBackground() override { log.push_back("ToggleRandomBackground"); }
  void ToggleStretch() override { log.push_back("ToggleStretch"); }

  void VisitHomepage() override { log.push_back("VisitHomepage"); }
  void HelpOnline() override { log.push_back("HelpOnline"); }
  void WhatsNew() override { log.push_back("WhatsNew"); }
  void DownloadBackgrounds() override { log.push_back("DownloadBackgrounds"); }
  void ViewHighScoreTables() override { log.push_back("ViewHighScoreTables"); }
  void MailMe() override { log.push_back("MailMe"); }
  void JoinMailingList() override { log.push_back("JoinMailingList"); }

  void SetCountry() override { log.push_back("SetCountry"); }
  void ToggleSplash() override { log.push_back("ToggleSplash"); }
  void ToggleSound() override { log.push_back("ToggleSound"); }
  void ToggleQuitWarning() override { log.push_back("ToggleQuitWarning"); }
  void ToggleNewGameWarning() override { log.push_back("ToggleNewGameWarning"); }
  void ToggleWebWarning() override { log.push_back("ToggleWebWarning"); }
  void ToggleZeroWarning() override { log.push_back("ToggleZeroWarning"); }
  void ShowAbout() override { log.push_back("ShowAbout"); }
  // The call is logged even when the answer is false, so a refused exit still leaves a "Leave"
  // entry.
  bool Leave() override {
    log.push_back("Leave");
    return allowLeave;
  }
};

// Sounds as "async dice.wav" and "to end bonus.wav", in order.
class RecordingSoundPlayer : public SoundPlayer {
 public:
  std::vector<std::string> played;
  // Runs while a sound plays to its end, as the real player's wait does.
  std::function<void()> whilePlayingToEnd;
  void playAsync(const std::string& fileName) override { played.push_back("async " + fileName); }
  void playToEnd(const std::string& fileName) override {
    played.push_back("to end " + fileName);
    // The sound is already in the list when the callback runs, so the callback can look at it. The
    // test for an empty function is needed because calling one throws std::bad_function_call.
    if (whilePlayingToEnd) whilePlayingToEnd();
  }
};

// The window over recording commands, sounds and boxes.
struct WindowUnderTest {
  // Members are built in this order and destroyed in reverse: sound needs player, routed needs
  // commands, and form needs sound and openBoxes, so the form goes first at the end.
  RecordingSoundPlayer player;
  SoundEffects sound{player};
  RecordingModalBoxes dialogs;
  OpenBoxes openBoxes;
  RecordingCommands commands;
  WindowCommands routed = commands.all();
  Form1 form{sound, openBoxes};

  WindowUnderTest() { form.setCommands(routed); }

  // Searches all descendants by object name and gives null when none has both that name and type
  // T. A QAction is no QWidget, so it has to be asked for as find<QAction>.
  template <typename T = QWidget>
  T* find(const char* name) const {
    return form.findChild<T*>(QLatin1String(name));
  }
};

}  // namespace zd::test
