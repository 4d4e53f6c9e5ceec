/*
 * Unpacks the background package through one reader and lists what was written in the information
 * file. The reader gets its package, destination and protected names before Initialise; the files
 * are then extracted one by one, and their list entries are committed as one batch.
 */
#include "appearance/PackageUnpacking.h"

#include <algorithm>
#include <optional>

#include "appearance/AppearanceView.h"
#include "appearance/clsUnPackage.h"
#include "common/ModalBoxes.h"
#include "common/NumberReading.h"
#include "settings/SettingsStore.h"

namespace zd {

namespace {

// Far above the files of any package (at most 255).
constexpr long long kMaxListed = 32767;

// What the list of a start that was killed before its clean-up still names.
std::vector<std::string> unpackedBefore(UnpackServices& s) {
  std::vector<std::string> names;
  const std::optional<long long> count = readWholeNumber(s.store.GetINIValue(keys::kUnpackedCount, s.infoFile));
  // A missing or unreadable count, zero or a negative one gives an empty list; a count of 40000
  // stops at 32767.
  for (long long i = 1; count && i <= std::min(*count, kMaxListed); ++i) {
    std::string name = s.store.GetINIValue(keys::kUnpacked.section, keys::kUnpacked.name(i), s.infoFile);
    if (!name.empty()) names.push_back(std::move(name));
  }
  return names;
}

}  // namespace

void UnpackBackgroundPackage(UnpackServices& s) {
  clsUnPackage reader(s.ownedNames);
  reader.Buffer("2048");
  reader.Package(s.store.GetINIValue(keys::kPackage, s.infoFile));
  reader.Destination(s.programFolder);
  // Read before the loop below, which writes the same keys again from 1.
  reader.WrittenBefore(unpackedBefore(s));
  if (!reader.Initialise()) {
    s.boxes.ShowMessage("Specified package not found.", "", BoxIcon::Exclamation);
    return;
  }
  // Made after the check, so the hourglass is not up while the message box waits.
  const BusyScope busy(s.window);
  SettingsStore::Batch batch(s.store);
  int listed = 0;
  for (int b = 0; b < reader.NumberOfFiles(); ++b) {
    const std::string name = reader.GetFilename(b);
    if (!reader.ExtractFile(name)) continue;
    // Counts apart from b: if the second of three files is refused, the third is listed as number
    // 2.
    ++listed;
    s.store.SetINIValue(keys::kUnpackedCount, std::to_string(listed), s.infoFile);
    s.store.SetINIValue(keys::kUnpacked.section, keys::kUnpacked.name(listed), name, s.infoFile);
  }
  batch.commit();
}

}  // namespace zd
