/*
 * Prints the time elapsed since one shared start point. The first call of either function reads
 * the switch and starts the clock; later calls reuse both, so changing the variable afterwards has
 * no effect.
 */
#include "common/PhaseTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zd {
namespace {

struct Trace {
  bool on;
  std::chrono::steady_clock::time_point start;
};

const Trace& trace() {
  static const Trace t{[] {
                         const char* value = std::getenv("ZD_TRACE");
                         return value != nullptr && std::strcmp(value, "1") == 0;
                       }(),
                       std::chrono::steady_clock::now()};
  return t;
}

}  // namespace

bool phaseTraceOn() { return trace().on; }

void tracePhase(std::string_view phase) {
  const Trace& t = trace();
  if (!t.on) return;
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t.start).count();
  // A string_view need not end in a zero byte, so its length goes along as the precision.
  std::fprintf(stderr, "zorvane-dice: %9.3f ms %.*s\n", ms, static_cast<int>(phase.size()), phase.data());
}

}  // namespace zd
