#include "lifecycle/Leave.h"

#include "lifecycle/Cleanup.h"
#include "lifecycle/LifecycleDialogs.h"

namespace zd {

LeaveOutcome LeaveProgram(bool quitWarningChecked, LifecycleDialogs& dialogs, SettingsStore& store,
                          const ProgramPaths& paths) {
  if (quitWarningChecked) {
    return dialogs.AskYesNo("Exit the game. Are you sure?", "Warning") ? LeaveOutcome::EndAtOnce
                                                                       : LeaveOutcome::Cancelled;
  }
  RunCleanup(store, paths);
  return LeaveOutcome::EndAfterCleanup;
}

}  // namespace zd
