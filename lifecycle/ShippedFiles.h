#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace zd {

class WriteCalls;

// The names of the files the program ships: the regular, non-executable,
// not hidden files of the folder it was installed into, sorted.
std::vector<std::string> ShippedFileNames(const std::filesystem::path& installedFolder);

// A shipped file that could not be installed, with the system's reason.
struct InstallFailure {
  std::string file;
  std::error_code reason;
};

// Run at every start, so that an install cut short is done again: each
// shipped file the folder lacks, or holds empty where the shipped one is not
// (but for global.zdc, which the top ten rebuilds), is copied whole and
// durably; the settings file and the information file get every shipped key
// they lack, with its shipped value, and keep every key they have. An
// information file of an older release (its "release" number below the
// shipped one) takes every shipped key, but for the unpacked-file list the
// program keeps in it. Files that are not regular are left to start-up's
// reads, which refuse them. ZD.ini comes last. Nothing happens when the
// folder is the installed folder. The first failure ends the install; a file
// it was copying is removed.
std::optional<InstallFailure> InstallDefaults(const std::filesystem::path& installedFolder,
                                              const std::filesystem::path& folder);
std::optional<InstallFailure> InstallDefaults(const std::filesystem::path& installedFolder,
                                              const std::filesystem::path& folder,
                                              WriteCalls& calls);

}  // namespace zd
