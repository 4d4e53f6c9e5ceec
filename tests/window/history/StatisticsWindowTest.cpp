// The statistics window offscreen: its figures against the games it was
// given, what it says without a history, and F4 on the game's window.
#include <gtest/gtest.h>

#include <QAbstractSeries>
#include <QApplication>
#include <QChartView>
#include <QGraphicsTextItem>
#include <QTabWidget>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <numeric>

#include "history/AdvisorAnalyst.h"
#include "history/HistoryDatabase.h"
#include "history/HistoryWriter.h"
#include "history/RecordingGame.h"
#include "sim/BestStrategy.h"
#include "sim/SeededDice.h"
#include "sim/SimpleStrategy.h"
#include "sim/Simulator.h"
#include "tests/support/ScratchFolder.h"
#include "tests/window/GameWindow.h"
#include "window/history/StatisticsShortcut.h"
#include "window/history/StatisticsWindow.h"

namespace zd::test {
namespace {

using history::GameRecord;

// The seed is the same on each call, so a test can work out its expected figures from the returned
// games and get them again on the next run. The recorder hands over each game as it ends, which
// puts the oldest first in the vector.
std::vector<GameRecord> playedGames(int count) {
  std::vector<GameRecord> games;
  history::RecordingGame recorder([&games](GameRecord&& game) { games.push_back(std::move(game)); });
  sim::SeededDice dice(4);
  sim::SimpleStrategy strategy;
  sim::Simulator simulator(dice, strategy);
  simulator.setRecorder(recorder);
  for (int g = 0; g < count; ++g) simulator.playGame();
  // The games are played within moments of each other, so they are given end times ten minutes
  // apart. Game 0 ends at 1,800,000,000 and game 119 at 1,800,071,400, which makes the last in the
  // vector the latest in the list.
  for (std::size_t g = 0; g < games.size(); ++g) games[g].ended = 1'800'000'000 + static_cast<std::int64_t>(g) * 600;
  return games;
}

// The store is closed when this returns, before the caller's window opens the same folder. A
// failed ASSERT leaves only this helper, not the test that called it.
void keep(const ScratchFolder& folder, const std::vector<GameRecord>& games) {
  history::OpenReport report;
  auto store = history::HistoryDatabase::open(folder.path().string(), history::HistoryDatabase::Access::ReadWrite,
                                              report);
  ASSERT_TRUE(store) << report.reason;
  for (const GameRecord& game : games) ASSERT_TRUE(store->save(game));
}

// A missing table or an empty place gives a text of its own, so a comparison fails with a readable
// message instead of a crash.
std::string cell(const QWidget& window, const char* tableName, int row, int column) {
  const auto* table = window.findChild<QTableWidget*>(QString::fromLatin1(tableName));
  if (table == nullptr || table->item(row, column) == nullptr) return "(none)";
  return table->item(row, column)->text().toStdString();
}

int rows(const QWidget& window, const char* tableName) {
  return window.findChild<QTableWidget*>(QString::fromLatin1(tableName))->rowCount();
}

// Gives each category a different mean, 10.0 for the first up to 29.0 for the twentieth, so a
// value shown in the wrong row is noticed.
std::array<double, kCategoryCount> someAdvisorMeans() {
  std::array<double, kCategoryCount> means{};
  for (std::size_t c = 0; c < means.size(); ++c) means[c] = 10.0 + static_cast<double>(c);
  return means;
}

// With 120 games the columns for all games, the last 100 and the last 10 cover different ranges,
// so a column that took the wrong range would show.
TEST(StatisticsWindow, ShowsTheFiguresOfTheGamesInTheHistory) {
  ScratchFolder folder;
  history::AdvisorAnalyst analyst;
  const std::vector<GameRecord> games = playedGames(120);
  keep(folder, games);
  StatisticsWindow window(folder.path().string(), someAdvisorMeans(), analyst);
  window.reload();
  window.show();

  std::vector<int> totals;
  for (const GameRecord& g : games) totals.push_back(g.figures.total);
  // The start value 0.0 makes the sum a double, so the division keeps its fraction before the text
  // is cut to one decimal.
  const auto meanOf = [](auto first, auto last) {
    return QString::number(std::accumulate(first, last, 0.0) / static_cast<double>(last - first), 'f', 1).toStdString();
  };
  struct Row {
    int row;
    const char* label;
    std::string all, last100, last10;
  };
  // The ranges are counted back from the end of totals, where the latest games are. Rows 2 and 5
  // are checked on their own below. Row 8 has no figure because none of these games has been
  // analysed.
  const Row expected[] = {
      {0, "Games played", "120", "100", "10"},
      {1, "Mean", meanOf(totals.begin(), totals.end()), meanOf(totals.end() - 100, totals.end()),
       meanOf(totals.end() - 10, totals.end())},
      {3, "Best", std::to_string(*std::ranges::max_element(totals)),
       std::to_string(*std::max_element(totals.end() - 100, totals.end())),
       std::to_string(*std::max_element(totals.end() - 10, totals.end()))},
      {4, "Worst", std::to_string(*std::ranges::min_element(totals)),
       std::to_string(*std::min_element(totals.end() - 100, totals.end())),
       std::to_string(*std::min_element(totals.end() - 10, totals.end()))},
      {8, "Mean points lost", "not analysed", "not analysed", "not analysed"},
  };
  for (const Row& r : expected) {
    SCOPED_TRACE(r.label);
    EXPECT_EQ(cell(window, "summaryTable", r.row, 0), r.label);
    EXPECT_EQ(cell(window, "summaryTable", r.row, 1), r.all);
    EXPECT_EQ(cell(window, "summaryTable", r.row, 2), r.last100);
    EXPECT_EQ(cell(window, "summaryTable", r.row, 3), r.last10);
  }
  std::vector<int> sorted = totals;
  std::ranges::sort(sorted);
  // With an even number of games the median is the mean of the two in the middle, places 60 and
  // 61, which are indexes 59 and 60.
  EXPECT_EQ(cell(window, "summaryTable", 2, 1), QString::number((sorted[59] + sorted[60]) / 2.0, 'f', 1).toStdString());
  const auto bonusGames = std::ranges::count_if(games, [](const GameRecord& g) { return g.figures.bonus > 0; });
  // The share is given in percent with one decimal: 30 games with a bonus out of 120 would read
  // 25.0 %.
  EXPECT_EQ(cell(window, "summaryTable", 5, 1),
            QString::number(100.0 * static_cast<double>(bonusGames) / 120.0, 'f', 1).toStdString() + " %");

  // Each plot with its figures as a table beside it.
  struct Plot {
    const char* name;
    int series;
    int tableRows;
  };
  // The bins are 50 points wide and run without a gap from the worst game's to the best game's.
  // With totals from 180 to 420 that would be 8 - 3 + 1 = 6 bins.
  const int bins = sorted.back() / 50 - sorted.front() / 50 + 1;
  // The totals chart draws two series over one table row per game. The points lost chart stays
  // empty because it has no analysed game to draw.
  for (const Plot& plot : {Plot{"totals", 2, 120}, Plot{"histogram", 1, bins}, Plot{"categories", 1, 20},
                           Plot{"pointsLost", 0, 0}}) {
    SCOPED_TRACE(plot.name);
    const auto* view = window.findChild<QChartView*>(QString::fromLatin1(plot.name) + "Chart");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->chart()->series().size(), plot.series);
    EXPECT_EQ(rows(window, (std::string(plot.name) + "Table").c_str()), plot.tableRows);
  }
  // This table runs from the oldest game to the latest, so row 119 is the last one played; the
  // list of games further down runs the other way. Column 2 holds the mean of the ten games ending
  // with that row.
  EXPECT_EQ(cell(window, "totalsTable", 119, 1), std::to_string(totals.back()));
  EXPECT_EQ(cell(window, "totalsTable", 119, 2), meanOf(totals.end() - 10, totals.end()));
  // The bins together have to hold each game once, so a total on the edge of a bin may be neither
  // dropped nor counted twice.
  int counted = 0;
  for (int b = 0; b < bins; ++b) counted += std::stoi(cell(window, "histogramTable", b, 1));
  EXPECT_EQ(counted, 120);
  EXPECT_EQ(cell(window, "categoriesTable", 19, 0), "Yatzy (all same)");
  EXPECT_EQ(cell(window, "categoriesTable", 19, 2), "29.0");

