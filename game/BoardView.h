#pragma once

#include <array>
#include <string>

#include "game/BoardText.h"
#include "game/CategoryId.h"
#include "game/GameState.h"
#include "game/SoundCue.h"

namespace zd {

// Everything the game logic changes on the board goes through this interface;
// the game never touches a window element. Each operation changes only the
// board and never calls back into the logic. Dice are numbered 1..6. Modal
// boxes are not the board's: they go through ModalBoxes.
class BoardView {
 public:
  virtual ~BoardView() = default;

  virtual void ShowDieFace(int die, int face) = 0;
  virtual void ShowDieHighlighted(int die, int face) = 0;
  // The dice of a roll at once, those not held: blank while they roll,
  // then their faces. Held dice stay as they are.
  virtual void ShowDiceBlank(const std::array<DieSlot, 6>& dice) = 0;
  virtual void ShowDiceFaces(const std::array<DieSlot, 6>& dice) = 0;
  virtual void SetDiceVisible(bool visible) = 0;

  virtual void SetRollEnabled(bool enabled) = 0;
  virtual void SetDeselectEnabled(bool enabled) = 0;
  virtual void SetCategoryEnabled(CategoryId category, bool enabled) = 0;
  virtual void SetClickAreaVisible(CategoryId category, bool visible) = 0;
  virtual void SetResultText(CategoryId category, const BoardText& text) = 0;
  // Light red (255, 128, 128) at the category's maximum, grey (128, 128, 128) otherwise.
  virtual void SetResultHighlight(CategoryId category, bool isMaximum) = 0;

  virtual void SetInfoText(const BoardText& text) = 0;
  virtual void SetTotalText(const BoardText& text) = 0;
  // The rolls-left figure, which the game reads back at its end.
  virtual void SetRollsLeftText(int rollsLeft) = 0;
  virtual std::string GetRollsLeftText() const = 0;
  virtual void SetSubtotalText(const BoardText& text) = 0;
  virtual void SetSubtotalTooltip(const BoardText& text) = 0;
  virtual void SetSubtotalVisible(bool visible) = 0;
  virtual void SetBonusTagVisible(bool visible) = 0;
  virtual void SetYatzyTagVisible(bool visible) = 0;

  // Bonus is synchronous: PlaySound returns only when it has finished.
  virtual void PlaySound(SoundCue cue) = 0;

  // The one-shot automatic-roll timer (100 ms).
  virtual void StartAutoRoll() = 0;
  virtual void StopAutoRoll() = 0;
};

}  // namespace zd
