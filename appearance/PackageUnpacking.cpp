#include "appearance/PackageUnpacking.h"

#include "appearance/AppearanceView.h"
#include "appearance/clsUnPackage.h"
#include "common/ModalBoxes.h"
#include "settings/SettingsStore.h"

namespace zd {

void UnpackBackgroundPackage(UnpackServices& s) {
  clsUnPackage reader(s.ownedNames);
  reader.Buffer("2048");
  reader.Package(s.store.GetINIValue(keys::kPackage, s.infoFile));
  reader.Destination(s.programFolder);
  if (!reader.Initialise()) {
    s.boxes.ShowMessage("Specified package not found.", "", BoxIcon::Exclamation);
    return;
  }
  const BusyScope busy(s.window);
  SettingsStore::Batch batch(s.store);
  int listed = 0;
  for (int b = 0; b < reader.NumberOfFiles(); ++b) {
    const std::string name = reader.GetFilename(b);
    if (!reader.ExtractFile(name)) continue;
    ++listed;
    s.store.SetINIValue(keys::kUnpackedCount, std::to_string(listed), s.infoFile);
    s.store.SetINIValue(keys::kUnpacked.section, keys::kUnpacked.name(listed), name, s.infoFile);
  }
  batch.commit();
}

}  // namespace zd
