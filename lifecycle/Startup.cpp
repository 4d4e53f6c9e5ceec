/*
 * Runs start-up as one fixed sequence and turns a failure in it into a false result with at most
 * one report. RunStartup guards the sequence; runSteps carries values between the settings store,
 * the window, the options and the subsystem steps, and leaves in LifecycleState what outlives
 * start-up. The information file supplies the working folder and release date, the settings file
 * the counter and background. Order matters: a throw skips everything behind it, while what was
 * already written or shown stays.
 */
#include "lifecycle/Startup.h"

#include <limits>
#include <system_error>

#include "common/ModalBoxes.h"
#include "common/PhaseTrace.h"
#include "lifecycle/Country.h"
#include "lifecycle/OptionSwitches.h"
#include "settings/SettingsStore.h"
#include "lifecycle/StartupErrors.h"
#include "common/NumberReading.h"

namespace zd {

namespace {

constexpr const char* kDefaultBackground = "Zorvanes and swirls II.zdcs";

// Writes the stored count back one higher, so 41 becomes 42. Text that does not read as a whole
// number ends start-up instead of restarting the count.
void raiseCounter(SettingsStore& store, const std::string& settingsFile) {
  const auto counter = readWholeNumber(store.GetINIValue(keys::kGamesCounter, settingsFile));
  if (!counter) throw StartupError(Failure::TypeMismatch);
  // Tested before the addition, because signed overflow is undefined; the largest value is refused
  // and stays stored as it is.
  if (*counter == std::numeric_limits<long long>::max()) {
    throw StartupError(Failure::Overflow);
  }
  store.SetINIValue(keys::kGamesCounter, std::to_string(*counter + 1), settingsFile);
}

void runSteps(StartupServices& s, LifecycleState& state) {
  const ProgramPaths& paths = state.paths;
  // 1. The program folder is the working folder until "dir" names another.
  s.workingFolder.Change(paths.folder.string());

  // 2. Linux has no drive letters: the folder alone is changed.
  const std::string dir = s.store.GetINIValue(keys::kWorkingFolder, paths.informationFile);
  // An empty value keeps the program folder. A folder that does not exist throws PathNotFound,
  // which ends start-up without a message.
  if (!dir.empty()) s.workingFolder.Change(dir);

  s.steps.UnpackBackgroundPackage();
  tracePhase("start-up: package unpacked");

  state.release.releaseDate = s.store.GetINIValue(keys::kReleaseDate, paths.informationFile);

  // These four keys are overwritten from ReleaseInfo, whose defaults give 99, "4.1", 0 and
  // "Windows 95/98".
  s.store.SetINIValue(keys::kEdition, std::to_string(state.release.edition), paths.informationFile);
  s.store.SetINIValue(keys::kVersion, state.release.StoredVersion(), paths.informationFile);
  s.store.SetINIValue(keys::kPatch, std::to_string(state.release.patch), paths.informationFile);
  s.store.SetINIValue(keys::kPlatform, state.release.StoredPlatform(), paths.informationFile);

  s.window.SetCaption("Zorvane Dice 99");
  s.window.RemovePopupMenuFromBar();
  s.window.PlaceBackgroundTopLeft();
  s.window.SetSizeTwips(8370, 6967);
  s.window.EnableStartupMenus();

  s.steps.LoadHighScoreTables();
  tracePhase("start-up: tables loaded");

  state.country = FindCountry(s.store, paths.settingsFile, s.systemSettingsFile, s.systemCountry);

  tracePhase("start-up: country found");
  raiseCounter(s.store, paths.settingsFile);
  tracePhase("start-up: counter raised");

  state.splashMode = s.options.ReadSplashAtStartup();
  // Needs the release date read above, since the splash screen is handed state.release.
  if (state.splashMode) s.window.ShowSplash(state.release);

  s.options.ReadAtStartup(OptionSwitch::ZeroWarning);
  s.options.ReadAtStartup(OptionSwitch::NewGameWarning);
  const auto randomBackground =
      readWholeNumber(s.store.GetINIValue(keys::kRandomBackground, paths.settingsFile));
  if (!randomBackground) throw StartupError(Failure::TypeMismatch);
  state.randomBackground = *randomBackground;
  // Only 1 sets the check mark; a 0 or a 2 clears it, while the state keeps the number itself.
  s.window.SetRandomBackgroundChecked(*randomBackground == 1);
  s.options.ReadAtStartup(OptionSwitch::Sound);
  s.options.ReadAtStartup(OptionSwitch::QuitWarning);
  s.options.ReadAtStartup(OptionSwitch::WebWarning);

  tracePhase("start-up: options read");
  s.steps.PrepareFirstGame();
  s.steps.RefreshSendMenus();
  s.steps.ScanBackgrounds();
  tracePhase("start-up: backgrounds scanned");

  std::string background = s.store.GetINIValue(keys::kBackgroundFile, paths.settingsFile);
  // Joined to the program folder because "dir" may have moved the working folder, where a bare
  // name would be looked up.
  if (background.empty()) background = (paths.folder / kDefaultBackground).string();
  // Stored before loading, so a load that throws leaves this path in the settings file.
  s.store.SetINIValue(keys::kBackgroundFile, background, paths.settingsFile);
  s.steps.LoadBackgroundFile(background);
  tracePhase("start-up: background loaded");
}

}  // namespace

void ProcessWorkingFolder::Change(const std::string& folder) {
  std::error_code ec;
  // With an error code the call reports failure without throwing, so the reason can be sorted into
  // silent (missing) or reported (such as permission denied).
  std::filesystem::current_path(folder, ec);
  if (!ec) return;
  const bool missing = ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory;
  throw StartupError(missing ? Failure::PathNotFound : Failure::FileAccess);
}

bool RunStartup(StartupServices& services, LifecycleState& state) {
  const auto report = [&services](int code, const std::string& description) {
    showError(services.boxes, startupErrorText(code, description));
  };
  services.store.setCreatesMissingFiles(false);
  if (const auto& failure = services.installFailure) {
    report(failure->reason.value(), "Cannot install " + failure->file + ": " + failure->reason.message());
    return false;
  }
  try {
    runSteps(services, state);
    services.store.setCreatesMissingFiles(true);
    return true;
  } catch (const StartupError& error) {
    // StartupError derives from CodedError, so this handler must precede that one, or a missing
    // folder would open a box.
    if (!error.silent()) report(error.code(), error.description());
  } catch (const SettingsError& error) {
    // The store's fixed description, then which file and why.
    report(error.code(), error.detail().empty() ? error.description()
                                                : error.description() + "\n" + error.detail());
  } catch (const CodedError& error) {
    report(error.code(), error.description());
  } catch (const std::exception&) {
    const FailureInfo& info = infoOf(Failure::Internal);
    report(info.code, info.description);
  }
  return false;
}

}  // namespace zd
