#include "app/Application.h"

#include "lifecycle/ShippedFiles.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

#include "common/PhaseTrace.h"
#include "window/PlainPictures.h"

namespace zd {

namespace {

// What a background package never replaces beyond the settings files: what
// the program ships, its sounds and the program file.
std::vector<std::string> ownedFileNames(const ProgramPaths& paths) {
  std::vector<std::string> names = ShippedFileNames(paths.installedFolder);
  for (std::string_view sound : SoundEffects::allFiles()) names.emplace_back(sound);
  names.push_back(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString());
  return names;
}

}  // namespace

Application::Application(const PreparedProgramFolder& folder)
    : paths_(folder.paths),
      installFailure_(folder.installFailure),
      appearance_({window_, store_, boxes_, workingFolder_, backgroundRandom_, paths_, ownedFileNames(paths_)}) {
  boxes_.setOwner(&window_);
  window_.setCommands(commands_);

  // Reading the icons costs more than drawing the board: it waits until the
  // board is seen. A task bar or a window list shows the window's icon at
  // most this large; the desktop's menu takes the installed icons instead.
  QObject::connect(&window_, &Form1::firstPainted, &window_, [this] {
    tracePhase("first paint");
    QIcon icon;
    for (const char* size : {"32", "64"})
      icon.addPixmap(QPixmap::fromImage(builtInPicture(QStringLiteral(":/icon-%1.bmp").arg(QLatin1String(size)))));
    QApplication::setWindowIcon(icon);
    tracePhase("icons set");
  });
  qApp->installEventFilter(&firstInput_);
}

void Application::start() { lifecycle_.start(startupSteps_, installFailure_); }

void Application::show() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = window_.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window_.move(frame.topLeft());
  }
  window_.show();
}

}  // namespace zd
