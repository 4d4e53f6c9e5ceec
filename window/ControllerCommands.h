#pragma once

#include "game/GameController.h"
#include "window/Commands.h"

namespace zd {

// The window's game commands carried out by the game controller, one at a
// time. While a command runs, the window may still deliver another: the
// bonus sound holds up a roll with user input excluded, but a press from
// assistive technology (a queued call) or the Roll button's animated click
// still arrives. Such a press is dropped, as a mouse click is then. A tick of
// the automatic roll inside a command goes through: the controller defers it.
class ControllerCommands final : public GameCommands {
 public:
  explicit ControllerCommands(GameController& game) : game_(game) {}
  void RollDice() override { once([this] { game_.RollDice(); }); }
  void AutoRollTick() override {
    if (running_) {
      game_.AutoRollTick();
    } else {
      once([this] { game_.AutoRollTick(); });
    }
  }
  void ToggleDie(int die) override { once([this, die] { game_.ToggleDie(die); }); }
  void DeselectAll() override { once([this] { game_.DeselectAll(); }); }
  void BookCategory(CategoryId category) override {
    once([this, category] { game_.BookCategory(category); });
  }
  void ConfirmNewGame() override { once([this] { game_.ConfirmNewGame(); }); }

 private:
  template <typename Command>
  void once(Command command) {
    if (running_) return;
    running_ = true;
    struct Done {
      bool& running;
      ~Done() { running = false; }
    } done{running_};
    command();
  }

  GameController& game_;
  bool running_ = false;
};

}  // namespace zd
