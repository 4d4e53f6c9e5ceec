#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lifecycle/Country.h"
#include "lifecycle/OptionSwitches.h"
#include "lifecycle/Startup.h"
#include "tests/support/RecordingModalBoxes.h"

namespace zd::test {

// A temporary program folder with its own files, removed at the end. The
// working folder is put back as well, since start-up moves it.
class TempProgramFolder {
 public:
  TempProgramFolder();
  ~TempProgramFolder();
  TempProgramFolder(const TempProgramFolder&) = delete;
  TempProgramFolder& operator=(const TempProgramFolder&) = delete;

  const std::filesystem::path& path() const { return folder_; }
  // A scratch folder beside the program folder, also removed at the end.
  const std::filesystem::path& outside() const { return outside_; }
  // Writes the bytes as they stand (use "\r\n" for line ends).
  void write(const std::string& name, const std::string& bytes) const;
  bool has(const std::string& name) const;

 private:
  std::filesystem::path root_;
  std::filesystem::path folder_;
  std::filesystem::path outside_;
  std::filesystem::path previousWorkingFolder_;
};

// Whole files, byte for byte (empty for a file that cannot be read), and one
// value of an INI file ("(absent)" where the key is missing).
std::string fileBytes(const std::filesystem::path& file);
void putBytes(const std::filesystem::path& file, const std::string& bytes);
std::string iniValueIn(const std::filesystem::path& file, const char* section, const char* key);

// A settings file and information file as installed, in their CR LF form.
extern const char* const kInstalledSettings;
extern const char* const kInstalledInformation;

// The window and the subsystems' entry points, writing into one journal so
// that a test sees the order of the steps.
class RecordingStartupWindow : public StartupWindow, public OptionMenu, public SoundSwitch {
 public:
  explicit RecordingStartupWindow(std::vector<std::string>& journal) : journal_(journal) {}

  std::string caption;
  std::optional<std::pair<int, int>> sizeTwips;
  bool popupRemoved = false;
  bool backgroundTopLeft = false;
  bool startupMenusEnabled = false;
  std::optional<bool> randomBackgroundChecked;
  std::map<OptionSwitch, bool> checks;  // only the items start-up has set
  std::optional<bool> soundOn;
  bool splashShown = false;
  std::string splashDate;

  // Forgets what start-up set, for the next run in the same test.
  void reset();

  void SetCaption(const std::string& text) override;
  void RemovePopupMenuFromBar() override { popupRemoved = true; }
  void PlaceBackgroundTopLeft() override { backgroundTopLeft = true; }
  void SetSizeTwips(int width, int height) override { sizeTwips = {width, height}; }
  void EnableStartupMenus() override { startupMenusEnabled = true; }
  void SetRandomBackgroundChecked(bool checked) override { randomBackgroundChecked = checked; }
  void ShowSplash(const ReleaseInfo& release) override;
  void SetChecked(OptionSwitch option, bool checked) override { checks[option] = checked; }
  void SetSoundOn(bool on) override { soundOn = on; }

 private:
  std::vector<std::string>& journal_;
};

class RecordingSteps : public StartupSteps {
 public:
  explicit RecordingSteps(std::vector<std::string>& journal) : journal_(journal) {}

  // Called in place of the named step ("unpack", "tables", "game", "send menus",
  // "scan", "background"), e.g. to throw.
  std::map<std::string, std::function<void()>> failAt;

  void UnpackBackgroundPackage() override { step("unpack"); }
  void LoadHighScoreTables() override { step("tables"); }
  void PrepareFirstGame() override { step("game"); }
  void RefreshSendMenus() override { step("send menus"); }
  void ScanBackgrounds() override { step("scan"); }
  void LoadBackgroundFile(const std::string& path) override;

 private:
  void step(const std::string& name);
  std::vector<std::string>& journal_;
};

class FixedCountry : public SystemCountry {
 public:
  std::string name = "Norway";
  std::string LocaleCountryName() override { return name; }
};

}  // namespace zd::test
