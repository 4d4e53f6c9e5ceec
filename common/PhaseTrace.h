#pragma once

#include <string_view>

namespace zd {

// Timestamps of the program's phases (start-up steps, first paint, sounds),
// printed to standard error as "zorvane-dice: 12.345 ms window built" when
// the environment variable ZD_TRACE is set to 1, so that whoever makes
// start-up faster sees where its time goes. Off, a phase costs one branch.
// Times count from the first call, made at the top of main.
void tracePhase(std::string_view phase);
bool phaseTraceOn();

}  // namespace zd
