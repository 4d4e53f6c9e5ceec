#pragma once

#include <functional>
#include <string>

#include "appearance/AppearanceView.h"

namespace zd {

class CodedError;
class ModalBoxes;
class SettingsStore;

struct AppearanceServices {
  SettingsStore& store;
  std::string settingsFile;  // ZD.ini
  SchemeView& scheme;
  PictureView& pictures;
  AppearanceMenu& menu;
  ModalBoxes& boxes;
  // Makes the program folder the working folder again.
  std::function<void()> returnToProgramFolder;
};

// The picture named by a background file's picture value: the file's path up
// to its last folder separator, then the name. "\" separates folders as "/"
// does, so that files made on Windows keep working; the text is kept as
// written, for Path / bgpic.
std::string picturePathOf(const std::string& backgroundFile, const std::string& picture);
// The path as this system opens it: every "\" a "/".
std::string openablePath(std::string path);

// "Error (" code ")" and the description on the next line, as every failure
// of loading a background is shown.
std::string loadFailureText(const CodedError& error);
// Runs a step of a command; a failure it raises is shown in that box.
void reportLoadFailures(ModalBoxes& boxes, const std::function<void()>& step);

// Loads background files and applies their colour schemes, and carries out
// the two commands of the picture.
class BackgroundLoader {
 public:
  explicit BackgroundLoader(AppearanceServices services) : s_(std::move(services)) {}

  // Shows the file's picture, copies its scheme to the settings file and
  // applies it. Throws CodedError: when the picture does not load, nothing
  // but Path / bgpic has changed.
  void LoadBackgroundFile(const std::string& file);
  // Applies Color / c1 … c14 of the settings file. Throws CodedError at the
  // first value that does not apply; the groups before it keep their colours.
  void ApplyColourScheme();

  // "&Load background..."
  void LoadBackgroundCommand();
  // "S&tretch background picture"
  void ToggleStretch();

 private:
  void showPicture(const std::string& path, bool stretched);

  AppearanceServices s_;
};

}  // namespace zd
