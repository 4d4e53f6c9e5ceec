#pragma once

namespace zd {

class ModalBoxes;
class SettingsStore;
struct ProgramPaths;

enum class LeaveOutcome {
  EndAtOnce,        // Yes to the quit warning: no clean-up
  Cancelled,        // No: the program goes on, a close is cancelled
  EndAfterCleanup,  // no warning: cleaned up, the program ends
};

// "E&xit" and closing the main window. The quit warning is on when its menu
// item is checked.
LeaveOutcome LeaveProgram(bool quitWarningChecked, ModalBoxes& boxes, SettingsStore& store,
                          const ProgramPaths& paths);

}  // namespace zd
