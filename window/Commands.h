#pragma once

#include "game/CategoryId.h"

namespace zd {

// What the window's clicks, keys and menu items start. Each subsystem that
// owns commands realises its interface; the window only routes to them.

class GameCommands {
 public:
  virtual ~GameCommands() = default;
  virtual void RollDice() = 0;
  virtual void AutoRollTick() = 0;
  virtual void ToggleDie(int die) = 0;  // 1..6
  virtual void DeselectAll() = 0;
  virtual void BookCategory(CategoryId category) = 0;
  virtual void ConfirmNewGame() = 0;
};

class HighScoreCommands {
 public:
  virtual ~HighScoreCommands() = default;
  virtual void ShowLocalTable() = 0;
  virtual void ShowGlobalTable() = 0;
  virtual void ToggleTables() = 0;       // the Actions item
  virtual void HideTablesPopup() = 0;    // the pop-up item, which also renames the Actions item
  virtual void ClearLocalTopTen() = 0;
  virtual void SendHighScore(int row) = 0;  // 1..10, from either send submenu
};

class AppearanceCommands {
 public:
  virtual ~AppearanceCommands() = default;
  virtual void LoadBackgroundCommand() = 0;
  virtual void StartDesigner() = 0;
  virtual void ToggleRandomBackground() = 0;
  virtual void ToggleStretch() = 0;
};

class WebCommands {
 public:
  virtual ~WebCommands() = default;
  virtual void VisitHomepage() = 0;
  virtual void HelpOnline() = 0;
  virtual void WhatsNew() = 0;
  virtual void DownloadBackgrounds() = 0;
  virtual void ViewHighScoreTables() = 0;
  virtual void MailMe() = 0;
  virtual void JoinMailingList() = 0;
};

class LifecycleCommands {
 public:
  virtual ~LifecycleCommands() = default;
  virtual void SetCountry() = 0;
  virtual void ToggleSplash() = 0;
  virtual void ToggleSound() = 0;
  virtual void ToggleQuitWarning() = 0;
  virtual void ToggleNewGameWarning() = 0;
  virtual void ToggleWebWarning() = 0;
  virtual void ToggleZeroWarning() = 0;
  virtual void ShowAbout() = 0;
  // The leave procedure, run when the window is asked to close ("E&xit",
  // Alt+F4). False keeps the window open.
  virtual bool Leave() = 0;
};

struct WindowCommands {
  GameCommands& game;
  HighScoreCommands& highScores;
  AppearanceCommands& appearance;
  WebCommands& web;
  LifecycleCommands& lifecycle;
};

}  // namespace zd
