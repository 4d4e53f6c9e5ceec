#pragma once

#include <QObject>
#include <QPointer>
#include <filesystem>
#include <functional>
#include <optional>

#include "lifecycle/Country.h"
#include "lifecycle/OptionSwitches.h"
#include "lifecycle/Startup.h"
#include "window/Commands.h"
#include "window/SplashScreen.h"

class QLocale;

namespace zd {

class ModalBoxes;
class Form1;
class SettingsStore;
class SoundEffects;

// The program's life cycle on the Qt window: start-up, the splash and About
// screen, the Options switches, the country command and leaving.
class QtLifecycle final : public LifecycleCommands,
                          private StartupWindow,
                          private OptionMenu,
                          private SoundSwitch,
                          private SystemCountry {
 public:
  struct Parts {
    SettingsStore& store;
    Form1& window;
    ModalBoxes& boxes;
    SoundEffects& sound;
    std::function<void()> showMainWindow;  // centred
    std::function<void()> quit;            // ends the program at once
  };

  QtLifecycle(Parts parts, ProgramPaths paths,
              std::filesystem::path systemSettingsFile = kSystemSettingsFile);
  ~QtLifecycle() override;

  // Runs start-up, then shows the main window as far as start-up got, or
  // leaves that to the splash screen. False when a step failed, or when the
  // install had failed (which start-up then reports).
  bool start(StartupSteps& steps, const std::optional<InstallFailure>& installFailure = {});

  const LifecycleState& state() const { return state_; }
  // The splash or About screen while it is open.
  SplashScreen* splashScreen() const { return splash_; }

  // LifecycleCommands
  void SetCountry() override;
  void ToggleSplash() override { options_.Toggle(OptionSwitch::Splash); }
  void ToggleSound() override { options_.Toggle(OptionSwitch::Sound); }
  void ToggleQuitWarning() override { options_.Toggle(OptionSwitch::QuitWarning); }
  void ToggleNewGameWarning() override { options_.Toggle(OptionSwitch::NewGameWarning); }
  void ToggleWebWarning() override { options_.Toggle(OptionSwitch::WebWarning); }
  void ToggleZeroWarning() override { options_.Toggle(OptionSwitch::ZeroWarning); }
  void ShowAbout() override;
  bool Leave() override;

 private:
  // StartupWindow
  void SetCaption(const std::string& caption) override;
  void RemovePopupMenuFromBar() override;
  void PlaceBackgroundTopLeft() override;
  void SetSizeTwips(int width, int height) override;
  void EnableStartupMenus() override;
  void SetRandomBackgroundChecked(bool checked) override;
  void ShowSplash(const ReleaseInfo& release) override;
  // OptionMenu
  void SetChecked(OptionSwitch option, bool checked) override;
  // SoundSwitch
  void SetSoundOn(bool on) override;
  // SystemCountry
  std::string LocaleCountryName() override;

  void openSplash(SplashScreen::Mode mode);

  Parts parts_;
  std::filesystem::path systemSettingsFile_;
  LifecycleState state_;
  OptionSwitches options_;
  ProcessWorkingFolder workingFolder_;
  QPointer<SplashScreen> splash_;
};

// The English name of the locale's country; empty for a locale of no
// country (such as C), whose name would read "Default".
std::string CountryNameOf(const QLocale& locale);

struct PreparedProgramFolder {
  ProgramPaths paths;
  std::optional<InstallFailure> installFailure;
};

// The program folder for this run (--home DIR, the program file's folder, or
// the per-user data folder), created when it does not exist.
std::filesystem::path ChooseProgramFolder(const std::optional<std::filesystem::path>& home);
// The same folder, found without making it.
std::filesystem::path FindProgramFolder(const std::optional<std::filesystem::path>& home);

// The program folder rid of stale temporaries and brought up to the shipped
// files (InstallDefaults), at every start.
PreparedProgramFolder PrepareProgramFolder(const std::filesystem::path& folder);

}  // namespace zd
