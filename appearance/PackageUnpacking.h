#pragma once

#include <string>
#include <vector>

namespace zd {

class BusyWindow;
class ModalBoxes;
class SettingsStore;

struct UnpackServices {
  SettingsStore& store;
  std::string infoFile;       // Current.zdc
  std::string programFolder;  // where the package is unpacked
  ModalBoxes& boxes;
  BusyWindow& window;
  std::vector<std::string> ownedNames;  // never replaced by a packed file
};

// Unpacks the package named by Resources / pack of the information file (a
// relative path from the working folder) into the program folder and lists
// each file written in Resources / del, del1 …, for the clean-up at exit. A
// name that was refused or not written is not listed: the clean-up would
// delete the player's own file of that name. A file already at a name is
// replaced only when the list still names it (a start killed before its
// clean-up); any other is the player's or the program's and is kept. Without a usable package the
// box "Specified package not found." is shown.
void UnpackBackgroundPackage(UnpackServices& services);

}  // namespace zd
