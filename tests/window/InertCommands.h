#pragma once

#include "window/Commands.h"

namespace zd {

// Commands that do nothing, for window tests whose board does not use them.

class InertAppearanceCommands final : public AppearanceCommands {
 public:
  void LoadBackgroundCommand() override {}
  void StartDesigner() override {}
  void ToggleRandomBackground() override {}
  void ToggleStretch() override {}
};

// Closing the window simply quits.
class InertLifecycleCommands final : public LifecycleCommands {
 public:
  void SetCountry() override {}
  void ToggleSplash() override {}
  void ToggleSound() override {}
  void ToggleQuitWarning() override {}
  void ToggleNewGameWarning() override {}
  void ToggleWebWarning() override {}
  void ToggleZeroWarning() override {}
  void ShowAbout() override {}
  bool Leave() override { return true; }
};

}  // namespace zd
