#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace zd::test {

GameHarness::GameHarness()
    : game(GameCollaborators{board, dice, settings, highScores, background, scoreSound}) {
  board.journal = &journal;
  highScores.journal = &journal;
  background.journal = &journal;
  scoreSound.journal = &journal;
}

void GameHarness::roll(std::initializer_list<int> faces) {
  dice.queue(faces);
  game.RollDice();
}

void GameHarness::autoRoll(std::initializer_list<int> faces) {
  dice.queue(faces);
  if (!fireTimer()) ADD_FAILURE() << "the automatic-roll timer was not armed";
}

bool GameHarness::fireTimer() {
  if (!board.autoRollArmed) return false;
  board.autoRollArmed = false;
  journal.push_back("timer fires");
  game.AutoRollTick();
  return true;
}

void GameHarness::letTimerFireInsideModalBoxes() {
  board.whileModal = [this] { fireTimer(); };
}

}  // namespace zd::test
