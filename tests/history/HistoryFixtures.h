#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "history/GameRecord.h"
#include "history/HistoryDatabase.h"

namespace zd::test {

// Simulated games as the recorder hands them over, from a fixed seed.
std::vector<history::GameRecord> simulatedGames(int count, std::uint64_t seed);

// One value of a query on the file as it lies on disk, through a connection
// of its own; the text of the first column of the first row.
std::string queryFile(const std::string& path, const std::string& sql);

}  // namespace zd::test
