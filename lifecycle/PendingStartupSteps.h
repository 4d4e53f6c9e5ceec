#pragma once

#include <string>

#include "lifecycle/Startup.h"

namespace zd {

// The start-up entry points of the subsystems that are not built yet. Each
// does the least its own part allows and nothing that can fail: loading the
// background file only makes the program folder the working folder again, as
// every load of a background file does. The first game needs nothing here:
// the controller and the window's roll timer are made in that state.
class PendingStartupSteps final : public StartupSteps {
 public:
  PendingStartupSteps(WorkingFolder& workingFolder, std::string programFolder)
      : workingFolder_(workingFolder), programFolder_(std::move(programFolder)) {}

  void UnpackBackgroundPackage() override {}
  void LoadHighScoreTables() override {}
  void PrepareFirstGame() override {}
  void RefreshSendMenus() override {}
  void ScanBackgrounds() override {}
  void LoadBackgroundFile(const std::string& /*path*/) override { workingFolder_.Change(programFolder_); }

 private:
  WorkingFolder& workingFolder_;
  std::string programFolder_;
};

}  // namespace zd
