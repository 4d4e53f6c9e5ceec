/*
 * Runs the program from command line to event loop. The command line is read first, and the CSV
 * listing returns before any window or lock is made. Otherwise the folder is chosen, claimed
 * through OneCopyPerFolder and only then prepared, so a later start that finds it held ends
 * without building a game. The objects are locals of main and go in reverse order: the game before
 * the lock's holder, and both before the QApplication.
 */
#include <QApplication>
#include <QFile>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <thread>

#include "app/Application.h"
#include "app/FontDatabase.h"
#include "app/OneCopyPerFolder.h"
#include "common/PhaseTrace.h"
#include "app/TerminationSignal.h"
#include "window/BoardStyle.h"
#include "window/CommandLine.h"
#include "lifecycle/ReleaseInfo.h"
#include "window/QtLifecycle.h"
#include "window/history/HistoryModule.h"

namespace {

// Converted with fromLatin1 in main, so the text has to keep to Latin-1 characters.
constexpr const char* kDescription =
    "Zorvane Dice 99: a six-dice game of twenty categories in one window.\n"
    "Settings, sounds and backgrounds are kept in the program's folder: beside\n"
    "the program file in a copy unpacked into a folder the user can write to,\n"
    "otherwise (an installed copy) in a folder of the user's own; --home DIR\n"
    "uses DIR instead. See zorvane-dice(6) for the files and the keys.";

}  // namespace

int main(int argc, char** argv) {
  zd::tracePhase("main");
  zd::CommandLine commandLine(QStringLiteral("zorvane-dice"), QString::fromLatin1(kDescription),
                              QString::fromStdString(zd::ReleaseInfo{}.programVersion()));
  // The options are added before commandLine.read, as a Qt parser knows only those it was given
  // before it parses.
  const QCommandLineOption homeOption(QStringLiteral("home"),
                                      QStringLiteral("Keep the player's files in DIR."), QStringLiteral("DIR"));
  commandLine.parser().addOption(homeOption);
  const QCommandLineOption historyCsvOption(
      QStringLiteral("history-csv"),
      QStringLiteral("Write the finished games to standard output as CSV, then exit."));
  commandLine.parser().addOption(historyCsvOption);
  const QCommandLineOption statisticsOption(QStringLiteral("statistics"),
                                            QStringLiteral("Open the statistics window beside the game."));
  commandLine.parser().addOption(statisticsOption);
  if (const std::optional<int> exitCode = commandLine.read(argc, argv)) return *exitCode;
  std::optional<std::filesystem::path> home;
  if (commandLine.parser().isSet(homeOption)) {
    const QString folder = commandLine.parser().value(homeOption);
    // An empty DIR, as a script with an unset variable would pass, is refused; kept in home, it
    // would count as a chosen folder with an empty path.
    if (folder.isEmpty()) return commandLine.refuse(QStringLiteral("--home needs a folder."));
    home = QFile::encodeName(folder).toStdString();
  }
  if (commandLine.parser().isSet(historyCsvOption)) {
    // No window: the module is found beside the program file. A read makes
    // no folder, and a --home that is no folder is a mistake a script should
    // hear of, not an empty list of games.
    const QCoreApplication core(argc, argv);
    // With an error_code these calls return false instead of throwing, so a folder that cannot be
    // examined is refused too.
    std::error_code ec;
    if (home && !std::filesystem::is_directory(*home, ec)) {
      return commandLine.refuse(
          QString::fromLatin1(std::filesystem::exists(*home, ec) ? "--home %1 is not a folder." : "--home %1: no such folder.")
              .arg(QFile::decodeName(home->c_str())));
    }
    return zd::printHistoryCsv(zd::FindProgramFolder(home).string(), std::cout, std::cerr);
  }

  // The menu bar belongs to the board: a desktop's global menu would take it
  // out of the window.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QApplication app(argc, argv);
  // Joined before the application goes.
  const std::jthread fontDatabase(zd::fillFontDatabase);
  // The application takes ownership of the style, so nothing here deletes it.
  QApplication::setStyle(new zd::BoardStyle);
  zd::tracePhase("application made");
  QApplication::setApplicationName(QStringLiteral(ZD_APPLICATION_NAME));
  // Wayland matches the window to its menu entry by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral(ZD_DESKTOP_ID));
  // QCoreApplication::exit ends only loops that are already running and is not remembered for a
  // later exec; hence the check of requested() before the main loop.
  zd::TerminationSignal termination([] { QCoreApplication::exit(0); });
  const std::filesystem::path folder = zd::ChooseProgramFolder(home);
  const bool statistics = commandLine.parser().isSet(statisticsOption);
  zd::OneCopyPerFolder oneCopy(folder, statistics ? zd::OneCopyPerFolder::Request::ShowStatistics
                                                  : zd::OneCopyPerFolder::Request::ComeForward);
  // The exit code is 0 wherever the player's game is already up, and 1 only when the holder stays
  // silent. For example, a second start with --statistics that gets through prints nothing and
  // returns 0, and the first copy opens the window.
  switch (oneCopy.outcome()) {
    case zd::OneCopyPerFolder::Outcome::First:
      break;
    case zd::OneCopyPerFolder::Outcome::Forwarded:
      return 0;
    case zd::OneCopyPerFolder::Outcome::Unreachable:
      std::fprintf(stderr, "zorvane-dice: the game already runs on %s\n", folder.c_str());
      return 0;
    case zd::OneCopyPerFolder::Outcome::NoAnswer:
      std::fprintf(stderr, "zorvane-dice: a copy that does not answer runs on %s\n", folder.c_str());
      return 1;
  }
  zd::Application game(zd::PrepareProgramFolder(folder));
  // Set before game.start, so that a request arriving while a start-up box runs its own event loop
  // is already carried out.
  oneCopy.onLaterStart([&game](zd::OneCopyPerFolder::Request request) {
    game.comeForward();
    if (request == zd::OneCopyPerFolder::Request::ShowStatistics) game.showStatistics();
  });
  zd::tracePhase("window built");
  game.start();
  zd::tracePhase("start-up done");
  if (statistics) {
    // Queued, so the window opens once the event loop runs, after start has finished; a quit
    // requested during start-up returns before that.
    QMetaObject::invokeMethod(qApp, [&game] { game.showStatistics(); }, Qt::QueuedConnection);
  }
  if (termination.requested()) return 0;
  return QApplication::exec();
}
