#include "window/history/HistoryModule.h"

#include <QCoreApplication>
#include <QLibrary>

#include <filesystem>

#include "common/PhaseTrace.h"
#include "history/HistoryCsv.h"

namespace zd {

std::unique_ptr<history::HistoryStore> openHistory(const std::string& folder, HistoryAccess access,
                                                   history::OpenReport& report) {
  static QLibrary library(QCoreApplication::applicationDirPath() + u'/' + QLatin1String(kHistoryModuleFile));
  const auto open = reinterpret_cast<OpenHistoryFunction>(library.resolve(kOpenHistorySymbol));
  if (open == nullptr) {
    report = history::OpenReport{};
    report.path = (std::filesystem::path(folder) / history::kHistoryFileName).string();
    report.status = history::OpenReport::Status::Unusable;
    report.reason = "the program's history module could not be loaded (" + library.errorString().toStdString() + ")";
    return nullptr;
  }
  tracePhase("history module loaded");
  return std::unique_ptr<history::HistoryStore>(open(folder.c_str(), access == HistoryAccess::ReadOnly, &report));
}

int printHistoryCsv(const std::string& folder, std::ostream& out, std::ostream& errors) {
  history::OpenReport report;
  const std::unique_ptr<history::HistoryStore> store = openHistory(folder, HistoryAccess::ReadOnly, report);
  if (!store && report.status != history::OpenReport::Status::Absent) {
    errors << "zorvane-dice: the history " << report.path << " cannot be read: " << report.reason << '\n';
    return 1;
  }
  history::writeCsv(out, store ? store->finishedGames(true) : std::vector<history::GameRecord>{});
  out.flush();
  if (!out) {
    errors << "zorvane-dice: the games could not be written to standard output\n";
    return 1;
  }
  return 0;
}

}  // namespace zd
