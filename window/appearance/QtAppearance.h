#pragma once

#include <string>
#include <vector>

#include "appearance/AppearanceView.h"
#include "appearance/BackgroundLibrary.h"
#include "appearance/BackgroundLoader.h"
#include "appearance/RandomBackground.h"
#include "lifecycle/ProgramFolder.h"
#include "window/Commands.h"
#include "window/appearance/BoardScheme.h"

namespace zd {

class BoardElements;
class ModalBoxes;
class SettingsStore;
class WorkingFolder;

// The appearance on the board: colour schemes, the background picture, the
// background library and the package, with their menu commands and start-up
// steps. Pictures are read through Qt's image readers (bitmap, JPEG, GIF and
// PNG), from regular files of at most 64 MiB only.
class QtAppearance final : public AppearanceCommands,
                           private PictureView,
                           private AppearanceMenu,
                           private BusyWindow {
 public:
  struct Parts {
    BoardElements& board;
    SettingsStore& store;
    ModalBoxes& boxes;
    WorkingFolder& workingFolder;
    UnitRandom& random;
    ProgramPaths paths;
    // The names a package never replaces, beyond the settings files.
    std::vector<std::string> ownedNames;
  };
  explicit QtAppearance(Parts parts);

  NewGameBackground& newGameBackground() { return random_; }

  // Start-up's steps. Each may throw CodedError.
  void unpackBackgroundPackage();
  void scanBackgrounds();
  void loadBackgroundFile(const std::string& path) { loader_.LoadBackgroundFile(path); }

  // AppearanceCommands
  void LoadBackgroundCommand() override { loader_.LoadBackgroundCommand(); }
  // The designer program is not part of this game: its item stays hidden and does nothing.
  void StartDesigner() override {}
  void ToggleRandomBackground() override { random_.ToggleRandomBackground(); }
  void ToggleStretch() override { loader_.ToggleStretch(); }

 private:
  // PictureView
  PictureLoad showBackgroundPicture(const std::string& path, bool stretched) override;
  // AppearanceMenu
  bool isChecked(AppearanceItem item) const override;
  void setChecked(AppearanceItem item, bool checked) override;
  void setEnabled(AppearanceItem item, bool enabled) override;
  // BusyWindow
  void setBusy(bool busy) override;
  void letEventsThrough() override;

  Parts parts_;
  BoardScheme scheme_;
  BackgroundLoader loader_;
  RandomBackground random_;
  BackgroundLibrary library_;
};

}  // namespace zd
