#pragma once

namespace zd {

class LifecycleDialogs;
class SettingsStore;
struct ProgramPaths;

enum class LeaveOutcome {
  EndAtOnce,        // Yes to the quit warning: no clean-up
  Cancelled,        // No: the program goes on, a close is cancelled
  EndAfterCleanup,  // no warning: cleaned up, the program ends
};

// "E&xit" and closing the main window. The quit warning is on when its menu
// item is checked.
LeaveOutcome LeaveProgram(bool quitWarningChecked, LifecycleDialogs& dialogs, SettingsStore& store,
                          const ProgramPaths& paths);

}  // namespace zd
