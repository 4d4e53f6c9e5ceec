#pragma once

#include "game/GameController.h"
#include "window/Commands.h"

namespace zd {

// The window's game commands carried out by the game controller.
class ControllerCommands final : public GameCommands {
 public:
  explicit ControllerCommands(GameController& game) : game_(game) {}
  void RollDice() override { game_.RollDice(); }
  void AutoRollTick() override { game_.AutoRollTick(); }
  void ToggleDie(int die) override { game_.ToggleDie(die); }
  void DeselectAll() override { game_.DeselectAll(); }
  void BookCategory(CategoryId category) override { game_.BookCategory(category); }
  void ConfirmNewGame() override { game_.ConfirmNewGame(); }

 private:
  GameController& game_;
};

}  // namespace zd
