// zorvane-designer: makes backgrounds for Zorvane Dice 99 from any picture,
// in a window over the game's own board or from the command line.

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <cstdio>
#include <cstring>

#include "designerapp/BoardPreview.h"
#include "designerapp/CommandLine.h"
#include "designerapp/DesignerWindow.h"
#include "window/BoardStyle.h"

namespace {

// The command line's work needs no screen: the board is drawn offscreen.
bool worksWithoutWindow(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    for (const char* option : {"--check", "--make", "--help", "-h", "--version", "-v"}) {
      const std::size_t n = std::strlen(option);
      if (std::strncmp(argv[i], option, n) == 0 && (argv[i][n] == '\0' || argv[i][n] == '=')) return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (worksWithoutWindow(argc, argv)) qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
  QApplication app(argc, argv);
  // The player's folder is the game's: the same application name.
  QApplication::setApplicationName(QStringLiteral(ZD_APPLICATION_NAME));
  QApplication::setApplicationVersion(QStringLiteral(ZD_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral(ZD_DESIGNER_DESKTOP_ID));
  QApplication::setStyle(new zd::BoardStyle);

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Makes backgrounds for Zorvane Dice 99 from any picture: the picture behind the game's own board,\n"
      "the thirteen colours and the dice set, readable texts, packages. Without options it opens a window."));
  parser.addHelpOption();
  parser.addVersionOption();
  parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A background file (.zdcs) or a picture to open in the window."),
                               QStringLiteral("[FILE]"));
  const QCommandLineOption check(QStringLiteral("check"),
                                 QStringLiteral("Prints how readable each text of the board is over the background; exits 0 when all are, 1 when one is not, 2 when the file cannot be read."),
                                 QStringLiteral("FILE.zdcs"));
  const QCommandLineOption make(QStringLiteral("make"), QStringLiteral("Makes a readable background from the picture (needs --out)."),
                                QStringLiteral("PICTURE"));
  const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("The background file --make writes; its picture NAME.bmp goes beside it."),
                               QStringLiteral("NAME.zdcs"));
  const QCommandLineOption dice(QStringLiteral("dice"), QStringLiteral("The dice set of held dice for --make (A, BLUE, D, G, GOLD, LIGHTBLUE, O, P, R, STEEL, T, Y)."),
                                QStringLiteral("SET"));
  const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("The game's folder that \"Use in the game\" copies into, as the game's own --home."),
                                QStringLiteral("DIR"));
  parser.addOptions({check, make, out, dice, home});
  parser.process(app);

  QTextStream standardOut(stdout);
  QTextStream standardError(stderr);
  if (parser.isSet(check) || parser.isSet(make)) {
    zd::BoardPreview preview;
    if (parser.isSet(check)) return zd::checkBackground(parser.value(check), preview, standardOut, standardError);
    if (!parser.isSet(out)) {
      standardError << "zorvane-designer: --make needs --out NAME.zdcs\n";
      return 2;
    }
    return zd::makeBackground(parser.value(make), parser.value(out), parser.value(dice), preview, standardError);
  }

  zd::DesignerWindow window(parser.isSet(home) ? std::optional<QString>(parser.value(home)) : std::nullopt);
  window.show();
  if (!parser.positionalArguments().isEmpty()) window.openFile(parser.positionalArguments().constFirst());
  return QApplication::exec();
}
