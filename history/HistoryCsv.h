#pragma once

#include <ostream>
#include <vector>

#include "history/GameRecord.h"

namespace zd::history {

// The finished games as CSV (RFC 4180: CRLF line ends, a header row), one row
// a game: when it ended in local time (ISO 8601), the scoreboard's lines, the
// points of each category in board order and the points lost once analysed.
void writeCsv(std::ostream& out, const std::vector<GameRecord>& games);

}  // namespace zd::history
