#pragma once

#include "game/FaceCounts.h"

namespace zd::rules {

// One rule per category: points for the six faces, 0 when they do not fit.
// Every rule looks at all six dice; holding plays no part in scoring.

int ones(const FaceCounts& c);
int twos(const FaceCounts& c);
int threes(const FaceCounts& c);
int fours(const FaceCounts& c);
int fives(const FaceCounts& c);
int sixes(const FaceCounts& c);
int chance(const FaceCounts& c);

int onePair(const FaceCounts& c);
int twoPairs(const FaceCounts& c);
int threePairs(const FaceCounts& c);
int threeOfAKind(const FaceCounts& c);
int fourOfAKind(const FaceCounts& c);
int fiveOfAKind(const FaceCounts& c);

int smallStraight(const FaceCounts& c);
int largeStraight(const FaceCounts& c);
int fullStraight(const FaceCounts& c);

int hut(const FaceCounts& c);
int house(const FaceCounts& c);
int tower(const FaceCounts& c);
int yatzy(const FaceCounts& c);  // 100 + the sum of the dice

}  // namespace zd::rules
