/*
 * Takes scripted faces from the front of a queue; an empty queue is reported before front() could
 * touch it.
 */
#include "tests/support/ScriptedDice.h"

#include <gtest/gtest.h>

namespace zd::test {

int ScriptedDice::RollFace() {
  if (faces_.empty()) {
    ADD_FAILURE() << "the dice were rolled more often than scripted";
    return 1;
  }
  const int face = faces_.front();
  faces_.pop_front();
  return face;
}

}  // namespace zd::test
