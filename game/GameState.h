#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "game/BoardText.h"
#include "game/CategoryId.h"
#include "game/FaceCounts.h"
#include "game/GameConstants.h"

namespace zd {

struct DieSlot {
  int face = 0;           // 0 only before the first roll after program start
  bool selected = false;  // held: a roll leaves it alone
};

struct Scorecard {
  // By category number - 1. Mirrors the enabled state of the board controls.
  std::array<bool, kCategoryCount> available{};
  std::array<int, 6> upperPoints{};  // Ones..Sixes; 0 until booked and after a zero booking
  int upperUsed = 0;                 // upper categories booked, with points or zero
  int yatzyPoints = 0;               // 0, or 100 + the dice when Yatzy was booked
  int categoriesUsed = 0;            // bookings made; 21 in the step that ends the game
  bool bonusAwarded = false;
  int total = 0;
  int selectedSum = 0;  // sum of the held faces, never negative

  bool isAvailable(CategoryId id) const { return available[index(id)]; }
  void setAvailable(CategoryId id, bool value) { available[index(id)] = value; }
  static std::size_t index(CategoryId id) { return static_cast<std::size_t>(toNumber(id) - 1); }
};

// The one game in progress. Owned by the game controller for the life of the
// program; never copied to disk or shared.
struct GameState {
  std::array<DieSlot, 6> dice{};
  std::int16_t rollsLeft = kRollsPerTurn;
  std::int16_t gameRollCount = 0;  // 0..2, held at 2; the move to 1 opens the categories
  Scorecard scorecard{};
  int allSameCount = 0;

  DieSlot& die(int number) { return dice[static_cast<std::size_t>(number - 1)]; }
  const DieSlot& die(int number) const { return dice[static_cast<std::size_t>(number - 1)]; }
  Faces faces() const;

  // These run at every roll, so they live here where the controller can inline them.
  FaceCounts faceCounts() const {
    FaceCounts counts;
    for (const DieSlot& d : dice) counts.add(d.face);
    return counts;
  }
  bool allHeld() const {
    return std::all_of(dice.begin(), dice.end(), [](const DieSlot& d) { return d.selected; });
  }
  // Ones..Sixes written out, so that the two reads of a roll compile to one.
  std::int16_t UpperSum() const {
    const std::array<int, 6>& p = scorecard.upperPoints;
    return static_cast<std::int16_t>(p[0] + p[1] + p[2] + p[3] + p[4] + p[5]);
  }
  // "Selected: S p  Total score: T p" while dice are held, else "Total score: T p".
  BoardText TotalCaption() const {
    if (scorecard.selectedSum > 0) {
      return BoardText("Selected: ", scorecard.selectedSum, " p  Total score: ")
          .then(scorecard.total, " p");
    }
    return TotalScoreCaption();
  }
  // "Total score: T p", whatever is held.
  BoardText TotalScoreCaption() const { return BoardText("Total score: ", scorecard.total, " p"); }
  // "Needed for bonus: N p" with N = 84 - upper sum.
  BoardText SubtotalCaption() const {
    return BoardText("Needed for bonus: ", kBonusThreshold - UpperSum(), " p");
  }
  void ClearSelection();
  // New-game values; the faces stay as they are.
  void ResetForNewGame();
};

}  // namespace zd
