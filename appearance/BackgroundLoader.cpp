/*
 * Puts a background file's picture and colours on the board and keeps them in the settings file.
 * The scheme is copied from the background file to the settings file and applied from there. The
 * two menu commands run inside reportLoadFailures, which shows a failure in a box, while
 * LoadBackgroundFile and ApplyColourScheme pass it to their caller. The Stretch check mark holds
 * the current mode for both loading and toggling.
 */
#include "appearance/BackgroundLoader.h"

#include <optional>
#include <string_view>
#include <utility>

#include "appearance/ColourScheme.h"
#include "common/CodedError.h"
#include "common/ModalBoxes.h"
#include "settings/SettingsStore.h"

namespace zd {

// Whichever separator comes last counts: "/home/bg\sea.zdcs" with "sea.jpg" gives
// "/home/bg\sea.jpg", and a bare "sea.zdcs" gives "sea.jpg".
std::string picturePathOf(const std::string& backgroundFile, const std::string& picture) {
  const std::size_t slash = backgroundFile.find_last_of("\\/");
  if (slash == std::string::npos) return picture;
  return backgroundFile.substr(0, slash + 1) + picture;
}

std::string openablePath(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

std::string loadFailureText(const CodedError& error) {
  return "Error (" + std::to_string(error.code()) + ")\n" + error.description();
}

void reportLoadFailures(ModalBoxes& boxes, const std::function<void()>& step) {
  try {
    step();
  } catch (const CodedError& error) {
    showError(boxes, loadFailureText(error));
  } catch (const std::exception&) {
    showError(boxes, loadFailureText(CodedError(Failure::Internal)));
  }
}

void BackgroundLoader::showPicture(const std::string& path, bool stretched) {
  switch (s_.pictures.showBackgroundPicture(openablePath(path), stretched)) {
    case PictureLoad::Shown: return;
    case PictureLoad::Missing: throw CodedError(Failure::FileNotFound);
    case PictureLoad::Unreadable: throw CodedError(Failure::InvalidPicture);
  }
}

void BackgroundLoader::LoadBackgroundFile(const std::string& file) {
  const std::string picture = s_.store.GetINIValue(keys::kPicture, file);
  const std::string picturePath = picturePathOf(file, picture);
  s_.store.SetINIValue(keys::kBackgroundPicture, picturePath, s_.settingsFile);
  // Throws when the picture does not load, and so stands before the writes that make this file the
  // current background.
  showPicture(picturePath, s_.menu.isChecked(AppearanceItem::Stretch));
  s_.returnToProgramFolder();
  s_.store.SetINIValue(keys::kBackgroundFile, file, s_.settingsFile);
  s_.store.GetINIValue(keys::kBackgroundVersion, file);  // read as the format asks, not interpreted
  // The values are copied as text, unchecked. With "red" in c3, ApplyColourScheme throws after c1
  // and c2 are set, when the picture and the stored scheme are already the new ones.
  ColourScheme::read(s_.store, keys::kBackgroundSection, file).write(s_.store, keys::kColourSchemeSection, s_.settingsFile);
  ApplyColourScheme();
  s_.returnToProgramFolder();
}

void BackgroundLoader::ApplyColourScheme() {
  ColourScheme::read(s_.store, keys::kColourSchemeSection, s_.settingsFile).applyTo(s_.scheme);
}

void BackgroundLoader::LoadBackgroundCommand() {
  reportLoadFailures(s_.boxes, [this] {
    const std::optional<std::string> chosen = s_.boxes.ChooseFile("Background files (*.zdcs)|*.zdcs", "");
    if (chosen && !chosen->empty()) {
      LoadBackgroundFile(*chosen);
    } else {
      // The file dialog may have changed the working folder, so a cancelled choice restores it
      // too.
      s_.returnToProgramFolder();
    }
  });
}

void BackgroundLoader::ToggleStretch() {
  reportLoadFailures(s_.boxes, [this] {
    const std::string picturePath = s_.store.GetINIValue(keys::kBackgroundPicture, s_.settingsFile);
    const bool stretched = !s_.menu.isChecked(AppearanceItem::Stretch);
    s_.menu.setChecked(AppearanceItem::Stretch, stretched);
    try {
      showPicture(picturePath, stretched);
    } catch (const CodedError&) {
      s_.menu.setChecked(AppearanceItem::Stretch, !stretched);  // the check mark tells how the picture is shown
      // Passed on so that reportLoadFailures shows the box and the stored value below is not
      // written.
      throw;
    }
    SetINIValueQuietly(s_.store, keys::kStretch, stretched ? "1" : "0", s_.settingsFile);
  });
}

}  // namespace zd
