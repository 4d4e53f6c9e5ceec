#pragma once

#include <string>

namespace zd {

// The collaborators of the game controller other than the board. Each is a
// narrow interface owned by the game and realised by the subsystem that
// provides it; the controller reads settings at the moment it needs them.

// Settings of ZD.ini as the game uses them. Values come back as stored text,
// an empty text when the key is missing; the controller decides what a
// missing or non-numeric value means.
class GameSettings {
 public:
  virtual ~GameSettings() = default;
  virtual std::string ZeroPointsWarning() = 0;  // Warnings / zero
  virtual std::string NewGameWarning() = 0;     // Warnings / new
  virtual std::string GamesCounter() = 0;       // Log / counter
  virtual void SetGamesCounter(const std::string& value) = 0;
};

// The local top ten's side of a finished game and of the next game's rolls.
class HighScores {
 public:
  virtual ~HighScores() = default;
  virtual void RecordFinishedGame(int total) = 0;
  virtual void ClearNewEntryMark() = 0;
};

// The random background of a new game; the owner decides whether one is drawn.
class NewGameBackground {
 public:
  virtual ~NewGameBackground() = default;
  virtual void LoadRandomBackground() = 0;
};

// The game-end sound, which is not a SoundCue of the board.
class ScoreSound {
 public:
  virtual ~ScoreSound() = default;
  virtual void PlayScoreSound() = 0;
};

// The dice's randomness. Reseed is called at every roll, then one face per
// die that is rolled.
class DiceRandom {
 public:
  virtual ~DiceRandom() = default;
  virtual void Reseed() = 0;
  virtual int RollFace() = 0;  // 1..6, each with equal chance
};

}  // namespace zd
