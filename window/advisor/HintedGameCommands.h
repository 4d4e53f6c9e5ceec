#pragma once

#include "window/Commands.h"
#include "window/advisor/AdvisorHint.h"

namespace zd {

// The game's commands with the hint taken down before each: every game
// action, from a click, a key, a menu item, assistive technology or the
// automatic roll, ends the hint before it changes the board.
class HintedGameCommands final : public GameCommands {
 public:
  HintedGameCommands(GameCommands& game, AdvisorHint& hint) : game_(game), hint_(hint) {}

  void RollDice() override {
    hint_.dismiss();
    game_.RollDice();
    hint_.diceRolled();
  }
  void AutoRollTick() override {
    hint_.dismiss();
    game_.AutoRollTick();
    hint_.diceRolled();
  }
  void ToggleDie(int die) override {
    hint_.dismiss();
    game_.ToggleDie(die);
  }
  void DeselectAll() override {
    hint_.dismiss();
    game_.DeselectAll();
  }
  void BookCategory(CategoryId category) override {
    hint_.dismiss();
    game_.BookCategory(category);
  }
  void ConfirmNewGame() override {
    hint_.dismiss();
    game_.ConfirmNewGame();
  }

 private:
  GameCommands& game_;
  AdvisorHint& hint_;
};

}  // namespace zd
