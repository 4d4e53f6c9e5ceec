#include "game/GameState.h"

#include <algorithm>

#include "game/GameConstants.h"

namespace zd {

Faces GameState::faces() const {
  Faces f{};
  for (std::size_t i = 0; i < dice.size(); ++i) f[i] = dice[i].face;
  return f;
}

bool GameState::allHeld() const {
  return std::all_of(dice.begin(), dice.end(), [](const DieSlot& d) { return d.selected; });
}

std::int16_t GameState::UpperSum() const {
  int sum = 0;
  for (int points : scorecard.upperPoints) sum += points;
  return static_cast<std::int16_t>(sum);
}

BoardText GameState::TotalCaption() const {
  if (scorecard.selectedSum > 0) {
    return BoardText("Selected: ", scorecard.selectedSum, " p  Total score: ")
        .then(scorecard.total, " p");
  }
  return TotalScoreCaption();
}

BoardText GameState::TotalScoreCaption() const {
  return BoardText("Total score: ", scorecard.total, " p");
}

BoardText GameState::SubtotalCaption() const {
  return BoardText("Needed for bonus: ", kBonusThreshold - UpperSum(), " p");
}

void GameState::ClearSelection() {
  for (DieSlot& d : dice) d.selected = false;
  scorecard.selectedSum = 0;
}

void GameState::ResetForNewGame() {
  scorecard = Scorecard{};
  ClearSelection();
  rollsLeft = kRollsPerTurn;
  gameRollCount = 0;
  allSameCount = 0;
}

}  // namespace zd
