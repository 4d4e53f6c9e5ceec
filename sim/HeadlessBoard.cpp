/*
 * Reads and disarms the automatic-roll flag in one call, so one arming yields at most one true.
 */
#include "sim/HeadlessBoard.h"

namespace zd::sim {

bool HeadlessBoard::takeAutoRoll() {
  const bool armed = autoRollArmed_;
  autoRollArmed_ = false;
  return armed;
}

}  // namespace zd::sim
