#pragma once

#include "window/Commands.h"

namespace zd {

// The menu commands of the subsystems that are not built yet: each item is
// routed here and does nothing until its owner replaces the handler.

class PendingAppearanceCommands final : public AppearanceCommands {
 public:
  void LoadBackgroundCommand() override {}
  void StartDesigner() override {}
  void ToggleRandomBackground() override {}
  void ToggleStretch() override {}
};

// Until the leave procedure exists, closing the window simply quits.
class PendingLifecycleCommands final : public LifecycleCommands {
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
