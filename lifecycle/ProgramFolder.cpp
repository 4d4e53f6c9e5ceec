#include "lifecycle/ProgramFolder.h"

#include <unistd.h>

#include <system_error>

namespace zd {

namespace fs = std::filesystem;

namespace {

// Any entry of that name counts, a link included: a folder that might be shared
// is never taken for one player's own.
bool bearsInstallMark(const fs::path& folder) {
  std::error_code ec;
  return fs::symlink_status(folder / kInstalledCopyMark, ec).type() != fs::file_type::not_found &&
         !ec;
}

}  // namespace

ProgramPaths::ProgramPaths(fs::path programFolder, fs::path installedFrom)
    : folder(std::move(programFolder)),
      settingsFile((folder / "ZD.ini").string()),
      informationFile((folder / "Current.zdc").string()),
      installedFolder(std::move(installedFrom)) {}

fs::path FindProgramFolder(const ProgramFolderChoice& choice,
                           const std::function<bool(const fs::path&)>& isWritable) {
  fs::path chosen;
  if (choice.home) {
    chosen = *choice.home;
  } else if (!bearsInstallMark(choice.programFileFolder) && isWritable(choice.programFileFolder)) {
    chosen = choice.programFileFolder;
  } else {
    chosen = choice.userDataFolder;
  }
  std::error_code ec;
  // An absolute path keeps the settings paths valid when the working folder moves.
  return fs::absolute(chosen, ec).lexically_normal();
}

fs::path ChooseProgramFolder(const ProgramFolderChoice& choice,
                             const std::function<bool(const fs::path&)>& isWritable) {
  fs::path chosen = FindProgramFolder(choice, isWritable);
  std::error_code ec;
  fs::create_directories(chosen, ec);
  return chosen;
}

bool IsWritableFolder(const fs::path& folder) {
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace zd

