#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "advisor/SelfPlay.h"
#include "advisor/ValueModel.h"

namespace zd::advisor {

// Scorecards of `open` (2..20) open categories, both sections open, drawn
// evenly from every such set of that size, with upper sums as bookings of
// mostly three to five dice make them: the scorecards the play seldom meets
// but still values its bookings by.
std::vector<TurnStart> drawnTurnStarts(int open, int count, std::uint64_t seed);

// The weights of the layer for `open` open categories: least squares over
// the turn starts, every bank weighted by `banks`, of the turn search's own
// value of the turn under `model`, whose layers below are fitted. The same
// result on any number of threads.
ValueTable::Layer fitLayer(const ValueModel& model, std::span<const TurnStart> starts,
                           const SelfPlayStats::BankCounts& banks, unsigned threads);

}  // namespace zd::advisor