  // The list of games, the latest first.
  EXPECT_EQ(rows(window, "gamesTable"), 120);
  EXPECT_EQ(cell(window, "gamesTable", 0, 1), std::to_string(totals.back()));
  // The window has been shown by now, so a hidden label here means that it was hidden on purpose.
  EXPECT_FALSE(window.findChild<QLabel*>("statisticsState")->isVisible());
}

// The numbers drawn under a chart's plot area: its x axis's labels.
std::vector<std::string> xAxisLabels(const QChartView& view) {
  // The horizontal position comes first in the pair, so sorting puts the labels in the order they
  // are read, whatever order the scene lists them in.
  std::vector<std::pair<qreal, std::string>> labels;
  // The plot area is given in the chart's coordinates and the text items are measured in the
  // scene's, so the edge is mapped before the two are compared.
  const qreal bottom = view.chart()->mapToScene(view.chart()->plotArea().bottomLeft()).y();
  for (QGraphicsItem* item : view.scene()->items()) {
    const auto* text = dynamic_cast<QGraphicsTextItem*>(item);
    if (text == nullptr || !text->isVisible() || text->sceneBoundingRect().top() < bottom) continue;
    bool isNumber = false;
    // An axis title also lies below the plot area; toInt refuses it, and only whole numbers are
    // kept.
    text->toPlainText().toInt(&isNumber);
    if (isNumber) labels.emplace_back(text->sceneBoundingRect().center().x(), text->toPlainText().toStdString());
  }
  std::ranges::sort(labels);
  std::vector<std::string> texts;
  for (const auto& label : labels) texts.push_back(label.second);
  return texts;
}

// The game axes count whole games: no label is a rounded fraction that
// repeats its neighbour.
TEST(StatisticsWindow, GameAxesShowWholeGamesOnly) {
  // With few games an axis has more room for ticks than there are games: ticks at 1, 1.5 and 2
  // cannot all be written as different whole numbers. The larger counts check that longer axes
  // keep to the same rule.
  for (int count : {2, 3, 7, 23, 120}) {
    SCOPED_TRACE(std::to_string(count) + " games");
    ScratchFolder folder;
    history::AdvisorAnalyst analyst;
    std::vector<GameRecord> games = playedGames(count);
    // Points lost are filled in by hand so that the second plot has something to draw without an
    // analysis being run.
    for (GameRecord& game : games) game.pointsLost = 12.5;
    StatisticsWindow window(folder.path().string(), someAdvisorMeans(), analyst);
    window.showGames(games);
    // The size is set because the room for labels depends on the width of the chart.
    window.resize(900, 560);
    window.show();
    auto* tabs = window.findChild<QTabWidget*>();
    for (const char* plot : {"totals", "pointsLost"}) {
      SCOPED_TRACE(plot);
      // The plot is brought to the front and pending events are handled first, so that its chart
      // is laid out at its real size before its labels are measured.
      tabs->setCurrentWidget(window.findChild<QWidget*>(QString::fromLatin1(plot)));
      QApplication::processEvents();
      const auto* view = window.findChild<QChartView*>(QString::fromLatin1(plot) + "Chart");
      const std::vector<std::string> labels = xAxisLabels(*view);
      // With fewer than two labels the comparison below would pass without having compared
      // anything.
      ASSERT_GE(labels.size(), 2U);
      for (std::size_t l = 1; l < labels.size(); ++l) {
        EXPECT_LT(std::stoi(labels[l - 1]), std::stoi(labels[l])) << labels[l - 1] << " then " << labels[l];
      }
      EXPECT_LE(std::stoi(labels.back()), count < 2 ? 2 : count);
    }
  }
}

TEST(StatisticsWindow, SaysWhenThereIsNothingToShow) {
  struct Case {
    const char* name;
    std::function<void(const ScratchFolder&)> prepare;
    std::string says;
  };
  // The three cases reach an empty window in different ways: no file at all, a file whose only
  // game was not finished, and a path that cannot be opened as a file because a directory has its
  // name.
  const Case cases[] = {
      {"no history yet", [](const ScratchFolder&) {}, "No game has been finished yet."},
      {"a history of abandoned games only",
       [](const ScratchFolder& folder) {
         GameRecord abandoned = playedGames(1).front();
         abandoned.outcome = GameRecord::Outcome::Abandoned;
         keep(folder, {abandoned});
       },
       "No game has been finished yet."},
      {"a folder in the history's place",
       [](const ScratchFolder& folder) { std::filesystem::create_directory(folder.path() / "history.sqlite"); },
       "The history "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    history::AdvisorAnalyst analyst;
    c.prepare(folder);
    StatisticsWindow window(folder.path().string(), someAdvisorMeans(), analyst);
    window.reload();
    window.show();
    const auto* state = window.findChild<QLabel*>("statisticsState");
    EXPECT_TRUE(state->isVisible());
    // Only the beginning is compared, which leaves room for the reason that follows in the third
    // case.
    EXPECT_EQ(state->text().toStdString().substr(0, c.says.size()), c.says);
    EXPECT_EQ(rows(window, "gamesTable"), 0);
    // An empty history shows a dash even for the number of games, not a zero.
    EXPECT_EQ(cell(window, "summaryTable", 0, 1), "–");
  }
}

// A game chosen in the list is analysed with a progress bar and kept: the
// game played by the hints loses nothing, the other has its three costliest
// decisions marked, and the list shows their points lost.
TEST(StatisticsWindow, AChosenGameIsAnalysedAndKept) {
  ScratchFolder folder;
  std::vector<GameRecord> games;
  {
    // Both simulators share this recorder and the dice, so the game played by the hints lands at
    // index 0 and the simple one at index 1, with the dice running on from one to the other.
    history::RecordingGame recorder([&games](GameRecord&& game) { games.push_back(std::move(game)); });
    sim::SeededDice dice(21);
    sim::BestStrategy hints;
    sim::SimpleStrategy simple;
    sim::Simulator byHints(dice, hints);
    byHints.setRecorder(recorder);
    byHints.playGame();
    sim::Simulator bySimple(dice, simple);
    bySimple.setRecorder(recorder);
    bySimple.playGame();
  }
  games[0].ended = 1'800'000'000;
  // The simple game ends 600 seconds later, which puts it in row 0 of the list and the game of
  // hints in row 1.
  games[1].ended = 1'800'000'600;
  keep(folder, games);
  history::AdvisorAnalyst analyst({4, 2, 1});
  StatisticsWindow window(folder.path().string(), someAdvisorMeans(), analyst);
  window.reload();
  window.show();

  struct Case {
    const char* name;
    int row;  // the latest first
    bool lost;
  };
  for (const Case& c : {Case{"the simple game", 0, true}, Case{"the game of hints", 1, false}}) {
    SCOPED_TRACE(c.name);
    QWidget* analysis = window.openAnalysis(c.row);
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(analysis->windowType(), Qt::Window);
    const auto* progress = analysis->findChild<QProgressBar*>("analysisProgress");
    // The bar is hidden when the analysis is done. The wait runs the event loop, so the window can
    // take in results meanwhile.
    ASSERT_TRUE(QTest::qWaitFor([progress] { return progress->isHidden(); }, 50000)) << "the analysis never ended";
    const std::string summary = analysis->findChild<QLabel*>("analysisSummary")->text().toStdString();
    const int decisions = rows(*analysis, "analysisTable");
    // Twenty categories are booked in a game, and each booking is at least one decision.
    EXPECT_GE(decisions, 20);
    int marked = 0;
    for (int r = 0; r < decisions; ++r) {
      // Column 6 is empty except where a decision is marked as costly.
      if (!cell(*analysis, "analysisTable", r, 6).empty()) ++marked;
    }
    if (c.lost) {
      EXPECT_EQ(summary.find("Points lost: 0.0"), std::string::npos) << summary;
      EXPECT_EQ(marked, 3);
      // The list is read without another reload(), so the open window has to have taken over the
      // result by itself.
      EXPECT_NE(cell(window, "gamesTable", c.row, 2), "not analysed");
    } else {
      EXPECT_NE(summary.find("Points lost: 0.0 ± 0.0, in 0 of"), std::string::npos) << summary;
      EXPECT_EQ(marked, 0);
      // The game was played by the hints, so its first decision and the advice for it have to
      // agree.
      EXPECT_EQ(cell(*analysis, "analysisTable", 0, 3), "the same");
      EXPECT_EQ(cell(window, "gamesTable", c.row, 2), "0.0");
    }
    analysis->close();
  }
  // Kept: a second look reads it from the history at once.
  QWidget* again = window.openAnalysis(0);
  // There is no wait here: a bar that is already hidden shows that the stored analysis was used
  // and no new one started.
  EXPECT_TRUE(again->findChild<QProgressBar*>("analysisProgress")->isHidden());
  EXPECT_GE(rows(*again, "analysisTable"), 20);
}

// A game is chosen in the list as a player chooses it, by Enter or a
// double-click; its analysis is kept, so the program's --history-csv then
// gives its points lost.
TEST(StatisticsWindow, AGameChosenByKeyOrMouseIsAnalysedForTheCsv) {
  ScratchFolder folder;
  keep(folder, playedGames(2));
  history::AdvisorAnalyst analyst({4, 2, 1});
  StatisticsWindow window(folder.path().string(), someAdvisorMeans(), analyst);
  window.reload();
  window.show();
  auto* games = window.findChild<QTableWidget*>("gamesTable");
  // The list is itself a page of the tab widget, and it has to be the current one to take the
  // focus and the mouse.
  window.findChild<QTabWidget*>()->setCurrentWidget(games);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // A closed analysis can still be a child of the window, so the search passes over hidden ones
  // and returns the one just opened.
  const auto analysisShown = [&window]() -> QWidget* {
    for (auto* analysis : window.findChildren<QWidget*>("analysis")) {
      if (analysis->isVisible()) return analysis;
    }
    return nullptr;
  };
  // An analysis is waited for and closed before the next choice, so the next search cannot find
  // the old one. An ASSERT in here leaves only the lambda.
  const auto analyse = [&](const std::function<void()>& choose) {
    choose();
    QWidget* analysis = analysisShown();
    ASSERT_NE(analysis, nullptr) << "no analysis opened";
    const auto* progress = analysis->findChild<QProgressBar*>("analysisProgress");
    ASSERT_TRUE(QTest::qWaitFor([progress] { return progress->isHidden(); }, 50000)) << "the analysis never ended";
    analysis->close();
    QApplication::processEvents();
  };
  {
    SCOPED_TRACE("Enter on the latest game");
    analyse([games] {
      games->setFocus();
      // The key acts on the current cell, so the latest game in row 0 is made current before Enter
      // is sent.
      games->setCurrentCell(0, 0);
      QTest::keyClick(games, Qt::Key_Return);
    });
  }
  {
    SCOPED_TRACE("a double-click on the earlier game");
    analyse([games] {
      // visualItemRect gives a place in the viewport's coordinates, and the viewport is the widget
      // that receives the mouse in a table, so the clicks are sent there.
      const QPoint where = games->visualItemRect(games->item(1, 1)).center();
      QTest::mouseClick(games->viewport(), Qt::LeftButton, {}, where);
      QTest::mouseDClick(games->viewport(), Qt::LeftButton, {}, where);
    });
  }
  EXPECT_NE(cell(window, "gamesTable", 0, 2), "not analysed");
  EXPECT_NE(cell(window, "gamesTable", 1, 2), "not analysed");

  // The program runs as a process of its own and shares only the folder with this test. Any points
  // lost it prints must therefore have been written to the history.
  QProcess program;
  program.start(QStringLiteral(ZD_RUNTIME_DIR "/zorvane-dice"),
                {"--home", QString::fromStdString(folder.path().string()), "--history-csv"});
  ASSERT_TRUE(program.waitForFinished(20000));
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  const QStringList lines = QString::fromUtf8(program.readAllStandardOutput()).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 4) << "a header, two games and the end of the last line";
  for (int game : {1, 2}) {
    SCOPED_TRACE("game " + std::to_string(game));
    bool isNumber = false;
    // The points lost are the last field of a line. An empty field does not convert to a number,
    // so a game without a stored analysis fails here.
    lines[game].section(',', -1).toDouble(&isNumber);
    EXPECT_TRUE(isNumber) << lines[game].toStdString();
  }
}

// Closing the analysis while it is worked out stops it: nothing is kept.
TEST(StatisticsWindow, AnAnalysisClosedOnItsWayIsNotKept) {
  ScratchFolder folder;
  keep(folder, playedGames(1));
  history::AdvisorAnalyst analyst({64, 1, 1});
  StatisticsWindow window(folder.path().string(), someAdvisorMeans(), analyst);
  window.reload();
  QWidget* analysis = window.openAnalysis(0);
  auto* progress = analysis->findChild<QProgressBar*>("analysisProgress");
  // At least one decision has to be done, so that the deletion below meets an analysis in progress
  // and not one still waiting to start.
  ASSERT_TRUE(QTest::qWaitFor([progress] { return progress->value() >= 1; }, 20000)) << "no decision was done";
  EXPECT_FALSE(progress->isHidden());
  // Deleting the window ends the analysis at a known point, before the history is opened below.
  // The progress pointer is not used after this, as the bar goes with its parent.
  delete analysis;
  history::OpenReport report;
  auto store = history::HistoryDatabase::open(folder.path().string(), history::HistoryDatabase::Access::ReadOnly,
                                              report);
  ASSERT_TRUE(store);
  // The game itself is still in the history; it is only its analysis that has to be absent.
  EXPECT_FALSE(store->analysis(store->finishedGames(false).front().id));
}

// F4 opens the statistics beside the game, which goes on behind them; a
// second F4 reads the history afresh.
TEST(StatisticsWindow, F4OpensItBesideTheGame) {
  ScratchFolder folder;
  keep(folder, playedGames(3));
  GameWindow w;
  StatisticsShortcut statistics(w.form, w.dialogs, folder.path().string());
  w.form.activateWindow();
  // Key shortcuts work in the active window, so the test waits until the system has made the form
  // active before it sends F4.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form));
  QTest::keyClick(&w.form, Qt::Key_F4);
  QWidget* window = statistics.statisticsWindow();
  ASSERT_NE(window, nullptr) << (w.dialogs.shown.empty() ? "" : w.dialogs.shown.back().text);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowType(), Qt::Window);
  // A modal window would block the form, and the roll further down could not be made.
  EXPECT_FALSE(window->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(w.dialogs.shown.empty());
  EXPECT_EQ(rows(*window, "gamesTable"), 3);

  // The game goes on.
  w.form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.form));
  w.roll({1, 2, 3, 4, 5, 6});
  // A turn starts with three rolls, so two left shows that the roll was taken with the statistics
  // open.
  EXPECT_EQ(w.text("rollsleft"), "2");
  EXPECT_TRUE(window->isVisible());

  // Two more games are added while the window is open. The second F4 has to keep the same window
  // and show 3 + 2 = 5 rows.
  keep(folder, playedGames(2));
  QTest::keyClick(&w.form, Qt::Key_F4);
  EXPECT_EQ(statistics.statisticsWindow(), window) << "a second window";
  EXPECT_EQ(rows(*window, "gamesTable"), 5);
}

