#include "app/Application.h"

#include "lifecycle/ShippedFiles.h"

#include <QApplication>
#include <algorithm>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

#include "common/PhaseTrace.h"
#include "window/Pictures.h"

namespace zd {

namespace {

// What a background package never replaces beyond the settings files: what
// the program ships, its sounds, the program file and its sound module.
std::vector<std::string> ownedFileNames(const ProgramPaths& paths) {
  std::vector<std::string> names = ShippedFileNames(paths.installedFolder);
  for (std::string_view sound : SoundEffects::allFiles()) names.emplace_back(sound);
  names.push_back(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString());
  names.push_back(QFileInfo(DeferredSoundPlayer::modulePathBesideProgram()).fileName().toStdString());
  return names;
}

}  // namespace

Application::Files::Files(const PreparedProgramFolder& folder)
    : paths(folder.paths), installFailure(folder.installFailure) {}

Application::Board::Board() {
  boxes.setOwner(&window);
  qApp->installEventFilter(&firstInput);
  // Reading the icons costs more than drawing the board: it waits until the
  // board is seen. A task bar or a window list shows the window's icon at
  // most this large; the desktop's menu takes the installed icons instead.
  QObject::connect(&window, &Form1::firstPainted, &window, [] {
    tracePhase("first paint");
    QIcon icon;
    for (const char* size : {"32", "64"})
      icon.addPixmap(QPixmap::fromImage(builtInPicture(QStringLiteral(":/icon-%1.bmp").arg(QLatin1String(size)))));
    QApplication::setWindowIcon(icon);
    tracePhase("icons set");
  });
}

Application::History::History(Files& files, Board& board)
    : messages(board.openBoxes, board.boxes),
      statistics(board.window, board.boxes, files.paths.folder.string()),
      writer(
          [folder = files.paths.folder.string()](history::OpenReport& report) {
            return openHistory(folder, HistoryAccess::ReadWrite, report);
          },
          [this](const std::string& message) {
            QMetaObject::invokeMethod(&messages, [this, message] { messages.show(message); }, Qt::QueuedConnection);
          },
          [this] { QMetaObject::invokeMethod(&statistics, [this] { statistics.historyChanged(); }, Qt::QueuedConnection); }),
      recording([this](history::GameRecord&& game) { writer.keep(std::move(game)); }) {}

Application::Play::Play(Files& files, Board& board)
    : settings(files.store, files.paths.settingsFile),
      tableView(board.window),
      sendMenus(board.window),
      // global.zdc by its bare name: it lies in the working folder start-up chose.
      highScores({files.store, files.paths.settingsFile, files.paths.informationFile, "global.zdc",
                  board.boxes, tableView, sendMenus, board.sound, dice, calendar, ReleaseInfo{}.versionText}),
      appearance({board.window, files.store, board.boxes, workingFolder, backgroundRandom, files.paths,
                  ownedFileNames(files.paths)}),
      announcer(*board.window.centralWidget()),
      announcedHighScores(highScores, board.window, announcer),
      game({board.window, board.boxes, dice, settings, announcedHighScores, appearance.newGameBackground(),
            board.sound}),
      keyboard(board.window, game, announcer,
               [&window = board.window](QWidget* element) { window.press(element); }),
      gameCommands(game),
      hint(board.window, *board.window.centralWidget(), board.window, game.state()),
      hintedCommands(gameCommands, hint),
      announcedCommands(hintedCommands, game.state(), board.window, announcer, hint) {}

Application::Links::Links(Files& files, Board& board, HighScoreTables& highScores, QtLifecycle& lifecycle)
    // The help pages lie beside the program file, wherever the player's files are.
    : filter(QCoreApplication::applicationDirPath().toStdString(), desktop),
      webWarning(board.window),
      webLinks({files.store, files.paths.settingsFile, files.paths.informationFile, filter, connection,
                webWarning, board.boxes}),
      webCommands(webLinks),
      mail({files.store, files.paths.settingsFile, files.paths.informationFile, filter,
            [&lifecycle] { return lifecycle.state().country; }, ReleaseInfo{}.versionText}),
      highScoreCommands(highScores, mail) {}

Application::Application(const PreparedProgramFolder& folder)
    : files_(folder),
      history_(files_, board_),
      play_(files_, board_),
      lifecycle_({files_.store, board_.window, board_.boxes, board_.sound, [this] { show(); },
                  [] { QCoreApplication::exit(0); }},
                 files_.paths),
      links_(files_, board_, play_.highScores, lifecycle_),
      startupSteps_(play_.appearance, play_.highScores),
      commands_{play_.announcedCommands, links_.highScoreCommands, play_.appearance, links_.webCommands, lifecycle_} {
  board_.window.setCommands(commands_);
  play_.game.setRecorder(history_.recording);
}

void Application::start() { lifecycle_.start(startupSteps_, files_.installFailure); }

void Application::show() {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = board_.window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    board_.window.move(frame.topLeft());
  }
  board_.window.show();
}

void Application::comeForward() {
  // The box open on the window, else a screen of its own (the splash screen,
  // About), else the window; start-up shows the window itself.
  QWidget* front = QApplication::activeModalWidget();
  const QWidgetList windows = QApplication::topLevelWidgets();
  const auto screen = std::find_if(windows.begin(), windows.end(), [this](const QWidget* window) {
    return window != &board_.window && window != history_.statistics.statisticsWindow() && window->isVisible() &&
           window->windowType() == Qt::Window;
  });
  if (front == nullptr && screen != windows.end()) front = *screen;
  if (board_.window.isMinimized()) board_.window.showNormal();
  if (board_.window.isVisible()) {
    board_.window.raise();
    if (front == nullptr) front = &board_.window;
  }
  if (front == nullptr) return;
  front->raise();
  front->activateWindow();
  tracePhase("brought forward");
}

}  // namespace zd
