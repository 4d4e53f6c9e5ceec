#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/GameConstants.h"

namespace zd::advisor {

// Banked rolls the upper section's programme tells apart; more count as
// this many.
inline constexpr int kUpperBankedRolls = 22;
// Turns the upper section may pass, up to this many: in the whole game a
// turn whose dice serve no upper category goes to a lower one.
inline constexpr int kUpperPasses = 8;
// A pass spends this many of the rolls left, as a lower category's turn
// mostly does.
inline constexpr int kPassRolls = 2;

// The chance of the bonus (in units of 1/65535) and the expected points (in
// units of 1/128) by (open upper categories as 6 bits, upper sum 0..84,
// turns it may pass 0..kUpperPasses, banked rolls 0..kUpperBankedRolls), as
// the upper section played on its own and exactly gives them.
struct UpperOutlook {
  std::uint16_t chance;
  std::uint16_t points;
};
using UpperOutlooks = std::vector<UpperOutlook>;
inline constexpr double kUpperPointsUnit = 1.0 / 128;
inline constexpr std::size_t kUpperOutlookCount =
    64 * static_cast<std::size_t>(kBonusThreshold + 1) * (kUpperPasses + 1) * (kUpperBankedRolls + 1);

// Solves the upper section as a game of its own: the six upper categories
// and turns to pass, with banked rolls, the bonus and the all-same awards,
// played for the most points (a roll left at the end worth one). Every
// state is searched once, each turn with every bank at once; the states
// with the same number of open categories are shared among `threads`.
UpperOutlooks solveUpperSection(unsigned threads);

// The chance from the table; at 84 or more the bonus is won, with no upper
// category open and less it is lost.
double bonusChanceIn(std::span<const UpperOutlook> outlooks, unsigned upperOpen, int upperSum, int passes,
                     int banked);
// The points from the table: the upper categories', the bonus while it is
// open, the all-same awards and the rolls left at the end.
double upperPointsIn(std::span<const UpperOutlook> outlooks, unsigned upperOpen, int upperSum, int passes,
                     int banked);

// The table the build solved.
std::span<const UpperOutlook> builtInUpperOutlooks();

}  // namespace zd::advisor
