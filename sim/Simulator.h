#pragma once

#include <string>

#include "game/GameController.h"
#include "game/GameServices.h"
#include "game/StandaloneServices.h"
#include "sim/HeadlessBoard.h"
#include "sim/Strategy.h"

namespace zd::sim {

// Keeps the total of every finished game, as the top ten would receive it.
class FinishedGames final : public HighScores {
 public:
  void RecordFinishedGame(int total) override {
    lastTotal_ = total;
    ++count_;
  }
  void ClearNewEntryMark() override {}
  int count() const { return count_; }
  int lastTotal() const { return lastTotal_; }

 private:
  int count_ = 0;
  int lastTotal_ = 0;
};

struct GameResult {
  int total;
  bool bonus;
  std::string scoreboard;
};

// Plays whole games with a strategy through the real game controller on a
// board that draws nothing, playing the automatic-roll timer itself.
class Simulator {
 public:
  Simulator(DiceRandom& dice, Strategy& strategy);
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  GameResult playGame();
  // One turn of the game in progress: its first roll, the strategy's holds
  // and rolls, the booking. Returns false when the first roll ended the game.
  // A move the rules do not allow (a roll with none left or all six dice
  // held, a booking of a closed category) throws std::logic_error.
  bool playTurn();

  const GameController& game() const { return game_; }
  void setRecorder(GameRecorder& recorder) { game_.setRecorder(recorder); }
  const FinishedGames& finishedGames() const { return finished_; }

 private:
  HeadlessBoard board_;
  InMemoryGameSettings settings_;
  FinishedGames finished_;
  FixedBackground background_;
  SilentScoreSound scoreSound_;
  Strategy& strategy_;
  GameController game_;
};

}  // namespace zd::sim
