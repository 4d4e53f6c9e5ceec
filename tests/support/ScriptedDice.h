#pragma once

#include <deque>
#include <vector>

#include "game/GameServices.h"

namespace zd::test {

// Dice that give the faces queued, in order: one face per die rolled, in die
// order. Running out is a test failure (and gives 1).
class ScriptedDice : public DiceRandom {
 public:
  void queue(const std::vector<int>& faces) { faces_.insert(faces_.end(), faces.begin(), faces.end()); }
  bool exhausted() const { return faces_.empty(); }
  int reseeds() const { return reseeds_; }

  void Reseed() override { ++reseeds_; }
  int RollFace() override;

 private:
  std::deque<int> faces_;
  int reseeds_ = 0;
};

}  // namespace zd::test
