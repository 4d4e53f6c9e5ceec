#pragma once

#include <QWidget>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "history/GameAnalysis.h"

class QLabel;
class QProgressBar;
class QTableWidget;

namespace zd {

// The analysis of one finished game, decision by decision: the dice, what
// was held or booked, what the advisor would have done and the points lost
// with their error, the three costliest decisions marked. A game not yet
// analysed is analysed on a thread of its own, with a progress bar, and the
// result kept in the history; closing the window stops it.
class AnalysisWindow final : public QWidget {
  Q_OBJECT

 public:
  AnalysisWindow(std::string folder, std::int64_t game, history::GameAnalyst& analyst, QWidget* parent = nullptr);
  ~AnalysisWindow() override;

 signals:
  // The analysis was worked out and kept in the history.
  void analysed();

 private:
  void start();
  void progress(int done, int total);
  void finish(std::optional<history::GameAnalysis> analysis, const std::string& failure);
  void showAnalysis(const history::GameAnalysis& analysis);

  std::string folder_;
  std::int64_t id_;
  history::GameAnalyst& analyst_;
  std::optional<history::GameRecord> game_;
  QLabel* summary_;
  QProgressBar* progress_;
  QTableWidget* table_;
  std::atomic<bool> closing_{false};
  std::thread worker_;
};

}  // namespace zd
