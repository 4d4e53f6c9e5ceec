#pragma once

#include <array>
#include <memory>
#include <ostream>
#include <string>

#include "game/CategoryId.h"
#include "history/GameAnalysis.h"
#include "history/HistoryStore.h"

class QWidget;

namespace zd {

// The history module's entry points. The store of a player's folder, opened
// for writing or only for reading; nothing when it cannot be used, with
// `report` saying why either way. The caller owns the store.
using OpenHistoryFunction = history::HistoryStore* (*)(const char* folder, bool readOnly,
                                                       history::OpenReport* report);
inline constexpr const char* kOpenHistorySymbol = "zdOpenHistory";
// The statistics window of a player's folder, not yet shown; the caller owns
// it. Its slot reload() reads the history afresh; `analyst` analyses a game
// chosen in it and must outlive it.
using CreateStatisticsFunction = QWidget* (*)(const char* folder,
                                              const std::array<double, kCategoryCount>* advisorMeans,
                                              history::GameAnalyst* analyst);
inline constexpr const char* kCreateStatisticsSymbol = "zdCreateStatistics";
inline constexpr const char* kHistoryModuleFile = "zorvane-dice-history.so";

enum class HistoryAccess { ReadWrite, ReadOnly };

// Loads the module beside the program file (once; it stays loaded) and opens
// the store through it. Safe on any thread.
std::unique_ptr<history::HistoryStore> openHistory(const std::string& folder, HistoryAccess access,
                                                   history::OpenReport& report);

// What the advisor's own games bring in each category, open from the start,
// as its value table measured them.
std::array<double, kCategoryCount> advisorCategoryMeans();

// The statistics window through the module, on the event thread; nothing
// when the module cannot be loaded, with the reason in `failure`.
QWidget* createStatistics(const std::string& folder, history::GameAnalyst& analyst, std::string& failure);

// The folder's finished games as CSV on `out`, for --history-csv; the code
// to exit with: 0, or 1 when the history cannot be read (told on `errors`).
// A folder without a history has no games.
int printHistoryCsv(const std::string& folder, std::ostream& out, std::ostream& errors);

}  // namespace zd
