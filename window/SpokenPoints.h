#pragma once

#include <QString>

#include "game/CategoryId.h"

namespace zd {

// Points as a screen reader says them: "1 point", "18 points".
QString spokenPoints(const QString& figure);

// A booked category's points from the figure its points label shows: Yatzy's
// label shows only what the dice add to its base, as its message does, and
// 0 for a zero.
QString spokenBookedPoints(CategoryId category, const QString& shown);

}  // namespace zd
