#pragma once

#include <string>

#include "highscores/HighScoreTables.h"
#include "lifecycle/Startup.h"

namespace zd {

// The start-up entry points of the subsystems, those not built yet doing the
// least their own part allows and nothing that can fail: loading the
// background file only makes the program folder the working folder again, as
// every load of a background file does. The first game needs nothing here:
// the controller and the window's roll timer are made in that state.
class PendingStartupSteps final : public StartupSteps {
 public:
  PendingStartupSteps(WorkingFolder& workingFolder, std::string programFolder, HighScoreTables& highScores)
      : workingFolder_(workingFolder), programFolder_(std::move(programFolder)), highScores_(highScores) {}

  void UnpackBackgroundPackage() override {}
  void LoadHighScoreTables() override { highScores_.LoadHighScoreTables(); }
  void PrepareFirstGame() override {}
  void RefreshSendMenus() override { highScores_.RefreshSendMenus(); }
  void ScanBackgrounds() override {}
  void LoadBackgroundFile(const std::string& /*path*/) override { workingFolder_.Change(programFolder_); }

 private:
  WorkingFolder& workingFolder_;
  std::string programFolder_;
  HighScoreTables& highScores_;
};

}  // namespace zd
