/*
 * Opens the statistics window on a key press and keeps it for later ones. The window is created
 * once, then told to reload and brought to the front; a change of the history reloads it only
 * while it is visible.
 */
#include "window/history/StatisticsShortcut.h"

#include <QAction>
#include <QWidget>
#include <algorithm>
#include <thread>

#include "common/PhaseTrace.h"
#include "window/history/HistoryModule.h"

namespace zd {

// One core is left free, within 1 to 8 threads: 4 cores give 3, 16 give 8, and an unknown count of
// 0 gives 1.
StatisticsShortcut::StatisticsShortcut(QWidget& window, ModalBoxes& boxes, std::string folder)
    : boxes_(boxes),
      folder_(std::move(folder)),
      analyst_({64, std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 8), 0x5eed}) {
  shortcut_ = new QAction(&window);
  shortcut_->setShortcut(QKeySequence(Qt::Key_F4));
  shortcut_->setShortcutContext(Qt::WindowShortcut);
  window.addAction(shortcut_);
  connect(shortcut_, &QAction::triggered, this, &StatisticsShortcut::open);
}

// Deleted in the body, before the members go, because the window refers to analyst_.
StatisticsShortcut::~StatisticsShortcut() { delete statistics_; }

void StatisticsShortcut::open() {
  if (!statistics_) {
    std::string failure;
    statistics_ = createStatistics(folder_, analyst_, failure);
    if (!statistics_) {
      boxes_.ShowMessage("The statistics cannot be shown: " + failure + ".", "", BoxIcon::Exclamation);
      return;
    }
    // A window beside the game: closing it leaves the game running.
    statistics_->setAttribute(Qt::WA_QuitOnClose, false);
  }
  // Called by name, since only QWidget is known here.
  QMetaObject::invokeMethod(statistics_, "reload");
  statistics_->show();
  statistics_->raise();
  statistics_->activateWindow();
  tracePhase("statistics shown");
}

void StatisticsShortcut::historyChanged() {
  if (statistics_ && statistics_->isVisible()) QMetaObject::invokeMethod(statistics_, "reload");
}

}  // namespace zd
