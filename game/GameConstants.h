#pragma once

#include <string_view>

namespace zd {

// The fixed numbers of a game.
inline constexpr int kBonusThreshold = 84;  // upper sum that earns the bonus
inline constexpr int kUpperBonus = 100;     // added once per game
inline constexpr int kAllSameAward = 5;     // after each roll that leaves six equal faces
inline constexpr int kYatzyBase = 100;      // Yatzy scores this plus the dice
inline constexpr int kRollsPerTurn = 3;

// The fixed texts the game shows. Category texts live in the category table.
namespace text {
inline constexpr std::string_view kRollTheDice = "Roll the dices!";
inline constexpr std::string_view kBonusAwarded = "Bonus! +100 p";
inline constexpr std::string_view kNoBonus = "No bonus";
inline constexpr std::string_view kNoMoreRolls = "No more rolls";
inline constexpr std::string_view kAllSame = "ALL SAME! +5 p";
inline constexpr std::string_view kSubtotalTooltip =
    "Points needed of ones, twos, threes, fours, fives and sixes to get Bonus (+100 p)";
inline constexpr std::string_view kWarningTitle = "Warning";
inline constexpr std::string_view kZeroPointsQuestion = "No points. Are you sure?";
inline constexpr std::string_view kNewGameQuestion = "Start new game. Are you sure?";
inline constexpr std::string_view kScoreboardTitle = "Scoreboard";
}  // namespace text

}  // namespace zd
