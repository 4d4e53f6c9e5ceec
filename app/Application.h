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
#include "history/HistoryWriter.h"
#include "history/RecordingGame.h"
#include "app/IniGameSettings.h"
#include "lifecycle/ProgramFolder.h"
#include "settings/SettingsStore.h"
#include "web/LinkFilter.h"
#include "web/NetworkService.h"
#include "web/RouteTable.h"
#include "web/WebLinks.h"
#include "window/Commands.h"
#include "window/ControllerCommands.h"
#include "window/Form1.h"
#include "window/KeyboardPlay.h"
#include "window/PlayAnnouncements.h"
#include "window/OpenBoxes.h"
#include "window/WaitingMessages.h"
#include "window/QtModalBoxes.h"
#include "window/QtLifecycle.h"
#include "window/DeferredSoundPlayer.h"
#include "window/FirstInput.h"
#include "window/SoundEffects.h"
#include "window/web/DesktopLinkOpener.h"
#include "window/web/DesktopNetworkService.h"
#include "window/web/NetworkModule.h"
#include "window/highscores/HighScoreMenuCommands.h"
#include "window/highscores/HighScoreTableView.h"
#include "window/highscores/SendMenuCaptions.h"
#include "window/web/WebMenuCommands.h"
#include "window/advisor/AdvisorHint.h"
#include "window/advisor/HintedGameCommands.h"
#include "window/history/HistoryModule.h"
#include "window/history/StatisticsShortcut.h"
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

  Form1& window() { return board_.window; }
  // Centres the window on the screen and shows it.
  void show();
  // Runs start-up, which shows the window, or the splash screen first.
  void start();
  // Raises the window, or the box open on it, above the desktop's others.
  void comeForward();
  // The statistics window, as F4 opens it.
  void showStatistics() { history_.statistics.open(); }

 private:
  // The parts come in groups, each made from the groups above it: the order
  // of the members is the order in which they are made.

  // The player's files: where they lie and the store that writes them.
  struct Files {
    explicit Files(const PreparedProgramFolder& folder);
    ProgramPaths paths;
    std::optional<InstallFailure> installFailure;
    // Syncing a file to disk takes milliseconds, and start-up raises the
    // counter in ZD.ini before the window is seen.
    SettingsStore store{SettingsStore::Writing::InBackground};
  };

  // The window with its boxes and its sounds, before anything is in it.
  struct Board {
    Board();
    DeferredSoundPlayer soundPlayer{DeferredSoundPlayer::modulePathBesideProgram(),
                                    SoundEffects::allFiles()};
    SoundEffects sound{soundPlayer};
    // Start-up pays nothing for sound: the sound module is loaded, off the
    // event thread, and the player with its connection to the sound server
    // made, once the player first presses a button or a key, well before the
    // release that rolls.
    FirstInput firstInput{[this] { soundPlayer.loadSoon(); }};
    OpenBoxes openBoxes;
    QtModalBoxes boxes{openBoxes};
    Form1 window{sound, openBoxes};
  };

  // Every ended game goes to the history on the writer's thread, which loads
  // the history module when the first game ends; trouble is told in a box.
  struct History {
    History(Files& files, Board& board);
    History(const History&) = delete;
    History& operator=(const History&) = delete;
    WaitingMessages messages;
    // Before the writer, which tells it of new games until the writer ends.
    StatisticsShortcut statistics;
    history::HistoryWriter writer;
    history::RecordingGame recording;
  };

  // The game on the board: its settings and dice, the top ten it ends in,
  // the backgrounds it is played on, the keys and the hint.
  struct Play {
    Play(Files& files, Board& board);
    IniGameSettings settings;
    ClockSeededDice dice;
    HighScoreTableView tableView;
    SendMenuCaptions sendMenus;
    SystemCalendar calendar;
    HighScoreTables highScores;
    ProcessWorkingFolder workingFolder;
    ClockSeededUnitRandom backgroundRandom;
    QtAppearance appearance;
    // What changes on the board by itself, said to a screen reader.
    Announcer announcer;
    AnnouncedHighScores announcedHighScores;
    GameController game;
    KeyboardPlay keyboard;
    ControllerCommands gameCommands;
    AdvisorHint hint;
    HintedGameCommands hintedCommands;
    AnnouncedGameCommands announcedCommands;
  };

  // What leaves the program: the help pages, the web links and the mail of a
  // score, which names the player's country.
  struct Links {
    Links(Files& files, Board& board, HighScoreTables& highScores, QtLifecycle& lifecycle);
    DesktopLinkOpener desktop;
    LinkFilter filter;
    DesktopNetworkService network{QCoreApplication::applicationDirPath() + u'/' + QLatin1String(kNetworkModuleFile)};
    KernelRouteConnection routes;
    ServiceConnection connection{network, routes};
    WebWarningMenuCheck webWarning;
    WebLinks webLinks;
    WebMenuCommands webCommands;
    HighScoreMail mail;
    HighScoreMenuCommands highScoreCommands;
  };

  Files files_;
  Board board_;
  History history_;
  Play play_;
  QtLifecycle lifecycle_;
  Links links_;
  ProgramStartupSteps startupSteps_;
  WindowCommands commands_;
};

}  // namespace zd
