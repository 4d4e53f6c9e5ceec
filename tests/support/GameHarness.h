#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "game/GameController.h"
#include "game/StandaloneServices.h"
#include "tests/support/RecordingBoardView.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScriptedDice.h"

namespace zd::test {

// A game controller wired to recording collaborators, with the one-shot
// automatic-roll timer played by hand. The view, the high scores, the
// background and the score sound write into one journal.
class GameHarness {
 public:
  GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // Queues the faces for the dice that are not held, then presses Roll.
  void roll(std::initializer_list<int> faces);
  // The armed timer fires (and is disarmed) with these faces queued; a test
  // failure when the timer is not armed.
  void autoRoll(std::initializer_list<int> faces);
  // Fires the timer if it is armed; true when it fired.
  bool fireTimer();
  // From now on the timer also fires inside modal boxes, as it does in the
  // nested event loop of a real desktop.
  void letTimerFireInsideModalBoxes();

  std::vector<std::string> journal;
  RecordingBoardView board;
  ScriptedDice dice;
  InMemoryGameSettings settings;
  RecordingHighScores highScores;
  RecordingBackground background;
  RecordingScoreSound scoreSound;
  GameController game;
};

}  // namespace zd::test
