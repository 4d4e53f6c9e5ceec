#pragma once

#include <QCoreApplication>
#include <filesystem>

#include "appearance/RandomBackground.h"
#include "app/ProgramStartupSteps.h"
#include "game/ClockSeededDice.h"
#include "game/GameController.h"
#include "game/StandaloneServices.h"
#include "highscores/EntryCheck.h"
#include "highscores/HighScoreMail.h"
#include "highscores/HighScoreTables.h"
#include "settings/IniGameSettings.h"
#include "lifecycle/ProgramFolder.h"
#include "settings/SettingsStore.h"
#include "web/LinkFilter.h"
#include "web/RouteTable.h"
#include "web/WebLinks.h"
#include "window/Commands.h"
#include "window/ControllerCommands.h"
#include "window/Form1.h"
#include "window/KeyboardPlay.h"
#include "window/OpenBoxes.h"
#include "window/QtModalBoxes.h"
#include "window/QtLifecycle.h"
#include "window/DeferredSoundPlayer.h"
#include "window/FirstInput.h"
#include "window/SoundEffects.h"
#include "window/web/DesktopLinkOpener.h"
#include "window/highscores/HighScoreMenuCommands.h"
#include "window/highscores/HighScoreTableView.h"
#include "window/highscores/SendMenuCaptions.h"
#include "window/web/WebMenuCommands.h"
#include "window/advisor/AdvisorHint.h"
#include "window/advisor/HintedGameCommands.h"
#include "window/appearance/QtAppearance.h"

namespace zd {

// The program's parts put together: the window, the game controller and
// every collaborator. The one place that decides which realisation is used.
class Application {
 public:
  // The program folder holds ZD.ini, Current.zdc, the sounds and the backgrounds.
  explicit Application(const PreparedProgramFolder& folder);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  Form1& window() { return window_; }
  // Centres the window on the screen and shows it.
  void show();
  // Runs start-up, which shows the window, or the splash screen first.
  void start();

 private:
  ProgramPaths paths_;
  std::optional<InstallFailure> installFailure_;
  // Syncing a file to disk takes milliseconds, and start-up raises the
  // counter in ZD.ini before the window is seen.
  SettingsStore store_{SettingsStore::Writing::InBackground};
  DeferredSoundPlayer soundPlayer_{SoundEffects::allFiles()};
  SoundEffects sound_{soundPlayer_};
  // Start-up pays nothing for sound: the player and its connection to the
  // sound server are made once the player first presses a button or a key,
  // well before the release that rolls.
  FirstInput firstInput_{[this] { soundPlayer_.prepare(); }};
  OpenBoxes openBoxes_;
  QtModalBoxes boxes_{openBoxes_};
  Form1 window_{sound_, openBoxes_};

  IniGameSettings settings_{store_, paths_.settingsFile};
  ClockSeededDice dice_;
  HighScoreTableView tableView_{window_};
  SendMenuCaptions sendMenus_{window_};
  SystemCalendar calendar_;
  // global.zdc by its bare name: it lies in the working folder start-up chose.
  HighScoreTables highScores_{{store_, paths_.settingsFile, paths_.informationFile, "global.zdc",
                               boxes_, tableView_, sendMenus_, sound_, dice_, calendar_,
                               ReleaseInfo{}.versionText}};
  ProcessWorkingFolder workingFolder_;
  ClockSeededUnitRandom backgroundRandom_;
  QtAppearance appearance_;
  GameController game_{{window_, boxes_, dice_, settings_, highScores_, appearance_.newGameBackground(), sound_}};
  KeyboardPlay keyboard_{window_, game_, [this](QWidget* element) { window_.press(element); }};

  ControllerCommands gameCommands_{game_};
  AdvisorHint hint_{window_, *window_.centralWidget(), window_, game_.state()};
  HintedGameCommands hintedCommands_{gameCommands_, hint_};
  QtLifecycle lifecycle_{{store_, window_, boxes_, sound_, [this] { show(); },
                          [] { QCoreApplication::exit(0); }},
                         paths_};

  // The help pages lie beside the program file, wherever the player's files are.
  DesktopLinkOpener desktop_;
  LinkFilter links_{QCoreApplication::applicationDirPath().toStdString(), desktop_};
  KernelRouteConnection connection_;
  WebWarningMenuCheck webWarning_{window_};
  WebLinks webLinks_{{store_, paths_.settingsFile, paths_.informationFile, links_, connection_,
                      webWarning_, boxes_}};
  WebMenuCommands webCommands_{webLinks_};
  HighScoreMail mail_{{store_, paths_.settingsFile, paths_.informationFile, links_,
                       [this] { return lifecycle_.state().country; }, ReleaseInfo{}.versionText}};
  HighScoreMenuCommands highScoreCommands_{highScores_, mail_};
  ProgramStartupSteps startupSteps_{appearance_, highScores_};
  WindowCommands commands_{hintedCommands_, highScoreCommands_, appearance_,
                           webCommands_, lifecycle_};
};

}  // namespace zd