// An open statistics window that found the history damaged is read afresh
// once the writer has moved the file aside and written the next game, as the
// program wires it.
TEST(StatisticsWindow, AnOpenWindowFollowsTheHistoryMovedAside) {
  ScratchFolder folder;
  {
    // A block of 4096 letters x lacks the header of an SQLite file, so the history exists but
    // cannot be read. The braces close the stream, which puts the bytes on disk before the window
    // opens the file.
    std::ofstream damaged(folder.path() / "history.sqlite", std::ios::binary);
    damaged << std::string(4096, 'x');
  }
  GameWindow w;
  StatisticsShortcut statistics(w.form, w.dialogs, folder.path().string());
  statistics.open();
  QWidget* window = statistics.statisticsWindow();
  ASSERT_NE(window, nullptr);
  const auto* state = window->findChild<QLabel*>("statisticsState");
  EXPECT_NE(state->text().indexOf("cannot be read"), -1) << state->text().toStdString();

  std::vector<std::string> told;
  history::HistoryWriter writer(
      [&folder](history::OpenReport& report) -> std::unique_ptr<history::HistoryStore> {
        return history::HistoryDatabase::open(folder.path().string(), history::HistoryDatabase::Access::ReadWrite,
                                              report);
      },
      [&told](const std::string& message) { told.push_back(message); },
      [&statistics] {
        // The writer works beside the window's thread, and widgets may be touched only from the
        // latter. The queued call leaves the rereading to the event loop of the thread that
        // statistics belongs to.
        QMetaObject::invokeMethod(&statistics, [&statistics] { statistics.historyChanged(); }, Qt::QueuedConnection);
      });
  writer.keep(std::move(playedGames(1).front()));
  // Once the writer is idle it adds no more messages, so told can be read here. The one message
  // expected is about the damaged file.
  writer.waitUntilIdle();
  ASSERT_EQ(told.size(), 1U);
  // The queued call has not run yet at this point; it needs the event loop, which this wait
  // provides. The single row is the game written to the new file.
  EXPECT_TRUE(QTest::qWaitFor([window] { return rows(*window, "gamesTable") == 1; }, 5000)) << "not read afresh";
  EXPECT_FALSE(state->isVisible()) << state->text().toStdString();
}

}  // namespace
}  // namespace zd::test
