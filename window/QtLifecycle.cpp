/*
 * Runs the program's life on the Qt window, from choosing its folder to quitting. QtLifecycle
 * hands itself to RunStartup and to options_ as a set of small interfaces, and their calls come
 * back to the overrides here, which change the window. state_ is shared by these steps: start-up
 * receives it, and later commands take the paths, country and release from it. The folder
 * functions at the end come first in a run, since the constructor needs the paths they prepare.
 */
#include "window/QtLifecycle.h"


#include <QAction>
#include <QCoreApplication>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QStandardPaths>

#include "common/Files.h"
#include "lifecycle/Leave.h"
#include "window/Form1.h"
#include "window/ScreenString.h"
#include "window/SoundEffects.h"

namespace zd {

namespace {

// ZeroWarning leaves the switch for the final return, so that every path returns a value. Without
// a default label, a compiler can warn about an option that has no case.
MenuItem itemOf(OptionSwitch option) {
  switch (option) {
    case OptionSwitch::Splash: return MenuItem::Splash;
    case OptionSwitch::Sound: return MenuItem::Sound;
    case OptionSwitch::QuitWarning: return MenuItem::QuitWarning;
    case OptionSwitch::NewGameWarning: return MenuItem::NewGameWarning;
    case OptionSwitch::WebWarning: return MenuItem::WebWarning;
    case OptionSwitch::ZeroWarning: break;
  }
  return MenuItem::ZeroWarning;
}


}  // namespace

// Members are initialized in the order of their declaration, and options_ uses parts_ and state_,
// so both must stay declared before it.
QtLifecycle::QtLifecycle(Parts parts, ProgramPaths paths, std::filesystem::path systemSettingsFile)
    : parts_(std::move(parts)),
      systemSettingsFile_(std::move(systemSettingsFile)),
      state_(std::move(paths)),
      options_(parts_.store, state_.paths.settingsFile, *this, *this) {}

QtLifecycle::~QtLifecycle() {
  // The QPointer is null once the screen has been deleted elsewhere, so it is never deleted twice.
  if (splash_) delete splash_.data();
}

bool QtLifecycle::start(StartupSteps& steps, const std::optional<InstallFailure>& installFailure) {
  StartupServices services{parts_.store, *this,  parts_.boxes, steps,
                           workingFolder_, *this, options_,      systemSettingsFile_, installFailure};
  const bool completed = RunStartup(services, state_);
  // In splash mode the window waits for splashEnded, which openSplash connects to the same
  // function. Otherwise it is shown here, even after a failed step.
  if (!state_.splashMode) parts_.showMainWindow();
  return completed;
}

void QtLifecycle::SetCountry() {
  // The qualification is needed: inside the class, the plain name finds this method, not the free
  // function.
  zd::SetCountry(parts_.boxes, parts_.store, state_.paths.settingsFile, state_.country);
}

void QtLifecycle::ShowAbout() {
  state_.splashMode = false;
  openSplash(SplashScreen::Mode::About);
}

bool QtLifecycle::Leave() {
  const bool warn = options_.IsChecked(OptionSwitch::QuitWarning);
  // The switch is read at each attempt, so a change to it counts at once. A cancelled leave
  // returns before quit and the program runs on.
  if (LeaveProgram(warn, parts_.boxes, parts_.store, state_.paths) == LeaveOutcome::Cancelled) return false;
  parts_.quit();
  return true;
}

void QtLifecycle::SetCaption(const std::string& caption) {
  parts_.window.setWindowTitle(screenString(caption));
}

void QtLifecycle::RemovePopupMenuFromBar() {
  // Only the entry in the bar goes; the menu itself lives on and can still be opened as a popup.
  parts_.window.menuBar()->removeAction(parts_.window.highScorePopup()->menuAction());
}

void QtLifecycle::PlaceBackgroundTopLeft() {
  parts_.window.backgroundArea()->move(0, 0);
}

void QtLifecycle::SetSizeTwips(int width, int height) {
  parts_.window.setFixedSize(parts_.window.px(width), parts_.window.px(height));
}

void QtLifecycle::EnableStartupMenus() {
  for (const MenuItem item : {MenuItem::Splash, MenuItem::JoinMailingList, MenuItem::SendHighScore,
                              MenuItem::PopupSendHighScore}) {
    parts_.window.action(item)->setEnabled(true);
  }
}

void QtLifecycle::SetRandomBackgroundChecked(bool checked) {
  parts_.window.action(MenuItem::RandomBackground)->setChecked(checked);
}

void QtLifecycle::ShowSplash(const ReleaseInfo&) {
  parts_.window.hide();
  openSplash(SplashScreen::Mode::Splash);
}

void QtLifecycle::openSplash(SplashScreen::Mode mode) {
  // One screen at a time: a second About replaces the one open.
  if (splash_) splash_->close();
  splash_ = new SplashScreen(mode, state_.release);
  if (mode == SplashScreen::Mode::Splash) {
    // Only the splash brings up the main window; About opens over whatever is there. The lambda
    // holds its own copy of the function, and the connection ends with the window.
    QObject::connect(splash_, &SplashScreen::splashEnded, &parts_.window,
                     [show = parts_.showMainWindow] { show(); });
  }
  // Opened last, so that the connection is in place before the screen can end.
  splash_->open();
}

void QtLifecycle::SetChecked(OptionSwitch option, bool checked) {
  // setChecked emits toggled but not triggered, so setting the mark does not count as a click on
  // the item.
  parts_.window.action(itemOf(option))->setChecked(checked);
}

void QtLifecycle::SetSoundOn(bool on) { parts_.sound.setSwitch(on ? 1 : 0); }

std::string QtLifecycle::LocaleCountryName() { return CountryNameOf(QLocale::system()); }

std::string CountryNameOf(const QLocale& locale) {
  if (locale.territory() == QLocale::AnyTerritory) return {};
  return QLocale::territoryToString(locale.territory()).toStdString();
}

namespace {

// Choosing and finding both build their candidates here, which keeps the two from looking in
// different places.
ProgramFolderChoice programFolderChoice(const std::optional<std::filesystem::path>& home) {
  return {home, QCoreApplication::applicationDirPath().toStdString(),
          QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString()};
}

}  // namespace

std::filesystem::path ChooseProgramFolder(const std::optional<std::filesystem::path>& home) {
  // The argument's type selects the overload that takes a ProgramFolderChoice, so this is no
  // recursion.
  return ChooseProgramFolder(programFolderChoice(home), IsWritableFolder);
}

std::filesystem::path FindProgramFolder(const std::optional<std::filesystem::path>& home) {
  return FindProgramFolder(programFolderChoice(home), IsWritableFolder);
}

PreparedProgramFolder PrepareProgramFolder(const std::filesystem::path& folder) {
  const std::filesystem::path programFileFolder =
      QCoreApplication::applicationDirPath().toStdString();
  // Done before the install, so that it cannot touch files the install is still to write.
  removeStaleTemporaries(folder, std::filesystem::file_time_type::clock::now());
  // Start-up reports a failed copy before its first step.
  std::optional<InstallFailure> failure = InstallDefaults(programFileFolder, folder);
  // The paths are returned even when the install failed, so the caller can go on and pass the
  // failure to start.
  return {ProgramPaths(folder, programFileFolder), std::move(failure)};
}

}  // namespace zd
