#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/CategoryId.h"
#include "history/GameRecord.h"
#include "sim/Strategy.h"

namespace zd::history {

// What was done, or could have been done, after a roll: hold these dice and
// roll again, or book a category.
using Choice = sim::Move;

// The choice in words on these faces: "Hold 4, 4, 4 and roll", "Roll all
// dice", "Book House: 21 p".
std::string describe(const Choice& choice, const Faces& faces);

// One decision of a recorded game against the advisor's.
struct DecisionAnalysis {
  std::size_t event = 0;  // the decision's index in the game's events
  Choice chosen;
  Choice best;
  // The final total expected after the advisor's choice less that after the
  // one made, each played out by the advisor from then on; 0 when the two
  // are the same, with no play-out. `error` is the standard error of `loss`.
  double loss = 0;
  double error = 0;
};

struct GameAnalysis {
  std::vector<DecisionAnalysis> decisions;  // in the order of the game
  double pointsLost = 0;
  double error = 0;  // of pointsLost

  // The decisions that lost most, the costliest first; at most `count`, none that lost nothing.
  std::vector<std::size_t> costliest(std::size_t count) const;
};

// Works out a recorded game's analysis. `progress` is told how many decisions
// of how many are done, from any thread; when it answers false the analysis
// stops and gives nothing.
class GameAnalyst {
 public:
  using Progress = std::function<bool(int done, int total)>;
  virtual ~GameAnalyst() = default;
  // Nothing when stopped; throws std::runtime_error for a record that does
  // not replay (a history someone else changed).
  virtual std::optional<GameAnalysis> analyse(const GameRecord& game, const Progress& progress) = 0;
};

}  // namespace zd::history
