#pragma once

#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "game/CategoryId.h"
#include "history/GameAnalysis.h"
#include "history/GameRecord.h"

class QTabWidget;
class QTableWidget;
class QLabel;

namespace zd {

// The player's statistics in a window of its own beside the game, which goes
// on behind it: the figures of all games and of the last 100 and 10, the total
// of every game with its moving mean, a histogram of the totals, each
// category's mean beside the advisor's, the points lost per analysed game and
// the list of finished games. Every plot has its figures as a table beside
// it, for a screen reader and for copying.
class StatisticsWindow final : public QWidget {
  Q_OBJECT

 public:
  // advisorMeans: the points the advisor's own games bring in each category;
  // `analyst` works out the analysis of a game chosen in the list.
  StatisticsWindow(std::string folder, const std::array<double, kCategoryCount>& advisorMeans,
                   history::GameAnalyst& analyst, QWidget* parent = nullptr);

  // Reads the history afresh and redraws everything.
  Q_INVOKABLE void reload();
  // Shows these games instead.
  void showGames(const std::vector<history::GameRecord>& games);
  // The analysis of the game in this row of the list, in a window of its own.
  QWidget* openAnalysis(int row);

 private:
  void fillSummary(const std::vector<history::GameRecord>& games);
  void fillTotals(const std::vector<history::GameRecord>& games);
  void fillHistogram(const std::vector<history::GameRecord>& games);
  void fillCategories(const std::vector<history::GameRecord>& games);
  void fillPointsLost(const std::vector<history::GameRecord>& games);
  void fillGames(const std::vector<history::GameRecord>& games);

  std::string folder_;
  std::array<double, kCategoryCount> advisorMeans_;
  history::GameAnalyst& analyst_;
  QLabel* state_;
  QTabWidget* tabs_;
  QTableWidget* summary_;
  QWidget* totals_;
  QWidget* histogram_;
  QWidget* categories_;
  QWidget* pointsLost_;
  QTableWidget* games_;
};

}  // namespace zd
