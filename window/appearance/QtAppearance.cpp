/*
 * Joins the appearance classes to the Qt board. Menu commands and start-up steps go in to the
 * loader, the random background or the library. What these need done comes back through the
 * private interfaces implemented here: a picture to show, a menu item to tick or grey, a wait
 * cursor to set. They share the board and the settings file handed over in Parts.
 */
#include "window/appearance/QtAppearance.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "appearance/PackageUnpacking.h"
#include "lifecycle/Startup.h"
#include "common/Files.h"
#include "window/BoardElements.h"
#include "window/Pictures.h"

namespace zd {

namespace {

MenuItem menuItemOf(AppearanceItem item) {
  return item == AppearanceItem::Stretch ? MenuItem::Stretch : MenuItem::RandomBackground;
}

}  // namespace

// Members are set up in the order the header declares them: parts_ comes first because the others
// read from it, then scheme_ for loader_, and loader_ for random_.
QtAppearance::QtAppearance(Parts parts)
    : parts_(std::move(parts)),
      scheme_(parts_.board),
      loader_({parts_.store, parts_.paths.settingsFile, scheme_, *this, *this, parts_.boxes,
               [this] { parts_.workingFolder.Change(parts_.paths.folder.string()); }}),
      random_({parts_.store, parts_.paths.settingsFile, loader_, *this, parts_.boxes, parts_.random}),
      library_({parts_.store, parts_.paths.settingsFile, *this, *this}) {}

void QtAppearance::unpackBackgroundPackage() {
  std::vector<std::string> owned = {"ZD.ini", "Current.zdc", "global.zdc"};
  owned.insert(owned.end(), parts_.ownedNames.begin(), parts_.ownedNames.end());
  UnpackServices services{parts_.store, parts_.paths.informationFile, parts_.paths.folder.string(),
                          parts_.boxes, *this, std::move(owned)};
  UnpackBackgroundPackage(services);
}

void QtAppearance::scanBackgrounds() {
  std::error_code failure;
  const std::filesystem::path root = std::filesystem::current_path(failure);
  // The error code keeps an unreadable working folder from throwing; the scan then gets an empty
  // root.
  library_.BackgroundScan(failure ? std::string() : root.string());
}

PictureLoad QtAppearance::showBackgroundPicture(const std::string& path, bool stretched) {
  QImage picture;
  try {
    // A regular file of a bounded size, or none is read.
    const std::optional<ReadableFile> file = ReadableFile::open(path);
    if (!file) return PictureLoad::Missing;
    const std::string bytes = file->readAll().bytes;
    // The byte array borrows the string's buffer without copying it, so bytes must live until
    // decoding has returned.
    picture = pictureFrom(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
  } catch (const std::system_error& error) {
    // A path that names a folder counts as missing, another system error as unreadable.
    return error.code().value() == EISDIR ? PictureLoad::Missing : PictureLoad::Unreadable;
  }
  if (picture.isNull()) return PictureLoad::Unreadable;
  parts_.board.setBackgroundPicture(picture, stretched);
  return PictureLoad::Shown;
}

bool QtAppearance::isChecked(AppearanceItem item) const {
  return parts_.board.action(menuItemOf(item))->isChecked();
}
void QtAppearance::setChecked(AppearanceItem item, bool checked) {
  parts_.board.action(menuItemOf(item))->setChecked(checked);
}
void QtAppearance::setEnabled(AppearanceItem item, bool enabled) {
  parts_.board.action(menuItemOf(item))->setEnabled(enabled);
}

void QtAppearance::setBusy(bool busy) {
  if (busy) {
    // Override cursors stack up, so a true needs its own matching false.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

// Repainting and timers go on, while clicks and keys stay queued and cannot start a command in the
// middle of the work.
void QtAppearance::letEventsThrough() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace zd
