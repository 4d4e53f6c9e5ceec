#pragma once

#include "game/BoardView.h"
#include "game/CategoryId.h"
#include "game/GameServices.h"
#include "game/GameState.h"

namespace zd {

struct GameCollaborators {
  BoardView& board;
  DiceRandom& dice;
  GameSettings& settings;
  HighScores& highScores;
  NewGameBackground& background;
  ScoreSound& scoreSound;
};

// Owns the one GameState and carries out the operations of a turn in their
// defined step order. It is the only code that calls BoardView.
class GameController {
 public:
  explicit GameController(GameCollaborators collaborators);

  const GameState& state() const { return state_; }

  // Commands from the window.
  void RollDice();
  void AutoRollTick();
  void ToggleDie(int die);
  void DeselectAll();
  void BookCategory(CategoryId category);
  void ConfirmNewGame();
  void StartNewGame();

 private:
  GameCollaborators c_;
  GameState state_;
};

}  // namespace zd
