#pragma once

#include <string>

#include "highscores/HighScoreTables.h"
#include "lifecycle/Startup.h"
#include "window/appearance/QtAppearance.h"

namespace zd {

// Start-up's entry points into the subsystems. The first game needs nothing
// here: the controller and the window's roll timer are made in that state.
class ProgramStartupSteps final : public StartupSteps {
 public:
  ProgramStartupSteps(QtAppearance& appearance, HighScoreTables& highScores)
      : appearance_(appearance), highScores_(highScores) {}

  void UnpackBackgroundPackage() override { appearance_.unpackBackgroundPackage(); }
  void LoadHighScoreTables() override { highScores_.LoadHighScoreTables(); }
  void PrepareFirstGame() override {}
  void RefreshSendMenus() override { highScores_.RefreshSendMenus(); }
  void ScanBackgrounds() override { appearance_.scanBackgrounds(); }
  void LoadBackgroundFile(const std::string& path) override { appearance_.loadBackgroundFile(path); }

 private:
  QtAppearance& appearance_;
  HighScoreTables& highScores_;
};

}  // namespace zd
