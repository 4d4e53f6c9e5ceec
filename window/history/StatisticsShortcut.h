#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <string>

#include "common/ModalBoxes.h"
#include "history/AdvisorAnalyst.h"

class QAction;
class QWidget;

namespace zd {

// F4 (a shortcut of the game's window, in no menu): the statistics window,
// a window of its own beside the game. It is made through the history module
// at the first F4, so that the game never loads the chart library before, and
// read afresh at every later one.
class StatisticsShortcut final : public QObject {
  Q_OBJECT

 public:
  // A module that cannot be loaded is told in a box.
  StatisticsShortcut(QWidget& window, ModalBoxes& boxes, std::string folder);
  ~StatisticsShortcut() override;

  // Shows the statistics, read afresh, in front.
  void open();
  // The history's file changed (new games, or a damaged one moved aside):
  // an open statistics window is read afresh where it is.
  void historyChanged();

  QAction* shortcut() const { return shortcut_; }
  // Nothing before the first open.
  QWidget* statisticsWindow() const { return statistics_; }

 private:
  ModalBoxes& boxes_;
  std::string folder_;
  // A game's analysis shares out its decisions among the cores but one.
  history::AdvisorAnalyst analyst_;
  QAction* shortcut_;
  QPointer<QWidget> statistics_;
};

}  // namespace zd
