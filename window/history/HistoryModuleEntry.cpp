// The history module: the SQLite store and the statistics window with its
// plots behind C entry points, so that the program maps the database and the
// chart libraries only once a game is kept or the history is asked for.
#include <QtGlobal>

#include "history/HistoryDatabase.h"
#include "window/history/HistoryModule.h"
#include "window/history/StatisticsWindow.h"

extern "C" Q_DECL_EXPORT zd::history::HistoryStore* zdOpenHistory(const char* folder, bool readOnly,
                                                                  zd::history::OpenReport* report) {
  using zd::history::HistoryDatabase;
  return HistoryDatabase::open(folder, readOnly ? HistoryDatabase::Access::ReadOnly : HistoryDatabase::Access::ReadWrite,
                               *report)
      .release();
}

extern "C" Q_DECL_EXPORT QWidget* zdCreateStatistics(const char* folder,
                                                     const std::array<double, zd::kCategoryCount>* advisorMeans,
                                                     zd::history::GameAnalyst* analyst) {
  return new zd::StatisticsWindow(folder, *advisorMeans, *analyst);
}

// The types must match what the program resolves.
static_assert(std::is_same_v<decltype(&zdOpenHistory), zd::OpenHistoryFunction>);
static_assert(std::is_same_v<decltype(&zdCreateStatistics), zd::CreateStatisticsFunction>);
