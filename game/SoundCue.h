#pragma once

namespace zd {

// The sound effects the game asks for; the numbers are fixed (1..7).
enum class SoundCue : int {
  Dice = 1,     // every roll
  Pop = 2,      // holding a die
  AllSame = 3,  // a roll that leaves six equal faces
  Bonus = 4,    // the upper bonus; played to its end before the roll goes on
  Popup = 5,    // releasing a die
  TopTen = 6,   // a finished game entering the local top ten
  Points = 7,   // a booking with points
};

}  // namespace zd
