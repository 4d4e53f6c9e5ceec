#pragma once

#include "game/CategoryId.h"

namespace zd {

// What a booking would give on the dice as they lie, read without changing
// the game: the board tells it to a player who moves over the categories
// before booking one.
class BookingPreview {
 public:
  virtual ~BookingPreview() = default;
  // The category's rule on the faces the dice show now.
  virtual int pointsIfBooked(CategoryId category) const = 0;
};

}  // namespace zd
