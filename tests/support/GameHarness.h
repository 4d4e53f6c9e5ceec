#pragma once

#include <string>
#include <vector>

#include "game/GameController.h"
#include "game/StandaloneServices.h"
#include "tests/support/RecordingBoardView.h"
#include "tests/support/RecordingModalBoxes.h"
#include "tests/support/RecordingServices.h"
#include "tests/support/ScriptedDice.h"

namespace zd::test {

// A game controller wired to recording collaborators, with the one-shot
// automatic-roll timer played by hand. The view, the boxes, the high
// scores, the background and the score sound write into one journal.
class GameHarness {
 public:
  GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // Queues the faces for the dice that are not held, then presses Roll; a
  // test failure when Roll is disabled, since the player cannot press it then.
  void roll(const std::vector<int>& faces);
  // The armed timer fires (and is disarmed) with these faces queued; a test
  // failure when the timer is not armed.
  void autoRoll(const std::vector<int>& faces);
  // One turn: the faces by the automatic roll when the timer is armed (else
  // by Roll); with useEveryRoll, Roll again with the same faces until no roll
  // is left; then the booking.
  void playTurn(const std::vector<int>& faces, CategoryId category, bool useEveryRoll = false);
  // Fires the timer if it is armed; true when it fired.
  bool fireTimer();
  // From now on the timer also fires inside modal boxes, as it does in the
  // nested event loop of a real desktop.
  void letTimerFireInsideModalBoxes();

  std::vector<std::string> journal;
  RecordingBoardView board;
  RecordingModalBoxes boxes;
  ScriptedDice dice;
  InMemoryGameSettings settings;
  RecordingHighScores highScores;
  RecordingBackground background;
  RecordingScoreSound scoreSound;
  GameController game;
};

}  // namespace zd::test
