#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "history/HistoryStore.h"

namespace zd {

// The history module's entry point: the store of a player's folder, opened
// for writing or only for reading; nothing when it cannot be used, with
// `report` saying why either way. The caller owns the store.
using OpenHistoryFunction = history::HistoryStore* (*)(const char* folder, bool readOnly,
                                                       history::OpenReport* report);
inline constexpr const char* kOpenHistorySymbol = "zdOpenHistory";
inline constexpr const char* kHistoryModuleFile = "zorvane-dice-history.so";

enum class HistoryAccess { ReadWrite, ReadOnly };

// Loads the module beside the program file (once; it stays loaded) and opens
// the store through it. Safe on any thread.
std::unique_ptr<history::HistoryStore> openHistory(const std::string& folder, HistoryAccess access,
                                                   history::OpenReport& report);

// The folder's finished games as CSV on `out`, for --history-csv; the code
// to exit with: 0, or 1 when the history cannot be read (told on `errors`).
// A folder without a history has no games.
int printHistoryCsv(const std::string& folder, std::ostream& out, std::ostream& errors);

}  // namespace zd
