#include <QApplication>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>

#include "app/Application.h"
#include "app/FontDatabase.h"
#include "common/PhaseTrace.h"
#include "app/TerminationSignal.h"
#include "window/BoardStyle.h"
#include "lifecycle/ReleaseInfo.h"
#include "window/QtLifecycle.h"

namespace {

constexpr const char* kUsage =
    "Usage: zorvane-dice [--home DIR] [--help] [--version]\n"
    "Zorvane Dice 99: a six-dice game of twenty categories in one window.\n"
    "Settings, sounds and backgrounds are kept in the program's folder: beside\n"
    "the program file in a copy unpacked into a folder the user can write to,\n"
    "otherwise (an installed copy) in a folder of the user's own; --home DIR\n"
    "uses DIR instead. See zorvane-dice(6) for the files and the keys.\n";

}  // namespace

int main(int argc, char** argv) {
  zd::tracePhase("main");
  std::optional<std::filesystem::path> home;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--home") == 0) {
      if (i + 1 >= argc) {
        std::fputs("zorvane-dice: --home needs a folder\n", stderr);
        return 2;
      }
      home = argv[++i];
      continue;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s\n", zd::ReleaseInfo{}.programVersion().c_str());
      return 0;
    }
  }
  // The menu bar belongs to the board: a desktop's global menu would take it
  // out of the window, and asking the session bus for one delays the window.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QApplication app(argc, argv);
  // Joined before the application goes.
  const std::jthread fontDatabase(zd::fillFontDatabase);
  QApplication::setStyle(new zd::BoardStyle);
  zd::tracePhase("application made");
  QApplication::setApplicationName(QStringLiteral(ZD_APPLICATION_NAME));
  // Wayland matches the window to its menu entry by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral(ZD_DESKTOP_ID));
  zd::TerminationSignal termination([] { QCoreApplication::exit(0); });
  zd::Application game(zd::PrepareProgramFolder(home));
  zd::tracePhase("window built");
  game.start();
  zd::tracePhase("start-up done");
  if (termination.requested()) return 0;
  return QApplication::exec();
}
