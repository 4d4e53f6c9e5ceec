#pragma once

#include <string>
#include <vector>

#include "game/GameServices.h"

namespace zd::test {

// Recording collaborators of the game controller. Each may write into a
// shared journal so that a test can check the order across them.

class RecordingHighScores : public HighScores {
 public:
  std::vector<int> recordedTotals;
  int newEntryMarksCleared = 0;
  std::vector<std::string>* journal = nullptr;

  void RecordFinishedGame(int total) override {
    recordedTotals.push_back(total);
    if (journal != nullptr) journal->push_back("record " + std::to_string(total));
  }
  void ClearNewEntryMark() override { ++newEntryMarksCleared; }
};

class RecordingBackground : public NewGameBackground {
 public:
  int loads = 0;
  std::vector<std::string>* journal = nullptr;

  void LoadRandomBackground() override {
    ++loads;
    if (journal != nullptr) journal->push_back("background");
  }
};

class RecordingScoreSound : public ScoreSound {
 public:
  int plays = 0;
  std::vector<std::string>* journal = nullptr;

  void PlayScoreSound() override {
    ++plays;
    if (journal != nullptr) journal->push_back("score sound");
  }
};

}  // namespace zd::test
