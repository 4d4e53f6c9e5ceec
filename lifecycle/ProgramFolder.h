#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace zd {

// The folder that holds the program's files and the two file paths in it.
struct ProgramPaths {
  std::filesystem::path folder;
  std::string settingsFile;     // folder + "/ZD.ini"
  std::string informationFile;  // folder + "/Current.zdc"
  // Where the shipped files come from (the program file's folder); empty
  // when there is none.
  std::filesystem::path installedFolder;

  explicit ProgramPaths(std::filesystem::path programFolder,
                        std::filesystem::path installedFrom = {});
};

struct ProgramFolderChoice {
  std::optional<std::filesystem::path> home;  // --home DIR
  std::filesystem::path programFileFolder;    // where the program file lies
  std::filesystem::path userDataFolder;       // the platform's per-user data folder
};

// The file an install puts beside the program (packaging/CMakeLists.txt): the
// folder is shared by every player of the machine, whoever can write to it.
inline constexpr const char* kInstalledCopyMark = ".installed";

// The file a running copy holds locked (flock), in the folder itself so that
// every copy finds it whatever its environment. Hidden, so no package can
// bring or replace it; kept by the exit clean-up.
inline constexpr const char* kRunningCopyLock = ".zd-running.lock";

// --home wins; otherwise the program file's folder when it can be written to
// and bears no install mark (a copy the player unpacked somewhere), else the
// per-user folder (an installed copy). The folder chosen is created when it
// does not exist.
std::filesystem::path ChooseProgramFolder(
    const ProgramFolderChoice& choice,
    const std::function<bool(const std::filesystem::path&)>& isWritable);

// The same choice with nothing made, for a run that only reads the folder.
std::filesystem::path FindProgramFolder(
    const ProgramFolderChoice& choice,
    const std::function<bool(const std::filesystem::path&)>& isWritable);

bool IsWritableFolder(const std::filesystem::path& folder);

}  // namespace zd
