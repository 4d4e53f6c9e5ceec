#pragma once

#include <string>

#include "game/GameServices.h"

namespace zd {

// Realisations of the game's collaborators for running the core on its own
// (the simulator, tests, and the program until the real subsystems exist).

// Settings kept in memory as text, starting with the installed values:
// both warnings on ("1"), no games played ("0"). An empty text stands for a
// missing value.
class InMemoryGameSettings final : public GameSettings {
 public:
  std::string ZeroPointsWarning() override { return zeroPointsWarning; }
  std::string NewGameWarning() override { return newGameWarning; }
  std::string GamesCounter() override { return gamesCounter; }
  void SetGamesCounter(const std::string& value) override { gamesCounter = value; }

  std::string zeroPointsWarning = "1";
  std::string newGameWarning = "1";
  std::string gamesCounter = "0";
};

// No top-ten table: finished games are not kept.
class NoHighScoreTable final : public HighScores {
 public:
  void RecordFinishedGame(int /*total*/) override {}
  void ClearNewEntryMark() override {}
};

// No background library: a new game keeps the background it has.
class FixedBackground final : public NewGameBackground {
 public:
  void LoadRandomBackground() override {}
};

// No audio: the game-end sound is not played.
class SilentScoreSound final : public ScoreSound {
 public:
  void PlayScoreSound() override {}
};

}  // namespace zd
