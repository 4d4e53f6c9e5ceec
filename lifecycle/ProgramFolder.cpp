#include "lifecycle/ProgramFolder.h"

#include <unistd.h>

#include <system_error>
#include <vector>

namespace zd {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsName = "ZD.ini";

bool IsShippedFile(const fs::directory_entry& entry) {
  std::error_code ec;
  if (!entry.is_regular_file(ec)) return false;
  const auto perms = entry.status(ec).permissions();
  const auto exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  if ((perms & exec) != fs::perms::none) return false;
  return entry.path().filename().string().front() != '.';
}

// A file the folder already has is the player's: it stays. A new one appears
// whole or not at all, so an interrupted first start leaves no half a file.
bool CopyIfMissing(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  if (fs::exists(to, ec)) return true;
  fs::path partial = to;
  partial.replace_filename("." + to.filename().string() + ".install");
  if (!fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec)) return false;
  fs::rename(partial, to, ec);
  if (!ec) return true;
  fs::remove(partial, ec);
  return false;
}

}  // namespace

ProgramPaths::ProgramPaths(fs::path programFolder)
    : folder(std::move(programFolder)),
      settingsFile((folder / kSettingsName).string()),
      informationFile((folder / "Current.zdc").string()) {}

fs::path ChooseProgramFolder(const ProgramFolderChoice& choice,
                             const std::function<bool(const fs::path&)>& isWritable) {
  fs::path chosen;
  if (choice.home) {
    chosen = *choice.home;
  } else if (isWritable(choice.programFileFolder)) {
    chosen = choice.programFileFolder;
  } else {
    chosen = choice.userDataFolder;
  }
  std::error_code ec;
  fs::create_directories(chosen, ec);
  // An absolute path keeps the settings paths valid when the working folder moves.
  return fs::absolute(chosen, ec).lexically_normal();
}

bool IsWritableFolder(const fs::path& folder) {
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool InstallDefaults(const fs::path& installedFolder, const fs::path& folder) {
  std::error_code ec;
  if (fs::exists(folder / kSettingsName, ec)) return true;
  if (fs::equivalent(installedFolder, folder, ec)) return false;

  std::vector<fs::path> files;
  fs::path settings;
  for (const auto& entry : fs::directory_iterator(installedFolder, ec)) {
    if (!IsShippedFile(entry)) continue;
    if (entry.path().filename() == kSettingsName) {
      settings = entry.path();
    } else {
      files.push_back(entry.path());
    }
  }
  if (ec || settings.empty()) return false;
  files.push_back(settings);
  for (const auto& file : files) {
    if (!CopyIfMissing(file, folder / file.filename())) return false;
  }
  return true;
}

}  // namespace zd

