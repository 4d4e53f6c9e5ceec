#pragma once

#include "common/ModalBoxes.h"
#include "game/BoardView.h"
#include "game/BookingPreview.h"
#include "game/CategoryId.h"
#include "game/GameRecorder.h"
#include "game/GameServices.h"
#include "game/GameState.h"

namespace zd {

struct GameCollaborators {
  BoardView& board;
  ModalBoxes& boxes;
  DiceRandom& dice;
  GameSettings& settings;
  HighScores& highScores;
  NewGameBackground& background;
  ScoreSound& scoreSound;
};

// Owns the one GameState and carries out the operations of a turn in their
// defined step order. It is the only code that calls BoardView.
//
// Modal boxes run nested event loops in which the automatic-roll timer can
// still fire. A tick that arrives while an operation is running is therefore
// deferred: StopAutoRoll cancels it, and otherwise it runs as soon as the
// outermost operation returns.
class GameController : public BookingPreview {
 public:
  explicit GameController(GameCollaborators collaborators);

  const GameState& state() const { return state_; }
  // Every decision from now on is told to `recorder`, which must outlive the controller.
  void setRecorder(GameRecorder& recorder) { recorder_ = &recorder; }
  int pointsIfBooked(CategoryId category) const override;

  // Commands from the window.
  void RollDice();
  void AutoRollTick();
  void ToggleDie(int die);  // 1..6
  void DeselectAll();
  void BookCategory(CategoryId category);
  void ConfirmNewGame();
  void StartNewGame();

 private:
  template <typename Steps>
  void runOperation(Steps steps);

  // RollDice in its steps.
  void rollDiceSteps(bool automatic);
  void blankRollingDice();
  void openCategoriesAtFirstRoll();
  void showUpperSectionAndBonus();
  void throwDice(bool automatic);
  void countDownRolls();
  void CheckAllSame();
  void UpdateRollButton();
  // Returns true when this call finished the game (and started the next one).
  bool EndTurn();
  void ConfirmZeroPoints(CategoryId category);
  void FinishGame();
  void startNewGameSteps();
  void stopAutoRoll();
  void showTotalScore();

  GameCollaborators c_;
  GameRecorder* recorder_;
  GameState state_;
  int operationDepth_ = 0;
  bool tickDeferred_ = false;
  // From the end of a turn until its automatic roll: the dice still lie as
  // booked, so no category may be booked from them a second time.
  bool autoRollPending_ = false;
};

}  // namespace zd
