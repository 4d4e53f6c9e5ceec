#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "lifecycle/ProgramFolder.h"
#include "lifecycle/ReleaseInfo.h"
#include "lifecycle/ShippedFiles.h"

namespace zd {

class ModalBoxes;
class OptionSwitches;
class SettingsStore;
class SystemCountry;

// The main window as start-up sets it up.
class StartupWindow {
 public:
  virtual ~StartupWindow() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  // The high-score pop-up menu leaves the menu bar; it is only opened as a pop-up.
  virtual void RemovePopupMenuFromBar() = 0;
  virtual void PlaceBackgroundTopLeft() = 0;
  virtual void SetSizeTwips(int width, int height) = 0;
  // The splash option, the mailing-list command and both send-highscore menus.
  virtual void EnableStartupMenus() = 0;
  virtual void SetRandomBackgroundChecked(bool checked) = 0;
  // Hides the main window and opens the splash screen in splash mode; the
  // main window is shown when the splash screen closes itself.
  virtual void ShowSplash(const ReleaseInfo& release) = 0;
};

// The entry points of the subsystems that start-up brings into their first
// state. Each may throw a CodedError, which start-up reports.
class StartupSteps {
 public:
  virtual ~StartupSteps() = default;
  virtual void UnpackBackgroundPackage() = 0;
  virtual void LoadHighScoreTables() = 0;
  virtual void PrepareFirstGame() = 0;
  virtual void RefreshSendMenus() = 0;
  virtual void ScanBackgrounds() = 0;
  virtual void LoadBackgroundFile(const std::string& path) = 0;
};

// The process's working folder, where sounds are looked up by bare name.
class WorkingFolder {
 public:
  virtual ~WorkingFolder() = default;
  // Throws StartupError: PathNotFound when the folder does not exist,
  // FileAccess when it exists but cannot be entered.
  virtual void Change(const std::string& folder) = 0;
};

class ProcessWorkingFolder final : public WorkingFolder {
 public:
  void Change(const std::string& folder) override;
};

// What start-up leaves behind for the rest of the program's life.
struct LifecycleState {
  explicit LifecycleState(std::filesystem::path programFolder) : paths(std::move(programFolder)) {}
  explicit LifecycleState(ProgramPaths programPaths) : paths(std::move(programPaths)) {}

  ProgramPaths paths;
  ReleaseInfo release;
  std::string country;
  bool splashMode = false;
  long long randomBackground = 0;  // the random-background switch, as read
};

struct StartupServices {
  SettingsStore& store;
  StartupWindow& window;
  ModalBoxes& boxes;
  StartupSteps& steps;
  WorkingFolder& workingFolder;
  SystemCountry& systemCountry;
  OptionSwitches& options;
  std::filesystem::path systemSettingsFile;
  // What the install before start-up could not copy (InstallDefaults).
  std::optional<InstallFailure> installFailure = {};
};

// Runs the fifteen start-up steps in order. A failure ends start-up: the
// steps behind it are not done, its message (if it has one) is shown in a
// box titled "Error", and false is returned. A failed install is reported
// before any step, as such a failure with the system's reason. No step
// creates a file, and after a failure the store creates none either: a
// start that failed leaves no file of a few keys for the next start to take
// for the installed one.
bool RunStartup(StartupServices& services, LifecycleState& state);

}  // namespace zd
