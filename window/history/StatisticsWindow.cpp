/*
 * Draws the finished games of a player's folder as a summary, four plots with tables, and a list
 * of games. reload() reads the games from the history and passes one list through the fill
 * methods, which clear their old figures or overwrite them, so a reload may follow another at
 * will. Choosing a row in the list opens an analysis window, and its signal that a new analysis
 * was kept leads back to reload(). The helpers at the top build the tabs and find a tab's chart
 * and table again.
 */
#include "window/history/StatisticsWindow.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include "game/Categories.h"
#include "history/HistoryDatabase.h"
#include "history/Statistics.h"
#include "window/history/AnalysisWindow.h"

namespace zd {
namespace {

using history::GameRecord;

// The column header "Mean of 10" in the constructor spells this number out, so the two must change
// together.
constexpr std::size_t kMovingMeanGames = 10;
constexpr int kHistogramWidth = 50;

QString number(double value, int decimals = 1) { return QString::number(value, 'f', decimals); }
// Takes a share of one: 0.345 becomes "34.5 %".
QString percent(double share) { return QString::number(100 * share, 'f', 1) + " %"; }

QTableWidget* table(const QString& name, const QStringList& headers) {
  auto* t = new QTableWidget(0, static_cast<int>(headers.size()));
  t->setObjectName(name);
  t->setHorizontalHeaderLabels(headers);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->verticalHeader()->setVisible(false);
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  return t;
}

void setRow(QTableWidget* t, int row, const QStringList& cells) {
  // The table grows here but does not shrink, so a caller whose number of rows can fall must empty
  // it first. Setting an item hands it to the table, which deletes the one it replaces.
  if (t->rowCount() <= row) t->setRowCount(row + 1);
  for (int column = 0; column < cells.size(); ++column) {
    auto* item = new QTableWidgetItem(cells[column]);
    // The first column is left as a label; the figures after it line up on the right.
    if (column > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setItem(row, column, item);
  }
}

// A tab of a plot with its table beside it; the chart and the table are
// found by the tab's name with "Chart" and "Table" added.
QWidget* plotTab(const QString& name, const QStringList& headers) {
  auto* tab = new QWidget;
  tab->setObjectName(name);
  auto* layout = new QHBoxLayout(tab);
  auto* view = new QChartView(new QChart);
  view->setObjectName(name + "Chart");
  view->setRenderHint(QPainter::Antialiasing);
  view->chart()->legend()->setAlignment(Qt::AlignBottom);
  // The stretch factors share the width three to one between plot and table.
  layout->addWidget(view, 3);
  layout->addWidget(table(name + "Table", headers), 1);
  return tab;
}

// A table beside a plot is as wide as its columns, so no figure is cut.
void fitWidth(QTableWidget* t) {
  t->resizeColumnsToContents();
  // Room for the vertical scroll bar is counted even while it is hidden, so its appearance does
  // not cover the last column.
  t->setMinimumWidth(t->horizontalHeader()->length() + t->verticalScrollBar()->sizeHint().width() +
                     2 * t->frameWidth());
}

// Finding by type works because plotTab() puts a single chart view and a single table in a tab; a
// second one would make these two lookups ambiguous.
QChart* chartOf(QWidget* tab) { return tab->findChild<QChartView*>()->chart(); }
QTableWidget* tableOf(QWidget* tab) { return tab->findChild<QTableWidget*>(); }

// Empties a plot's chart and table for new figures; the chart comes back.
QChart* restartPlot(QWidget* tab, const QString& title) {
  QChart* chart = chartOf(tab);
  // Removing the series deletes them. An axis, however, comes back to the caller when removed and
  // has to be deleted by hand, or each reload would leave the old ones behind.
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
  chart->setTitle(title);
  tableOf(tab)->setRowCount(0);
  return chart;
}

QValueAxis* valueAxis(const QString& title, double low, double high) {
  auto* axis = new QValueAxis;
  axis->setTitleText(title);
  axis->setRange(low, high);
  // Widens the range to round numbers, so the ends of the axis may lie beyond low and high.
  axis->applyNiceNumbers();
  return axis;
}

// The axis of game numbers: whole games only, at most about ten ticks, so no
// label repeats a rounded fraction.
QValueAxis* gameAxis(std::size_t games) {
  constexpr int kMostTicks = 10;
  // At least 2, so that a single game still gives an axis of some length.
  const int last = std::max(2, static_cast<int>(games));
  int step = 1;
  // Tries the steps 1, 2, 5, 10, 20, 50 and so on until fewer than ten fit. For 95 games, 94 / 5 =
  // 18 is still too many and 94 / 10 = 9 will do, so the step is 10; for 30 games, 29 / 5 = 5
  // gives a step of 5.
  for (int scale = 1; (last - 1) / step >= kMostTicks; scale *= 10) {
    for (int factor : {1, 2, 5}) {
      step = factor * scale;
      if ((last - 1) / step < kMostTicks) break;
    }
  }
  auto* axis = new QValueAxis;
  axis->setTitleText(QStringLiteral("Game"));
  axis->setRange(1, last);
  axis->setTickType(QValueAxis::TicksDynamic);
  // Ticks are counted from 0 although the axis starts at 1, so they fall on 10, 20, 30 rather than
  // on 11, 21, 31.
  axis->setTickAnchor(0);
  axis->setTickInterval(step);
  axis->setLabelFormat(QStringLiteral("%d"));
  return axis;
}

void attach(QChart* chart, QAbstractSeries* series, QAbstractAxis* x, QAbstractAxis* y) {
  // A series must be in the chart before an axis can be attached to it. The axes are added only if
  // they are not there yet, which lets two series share one pair, as the total and its moving mean
  // do.
  chart->addSeries(series);
  if (!chart->axes(Qt::Horizontal).contains(x)) chart->addAxis(x, Qt::AlignBottom);
  if (!chart->axes(Qt::Vertical).contains(y)) chart->addAxis(y, Qt::AlignLeft);
  series->attachAxis(x);
  series->attachAxis(y);
}

QString endedText(std::int64_t seconds) {
  return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

}  // namespace

// Builds the tabs with empty tables and charts; no history is read until reload() is called.
StatisticsWindow::StatisticsWindow(std::string folder, const std::array<double, kCategoryCount>& advisorMeans,
                                   history::GameAnalyst& analyst, QWidget* parent)
    : QWidget(parent, Qt::Window), folder_(std::move(folder)), advisorMeans_(advisorMeans), analyst_(analyst) {
  setObjectName(QStringLiteral("statistics"));
  setWindowTitle(QStringLiteral("Statistics"));
  auto* layout = new QVBoxLayout(this);
  state_ = new QLabel;
  state_->setObjectName(QStringLiteral("statisticsState"));
  state_->setWordWrap(true);
  layout->addWidget(state_);
  tabs_ = new QTabWidget;
  layout->addWidget(tabs_);

  summary_ = table(QStringLiteral("summaryTable"), {"", "All games", "Last 100", "Last 10"});
  tabs_->addTab(summary_, QStringLiteral("Summary"));
  totals_ = plotTab(QStringLiteral("totals"), {"Game", "Total", "Mean of 10"});
  tabs_->addTab(totals_, QStringLiteral("Totals"));
  histogram_ = plotTab(QStringLiteral("histogram"), {"Totals", "Games"});
  tabs_->addTab(histogram_, QStringLiteral("Histogram"));
  categories_ = plotTab(QStringLiteral("categories"), {"Category", "Yours", "Advisor's"});
  tabs_->addTab(categories_, QStringLiteral("Categories"));
  pointsLost_ = plotTab(QStringLiteral("pointsLost"), {"Game", "Points lost"});
  tabs_->addTab(pointsLost_, QStringLiteral("Points lost"));
  games_ = table(QStringLiteral("gamesTable"), {"Ended", "Total", "Points lost"});
  games_->setSelectionBehavior(QAbstractItemView::SelectRows);
  games_->setToolTip(QStringLiteral("Choose a game (double-click or Enter) for its analysis by the advisor"));
  connect(games_, &QTableWidget::cellActivated, this, [this](int row, int) { openAnalysis(row); });
  tabs_->addTab(games_, QStringLiteral("Games"));
  resize(900, 560);
}

void StatisticsWindow::reload() {
  history::OpenReport report;
  // The store is opened for this one reading and closed on return, so the window holds no file
  // open in between.
  const auto store = history::HistoryDatabase::open(folder_, history::HistoryDatabase::Access::ReadOnly, report);
  std::vector<GameRecord> games;
  if (store) {
    games = store->finishedGames(true);
  }
  // Runs even without a store, which clears old figures. It also sets the state label, so the
  // error text below has to come after it. An absent history keeps the message that no game has
  // been finished.
  showGames(games);
  if (!store && report.status != history::OpenReport::Status::Absent) {
    state_->setText(QStringLiteral("The history %1 cannot be read: %2.")
                        .arg(QString::fromStdString(report.path), QString::fromStdString(report.reason)));
    state_->setVisible(true);
  }
}

void StatisticsWindow::showGames(const std::vector<GameRecord>& games) {
  state_->setText(games.empty() ? QStringLiteral("No game has been finished yet.") : QString());
  state_->setVisible(games.empty());
  fillSummary(games);
  fillTotals(games);
  fillHistogram(games);
  fillCategories(games);
  fillPointsLost(games);
  fillGames(games);
  // Comes after the filling, because the width is taken from the cells' contents.
  for (QWidget* tab : {totals_, histogram_, categories_, pointsLost_}) fitWidth(tableOf(tab));
}

void StatisticsWindow::fillSummary(const std::vector<GameRecord>& games) {
  // The order matches the table's column headers; passing the number of games itself as the limit
  // takes them all in.
  const history::Summary runs[] = {history::summarize(games, games.size()), history::summarize(games, 100),
                                   history::summarize(games, 10)};
  const auto row = [&](int r, const QString& label, auto value) {
    QStringList cells{label};
    // A run without games shows a dash, and the value function is not called for it.
    for (const history::Summary& s : runs) cells << (s.games == 0 ? QStringLiteral("–") : value(s));
    setRow(summary_, r, cells);
  };
  row(0, "Games played", [](const history::Summary& s) { return QString::number(s.games); });
  row(1, "Mean", [](const history::Summary& s) { return number(s.mean); });
  row(2, "Median", [](const history::Summary& s) { return number(s.median); });
  row(3, "Best", [](const history::Summary& s) { return QString::number(s.best); });
  row(4, "Worst", [](const history::Summary& s) { return QString::number(s.worst); });
  row(5, "Bonus rate", [](const history::Summary& s) { return percent(s.bonusRate); });
  row(6, "Yatzy rate", [](const history::Summary& s) { return percent(s.yatzyRate); });
  row(7, "Mean rolls saved", [](const history::Summary& s) { return number(s.meanRollsSaved); });
  row(8, "Mean points lost", [](const history::Summary& s) {
    // The mean is missing when the summary has no points lost to give, which is told apart from a
    // mean of 0.
    return s.meanPointsLost ? number(*s.meanPointsLost) : QStringLiteral("not analysed");
  });
}

void StatisticsWindow::fillTotals(const std::vector<GameRecord>& games) {
  QChart* chart = restartPlot(totals_, QStringLiteral("Total of every game"));
  QTableWidget* t = tableOf(totals_);
  // Returns only after restartPlot(), so an empty list leaves an empty plot and not the former
  // one.
  if (games.empty()) return;
  auto* totals = new QLineSeries;
  totals->setName(QStringLiteral("Total"));
  auto* mean = new QLineSeries;
  mean->setName(QStringLiteral("Moving mean of %1").arg(kMovingMeanGames));
  const std::vector<double> means = history::movingMean(games, kMovingMeanGames);
  // Starts from a real total and not from 0, so the axis spans the totals reached and their
  // differences stay visible.
  int low = games.front().figures.total, high = low;
  for (std::size_t g = 0; g < games.size(); ++g) {
    const int total = games[g].figures.total;
    low = std::min(low, total);
    high = std::max(high, total);
    // Games are numbered from 1 on the axis and in the table, while the list and the table's rows
    // count from 0.
    totals->append(static_cast<double>(g + 1), total);
    mean->append(static_cast<double>(g + 1), means[g]);
    setRow(t, static_cast<int>(g), {QString::number(g + 1), QString::number(total), number(means[g])});
  }
  QValueAxis* x = gameAxis(games.size());
  QValueAxis* y = valueAxis(QStringLiteral("Points"), low, high);
  attach(chart, totals, x, y);
  attach(chart, mean, x, y);
}

void StatisticsWindow::fillHistogram(const std::vector<GameRecord>& games) {
  QChart* chart = restartPlot(histogram_, QStringLiteral("Totals in steps of %1 points").arg(kHistogramWidth));
  QTableWidget* t = tableOf(histogram_);
  const std::vector<history::HistogramBin> bins = history::histogram(games, kHistogramWidth);
  if (bins.empty()) return;
  auto* set = new QBarSet(QStringLiteral("Games"));
  QStringList labels;
  int most = 0;
  for (std::size_t b = 0; b < bins.size(); ++b) {
    // Both ends are included: a bin from 200 with a width of 50 is labelled 200–249, and the next
    // one starts at 250.
    const QString label = QStringLiteral("%1–%2").arg(bins[b].from).arg(bins[b].from + kHistogramWidth - 1);
    labels << label;
    *set << bins[b].count;
    most = std::max(most, bins[b].count);
    setRow(t, static_cast<int>(b), {label, QString::number(bins[b].count)});
  }
  auto* series = new QBarSeries;
  series->append(set);
  series->setBarWidth(0.95);
  auto* x = new QBarCategoryAxis;
  x->append(labels);
  x->setTitleText(QStringLiteral("Total"));
  // Bars are compared by height, so this axis starts at 0, unlike that of the totals.
  QValueAxis* y = valueAxis(QStringLiteral("Games"), 0, most);
  y->setLabelFormat(QStringLiteral("%d"));
  attach(chart, series, x, y);
  // With a single set of bars a legend would only repeat the axis title.
  chart->legend()->setVisible(false);
}

void StatisticsWindow::fillCategories(const std::vector<GameRecord>& games) {
  QChart* chart = restartPlot(categories_, QStringLiteral("Mean points of each category"));
  QTableWidget* t = tableOf(categories_);
  if (games.empty()) return;
  const std::array<double, kCategoryCount> means = history::categoryMeans(games);
  auto* yours = new QBarSet(QStringLiteral("Yours"));
  auto* advisor = new QBarSet(QStringLiteral("The advisor's"));
  QStringList labels;
  double most = 0;
  for (const CategoryInfo& info : allCategories()) {
    // Category numbers start at 1 and the arrays at 0, so category 1 is read from index 0 and
    // written to row 0.
    const auto c = static_cast<std::size_t>(toNumber(info.id) - 1);
    // The ampersand marks a shortcut letter in a button's caption and would show as a plain
    // character in a table cell.
    const QString caption = QString::fromUtf8(info.caption.data(), static_cast<qsizetype>(info.caption.size()))
                                .remove(QLatin1Char('&'));
    // The axis carries numbers to save room; the rows beside it give the names in the same order.
    labels << QString::number(toNumber(info.id));
    *yours << means[c];
    *advisor << advisorMeans_[c];
    // The top covers both sets, so neither the player's bars nor the advisor's are cut off.
    most = std::max({most, means[c], advisorMeans_[c]});
    setRow(t, static_cast<int>(c), {caption, number(means[c]), number(advisorMeans_[c])});
  }
  auto* series = new QBarSeries;
  series->append(yours);
  series->append(advisor);
  auto* x = new QBarCategoryAxis;
  x->append(labels);
  x->setTitleText(QStringLiteral("Category, in board order"));
  attach(chart, series, x, valueAxis(QStringLiteral("Points"), 0, most));
}

void StatisticsWindow::fillPointsLost(const std::vector<GameRecord>& games) {
  QChart* chart = restartPlot(pointsLost_, QStringLiteral("Points lost in each analysed game"));
  QTableWidget* t = tableOf(pointsLost_);
  auto* lost = new QLineSeries;
  lost->setName(QStringLiteral("Points lost"));
  // Starts at 1, so the axis keeps some height when no game lost a point.
  double most = 1;
  int row = 0;
  for (std::size_t g = 0; g < games.size(); ++g) {
    // Games not analysed are left out, but the others keep their numbers: if only games 2 and 5
    // are analysed, they fill rows 0 and 1 and are drawn at 2 and 5.
    if (!games[g].pointsLost) continue;
    lost->append(static_cast<double>(g + 1), *games[g].pointsLost);
    most = std::max(most, *games[g].pointsLost);
    setRow(t, row++, {QString::number(g + 1), number(*games[g].pointsLost)});
  }
  if (row == 0) {
    // The series was not added to a chart, so nothing else would delete it.
    delete lost;
    return;
  }
  // The axis covers the whole list and not just the analysed games, so a game stands at the same
  // number as in the plot of totals.
  QValueAxis* x = gameAxis(games.size());
  attach(chart, lost, x, valueAxis(QStringLiteral("Points"), 0, most));
}

void StatisticsWindow::fillGames(const std::vector<GameRecord>& games) {
  games_->setRowCount(0);
  // The latest first.
  int row = 0;
  for (auto game = games.rbegin(); game != games.rend(); ++game) {
    setRow(games_, row,
           {endedText(game->ended), QString::number(game->figures.total),
            game->pointsLost ? number(*game->pointsLost) : QStringLiteral("not analysed")});
    // The game's id travels with the first cell, where openAnalysis() reads it, so a row needs no
    // reckoning back to the reversed list. The row moves on only here, after both uses.
    games_->item(row++, 0)->setData(Qt::UserRole, QVariant::fromValue<qint64>(game->id));
  }
}

QWidget* StatisticsWindow::openAnalysis(int row) {
  const QTableWidgetItem* item = games_->item(row, 0);
  // A row without a first cell opens nothing.
  if (item == nullptr) return nullptr;
  // As a child it is destroyed with this window at the latest, though it stands as a window of its
  // own.
  auto* analysis = new AnalysisWindow(folder_, item->data(Qt::UserRole).value<qint64>(), analyst_, this);
  // Closing deletes the window, and its destructor is what stops a running analysis.
  analysis->setAttribute(Qt::WA_DeleteOnClose);
  // A newly kept analysis changes the points lost in the summary, the plot and the list, so the
  // history is read again.
  connect(analysis, &AnalysisWindow::analysed, this, &StatisticsWindow::reload);
  analysis->show();
  analysis->raise();
  return analysis;
}

}  // namespace zd
