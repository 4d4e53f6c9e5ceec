/*
 * Turns a request to leave into the outcome its caller acts on; the warning box and the clean-up
 * exclude each other, so a Yes skips RunCleanup.
 */
#include "lifecycle/Leave.h"

#include "lifecycle/Cleanup.h"
#include "common/ModalBoxes.h"

namespace zd {

LeaveOutcome LeaveProgram(bool quitWarningChecked, ModalBoxes& boxes, SettingsStore& store,
                          const ProgramPaths& paths) {
  if (quitWarningChecked) {
    return askWarning(boxes, "Exit the game. Are you sure?", "Warning") ? LeaveOutcome::EndAtOnce
                                                                         : LeaveOutcome::Cancelled;
  }
  RunCleanup(store, paths);
  return LeaveOutcome::EndAfterCleanup;
}

}  // namespace zd
