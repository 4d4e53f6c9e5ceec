#include "app/Application.h"

#include <QApplication>
#include <QIcon>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

namespace zd {

Application::Application(const PreparedProgramFolder& folder)
    : paths_(folder.paths), installFailure_(folder.installFailure) {
  boxes_.setOwner(&window_);
  window_.setCommands(commands_);
  window_.setBackgroundPicture(
      QImage(QDir(QString::fromStdString(paths_.folder.string()))
                 .absoluteFilePath(QStringLiteral("Zorvanes and swirls II.jpg"))),
      false);

  // Reading the icons and loading the audio output cost more than drawing
  // the board: both wait until the board is seen.
  QObject::connect(&window_, &Form1::firstPainted, &window_, [this] {
    QIcon icon;
    for (const char* size : {"32", "64", "256"})
      icon.addFile(QStringLiteral(":/icon-%1.png").arg(QLatin1String(size)));
    QApplication::setWindowIcon(icon);
    soundPlayer_.load();
    connection_.prepare();
  });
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
