/*
 * Drives a real GameController through scripted turns. Faces are queued before the roll or timer
 * tick that uses them, and the recorders share one journal, so their entries keep call order.
 */
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace zd::test {

GameHarness::GameHarness()
    : game(GameCollaborators{board, boxes, dice, settings, highScores, background, scoreSound}) {
  board.journal = &journal;
  boxes.journal = &journal;
  highScores.journal = &journal;
  background.journal = &journal;
  scoreSound.journal = &journal;
}

void GameHarness::roll(const std::vector<int>& faces) {
  // The failure is recorded, but the roll still goes ahead.
  if (!board.rollEnabled) ADD_FAILURE() << "Roll was pressed while disabled";
  dice.queue(faces);
  game.RollDice();
}

void GameHarness::autoRoll(const std::vector<int>& faces) {
  dice.queue(faces);
  if (!fireTimer()) ADD_FAILURE() << "the automatic-roll timer was not armed";
}

void GameHarness::playTurn(const std::vector<int>& faces, CategoryId category, bool useEveryRoll) {
  if (board.autoRollArmed) {
    autoRoll(faces);
  } else {
    roll(faces);
  }
  while (useEveryRoll && game.state().rollsLeft > 0) roll(faces);
  game.BookCategory(category);
}

bool GameHarness::fireTimer() {
  if (!board.autoRollArmed) return false;
  // Disarmed before the tick, so that a timer started again during the tick stays armed.
  board.autoRollArmed = false;
  journal.push_back("timer fires");
  game.AutoRollTick();
  return true;
}

void GameHarness::letTimerFireInsideModalBoxes() {
  // The callback keeps this harness's address, one reason it must not be copied.
  boxes.whileOpen = [this](const Box&) { fireTimer(); };
}

}  // namespace zd::test
