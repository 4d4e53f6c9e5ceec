/*
 * Answers a help or version query on the console, or else runs the game window until Qt's event
 * loop ends.
 */
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "window/Application.h"

namespace {

constexpr const char* kUsage =
    "Usage: zorvane-dice [--help] [--version]\n"
    "Zorvane Dice 99: a six-dice game of twenty categories in one window.\n"
    "Settings, sounds and backgrounds are kept in the program's folder.\n";

}  // namespace

int main(int argc, char** argv) {
  // Runs before QApplication is built, so these answers need no display; the first match wins and
  // other arguments go on to Qt.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("zorvane-dice %s\n", ZD_VERSION);
      return 0;
    }
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zorvane Dice 99"));
  // Declared after app, so its destructor runs first.
  zd::Application game;
  game.show();
  return QApplication::exec();
}
