// zorvane-designer: makes backgrounds for Zorvane Dice 99 from any picture,
// in a window over the game's own board or from the command line.

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

#include "designerapp/BoardPreview.h"
#include "designerapp/CommandLine.h"
#include "designerapp/DesignerWindow.h"
#include "lifecycle/ProgramFolder.h"
#include "lifecycle/ReleaseInfo.h"
#include "window/BoardStyle.h"
#include "window/CommandLine.h"

namespace {

// Reads the command line and then goes one of two ways. With --check or --make it works on a
// BoardPreview without opening a window, and that work's result becomes the exit code. Otherwise
// it puts together the choice of the game's folder, shows a DesignerWindow and stays in the event
// loop until that ends. The arguments are read before the QApplication is made, because they
// decide which Qt platform it starts on.
constexpr const char* kDescription =
    "Makes backgrounds for Zorvane Dice 99 from any picture: the picture under the game's own\n"
    "board, the thirteen colours and the dice set, readable texts, packages. Without --check\n"
    "or --make it opens its window. See zorvane-designer(6).";

}  // namespace

int main(int argc, char** argv) {
  zd::CommandLine commandLine(QStringLiteral("zorvane-designer"), QString::fromLatin1(kDescription),
                              QString::fromStdString(zd::ReleaseInfo{}.programVersion()));
  QCommandLineParser& parser = commandLine.parser();
  const QCommandLineOption check(
      QStringLiteral("check"),
      QStringLiteral("Say how readable each text of the board is over the background FILE (.zdcs); exit 0 when "
                     "every one is, 1 when one is not, 2 when the file cannot be read."),
      QStringLiteral("FILE"));
  const QCommandLineOption make(QStringLiteral("make"),
                                QStringLiteral("Make a readable background of PICTURE, written where --out says."),
                                QStringLiteral("PICTURE"));
  const QCommandLineOption out(QStringLiteral("out"),
                               QStringLiteral("The background file NAME.zdcs that --make writes (.zdcs is added to a NAME "
                                              "without an ending), its picture NAME.bmp beside it."),
                               QStringLiteral("NAME"));
  const QCommandLineOption dice(QStringLiteral("dice"),
                                QStringLiteral("The dice set of held dice that --make gives the background."),
                                QStringLiteral("SET"));
  const QCommandLineOption home(QStringLiteral("home"),
                                QStringLiteral("The game's folder DIR that \"Use in the game\" copies into."),
                                QStringLiteral("DIR"));
  parser.addOptions({check, make, out, dice, home});
  commandLine.acceptFile(QStringLiteral("FILE"), QStringLiteral("A background (.zdcs) or a picture to open in the window."));
  // A value here means the run is already over, and its exit code goes straight back. Without one
  // the parser holds the arguments, and the checks below can ask it.
  if (const std::optional<int> exitCode = commandLine.read(argc, argv)) return *exitCode;
  if (parser.isSet(make) && !parser.isSet(out)) return commandLine.refuse(QStringLiteral("--make needs --out NAME.zdcs."));
  const bool withoutWindow = parser.isSet(check) || parser.isSet(make);
  const QStringList toOpen = parser.positionalArguments();
  if (withoutWindow && !toOpen.isEmpty())
    return commandLine.refuse(QStringLiteral("A FILE to open goes without --check or --make."));

  // The command line's work needs no screen: the board is laid out offscreen.
  if (withoutWindow) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt picks its platform while QApplication is constructed, so the variable above has to be in
  // place before that line; set later, it would change nothing.
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QApplication app(argc, argv);
  // A name of its own, so that the desktop tells its windows from the game's.
  QApplication::setApplicationName(QStringLiteral(ZD_APPLICATION_NAME " Background Designer"));
  QGuiApplication::setDesktopFileName(QStringLiteral(ZD_DESIGNER_DESKTOP_ID));
  // The application takes ownership of the style, so nothing here deletes it. It is set before the
  // preview or the window is made, so both ways lay out the board in the same style.
  QApplication::setStyle(new zd::BoardStyle);

  if (withoutWindow) {
    QTextStream standardOut(stdout);
    QTextStream standardError(stderr);
    zd::BoardPreview preview;
    // The check is asked for first, so when both options are given only the check runs.
    if (parser.isSet(check)) return zd::checkBackground(parser.value(check), preview, standardOut, standardError);
    return zd::makeBackground(parser.value(make), parser.value(out), parser.value(dice), preview, standardError);
  }
  // The game's folder as the game chooses it; its per-user folder is named
  // by the game's application name.
  zd::ProgramFolderChoice gameFolder{
      std::nullopt, QCoreApplication::applicationDirPath().toStdString(),
      (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/" ZD_APPLICATION_NAME))
          .toStdString()};
  // GenericDataLocation does not depend on the application name, so the designer's own name set
  // above does not change the per-user folder. encodeName gives the path as the bytes this system
  // uses for file names.
  if (parser.isSet(home)) gameFolder.home = QFile::encodeName(parser.value(home)).toStdString();
  zd::DesignerWindow window(gameFolder);
  window.show();
  // Opened after show(), so that a message about an unusable file comes over a visible window. The
  // result can be ignored: a refused file changes nothing and the window stays open without it.
  if (!toOpen.isEmpty()) window.openFile(toOpen.constFirst());
  return QApplication::exec();
}
