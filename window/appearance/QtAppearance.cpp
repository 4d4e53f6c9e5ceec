#include "window/appearance/QtAppearance.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "appearance/PackageUnpacking.h"
#include "game/Categories.h"
#include "lifecycle/Startup.h"
#include "common/Files.h"
#include "window/BoardElements.h"
#include "window/Pictures.h"

namespace zd {

namespace {

QColor qColour(Rgb c) { return QColor(c.red, c.green, c.blue); }

// The colour of the text; a disabled label keeps the grey of its palette.
void setTextColourOf(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Active, QPalette::WindowText, colour);
  palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
  widget->setPalette(palette);
}

MenuItem menuItemOf(AppearanceItem item) {
  return item == AppearanceItem::Stretch ? MenuItem::Stretch : MenuItem::RandomBackground;
}

}  // namespace

QtAppearance::QtAppearance(Parts parts)
    : parts_(std::move(parts)),
      loader_({parts_.store, parts_.paths.settingsFile, *this, *this, *this, parts_.boxes,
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
  library_.BackgroundScan(failure ? std::string() : root.string());
}

void QtAppearance::setTextColour(SchemeGroup group, Rgb rgb) {
  const QColor colour = qColour(rgb);
  BoardElements& board = parts_.board;
  const auto plain = [&](BoardLabel which) { setTextColourOf(board.label(which), colour); };
  switch (group) {
    case SchemeGroup::CategoryLabels:
      for (const CategoryInfo& info : allCategories()) setTextColourOf(board.categoryLabel(info.id), colour);
      return;
    case SchemeGroup::Deselect: return plain(BoardLabel::Deselect);
    case SchemeGroup::Info: return plain(BoardLabel::Info);
    case SchemeGroup::Total: return plain(BoardLabel::Total);
    case SchemeGroup::TableWords:
      plain(BoardLabel::LocalWord);
      plain(BoardLabel::GlobalWord);
      setTextColourOf(board.marker(TableMarker::Local), colour);
      setTextColourOf(board.marker(TableMarker::Global), colour);
      return;
    case SchemeGroup::GlobalDate: return plain(BoardLabel::GlobalDate);
    case SchemeGroup::Subtotal: return plain(BoardLabel::Subtotal);
    case SchemeGroup::RollsLeft: return plain(BoardLabel::RollsLeft);
    case SchemeGroup::RollsLeftCaption: return plain(BoardLabel::RollsLeftCaption);
    case SchemeGroup::TableRows:
      for (TableLabel kind : {TableLabel::LocalName, TableLabel::LocalPoints, TableLabel::GlobalName,
                              TableLabel::GlobalPoints}) {
        for (int row = 1; row <= 10; ++row) setTextColourOf(board.tableLabel(kind, row), colour);
      }
      return;
    case SchemeGroup::BonusTag: return plain(BoardLabel::BonusTag);
    case SchemeGroup::YatzyTag: return plain(BoardLabel::YatzyTag);
  }
}

void QtAppearance::setRollButtonColour(Rgb rgb) {
  QPushButton* roll = parts_.board.rollButton();
  QPalette palette = roll->palette();
  palette.setColor(QPalette::Button, qColour(rgb));
  roll->setPalette(palette);
}

bool QtAppearance::setDiceColourSet(const std::string& set) {
  return parts_.board.setDiceColourSet(QString::fromStdString(set));
}

PictureLoad QtAppearance::showBackgroundPicture(const std::string& path, bool stretched) {
  QImage picture;
  try {
    // A regular file of a bounded size, or none is read.
    const std::optional<ReadableFile> file = ReadableFile::open(path);
    if (!file) return PictureLoad::Missing;
    const std::string bytes = file->readAll().bytes;
    picture = pictureFrom(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
  } catch (const std::system_error& error) {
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
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

void QtAppearance::letEventsThrough() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace zd
