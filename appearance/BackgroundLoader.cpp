#include "appearance/BackgroundLoader.h"

#include <optional>
#include <string_view>
#include <utility>

#include "appearance/ColourScheme.h"
#include "common/CodedError.h"
#include "common/ModalBoxes.h"
#include "settings/SettingsStore.h"

namespace zd {

namespace {

// The scheme's colours in the order they are applied, around the Roll
// button's. The dice set comes after every colour: a set the program does
// not know is reported, and must not leave the tables in the colours of the
// background before (dark words on a dark picture).
constexpr std::pair<int, SchemeGroup> kBeforeRollButton[] = {
    {1, SchemeGroup::CategoryLabels}, {2, SchemeGroup::Deselect},  {3, SchemeGroup::Info},
    {13, SchemeGroup::Total},         {4, SchemeGroup::TableWords}, {5, SchemeGroup::GlobalDate},
    {6, SchemeGroup::Subtotal},
};
constexpr int kRollButton = 7;
constexpr std::pair<int, SchemeGroup> kAfterRollButton[] = {
    {8, SchemeGroup::RollsLeft}, {9, SchemeGroup::RollsLeftCaption}, {11, SchemeGroup::TableRows},
    {12, SchemeGroup::BonusTag}, {14, SchemeGroup::YatzyTag}};

Rgb colourOf(const ColourScheme& scheme, int number) {
  const std::optional<Rgb> colour = readColour(scheme.value(number));
  if (!colour) throw CodedError(Failure::TypeMismatch);
  return *colour;
}

}  // namespace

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
  showPicture(picturePath, s_.menu.isChecked(AppearanceItem::Stretch));
  s_.returnToProgramFolder();
  s_.store.SetINIValue(keys::kBackgroundFile, file, s_.settingsFile);
  s_.store.GetINIValue(keys::kBackgroundVersion, file);  // read as the format asks, not interpreted
  ColourScheme::read(s_.store, keys::kBackgroundSection, file).write(s_.store, keys::kColourSchemeSection, s_.settingsFile);
  ApplyColourScheme();
  s_.returnToProgramFolder();
}

void BackgroundLoader::ApplyColourScheme() {
  const ColourScheme scheme = ColourScheme::read(s_.store, keys::kColourSchemeSection, s_.settingsFile);
  for (const auto& [number, group] : kBeforeRollButton) s_.scheme.setTextColour(group, colourOf(scheme, number));
  s_.scheme.setRollButtonColour(colourOf(scheme, kRollButton));
  for (const auto& [number, group] : kAfterRollButton) s_.scheme.setTextColour(group, colourOf(scheme, number));
  // An unknown set leaves the dice in the set they had.
  if (!s_.scheme.setDiceColourSet(scheme.value(ColourScheme::kDiceSet)))
    throw CodedError(Failure::ResourceNotFound);
}

void BackgroundLoader::LoadBackgroundCommand() {
  reportLoadFailures(s_.boxes, [this] {
    const std::optional<std::string> chosen = s_.boxes.ChooseFile("Background files (*.zdcs)|*.zdcs", "");
    if (chosen && !chosen->empty()) {
      LoadBackgroundFile(*chosen);
    } else {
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
      throw;
    }
    SetINIValueQuietly(s_.store, keys::kStretch, stretched ? "1" : "0", s_.settingsFile);
  });
}

}  // namespace zd
