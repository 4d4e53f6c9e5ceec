/*
 * Reaches the history store and the statistics window through a library loaded at run time.
 * Callers get ordinary functions; behind them resolve() looks up an entry point by its symbol, and
 * a failed load comes back as text or in the report. The CSV export uses the same way in, with the
 * store opened for reading.
 */
#include "window/history/HistoryModule.h"

#include <QCoreApplication>
#include <QLibrary>

#include <filesystem>

#include "advisor/ValueTable.h"
#include "common/PhaseTrace.h"
#include "history/HistoryCsv.h"

namespace zd {
namespace {

// The module stays loaded for the life of the process once anything of it is used.
template <typename Function>
Function resolve(const char* symbol, std::string& failure) {
  // Made at the first call for a function type. Resolving a symbol loads the library if need be,
  // and destroying a QLibrary does not unload it.
  static QLibrary library(QCoreApplication::applicationDirPath() + u'/' + QLatin1String(kHistoryModuleFile));
  const auto function = reinterpret_cast<Function>(library.resolve(symbol));
  if (function == nullptr) {
    failure = "the program's history module could not be loaded (" + library.errorString().toStdString() + ")";
  } else {
    tracePhase("history module loaded");
  }
  return function;
}

}  // namespace

std::array<double, kCategoryCount> advisorCategoryMeans() {
  std::array<double, kCategoryCount> means{};
  const advisor::ValueTable& table = advisor::builtInValueTable();
  for (std::size_t c = 0; c < means.size(); ++c) means[c] = table.categoryMeans[c];
  return means;
}

std::unique_ptr<history::HistoryStore> openHistory(const std::string& folder, HistoryAccess access,
                                                   history::OpenReport& report) {
  std::string failure;
  const auto open = resolve<OpenHistoryFunction>(kOpenHistorySymbol, failure);
  if (open == nullptr) {
    // The module had no chance to fill the report, so path, status and reason are set here.
    report = history::OpenReport{};
    report.path = (std::filesystem::path(folder) / history::kHistoryFileName).string();
    report.status = history::OpenReport::Status::Unusable;
    report.reason = failure;
    return nullptr;
  }
  // The entry point hands over a bare pointer; from here the unique_ptr owns it.
  return std::unique_ptr<history::HistoryStore>(open(folder.c_str(), access == HistoryAccess::ReadOnly, &report));
}

QWidget* createStatistics(const std::string& folder, history::GameAnalyst& analyst, std::string& failure) {
  const auto create = resolve<CreateStatisticsFunction>(kCreateStatisticsSymbol, failure);
  if (create == nullptr) return nullptr;
  // Static, so the address given to the module stays valid after this call.
  static const std::array<double, kCategoryCount> means = advisorCategoryMeans();
  return create(folder.c_str(), &means, &analyst);
}

int printHistoryCsv(const std::string& folder, std::ostream& out, std::ostream& errors) {
  history::OpenReport report;
  const std::unique_ptr<history::HistoryStore> store = openHistory(folder, HistoryAccess::ReadOnly, report);
  // An absent history is no error: an empty list of games is written and the code is 0.
  if (!store && report.status != history::OpenReport::Status::Absent) {
    errors << "zorvane-dice: the history " << report.path << " cannot be read: " << report.reason << '\n';
    return 1;
  }
  history::writeCsv(out, store ? store->finishedGames(true) : std::vector<history::GameRecord>{});
  // Buffered output may fail only when flushed, for instance on a full disk, so the stream is
  // tested afterwards.
  out.flush();
  if (!out) {
    errors << "zorvane-dice: the games could not be written to standard output\n";
    return 1;
  }
  return 0;
}

}  // namespace zd
