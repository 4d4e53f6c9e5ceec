// Draws the statistics window of 150 games played by the simulator's simple
// strategy, offscreen at one device pixel to the logical one, for docs/:
//   statistics-screenshot OUTPUT.png [TAB | analysis]
// TAB is the tab's index (default 1, the totals); "analysis" draws the
// analysis of the latest game instead, once it is worked out.
#include <QApplication>
#include <QProgressBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <cstring>

#include <cstdio>
#include <cstdlib>

#include "history/AdvisorAnalyst.h"
#include "history/HistoryDatabase.h"
#include "history/RecordingGame.h"
#include "sim/SeededDice.h"
#include "sim/SimpleStrategy.h"
#include "sim/Simulator.h"
#include "window/history/HistoryModule.h"
#include "window/history/StatisticsWindow.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: statistics-screenshot OUTPUT.png [TAB]\n", stderr);
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", "1");
  QApplication app(argc, argv);
  const QTemporaryDir folder;
  zd::history::OpenReport report;
  auto store = zd::history::HistoryDatabase::open(folder.path().toStdString(),
                                                  zd::history::HistoryDatabase::Access::ReadWrite, report);
  if (!store) {
    std::fprintf(stderr, "statistics-screenshot: %s\n", report.reason.c_str());
    return 1;
  }
  constexpr int kGames = 150;
  std::int64_t ended = 1'798'761'600;  // 2027-01-01
  zd::history::RecordingGame recording([&](zd::history::GameRecord&& game) {
    ended += 3 * 3600;
    game.ended = ended;
    store->save(game);
  });
  zd::sim::SeededDice dice(99);
  zd::sim::SimpleStrategy strategy;
  zd::sim::Simulator simulator(dice, strategy);
  simulator.setRecorder(recording);
  for (int g = 0; g < kGames; ++g) simulator.playGame();

  zd::history::AdvisorAnalyst analyst({64, std::max(1, QThread::idealThreadCount() - 1), 1});
  zd::StatisticsWindow window(folder.path().toStdString(), zd::advisorCategoryMeans(), analyst);
  window.reload();
  QWidget* shown = &window;
  if (argc > 2 && std::strcmp(argv[2], "analysis") == 0) {
    shown = window.openAnalysis(0);
    auto* progress = shown->findChild<QProgressBar*>();
    while (!progress->isHidden()) {
      QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    }
  } else {
    window.findChild<QTabWidget*>()->setCurrentIndex(argc > 2 ? std::atoi(argv[2]) : 1);
    window.show();
  }
  QApplication::processEvents();
  if (!shown->grab().save(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "statistics-screenshot: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
