#include "lifecycle/ShippedFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "common/Ascii.h"
#include "common/NumberReading.h"
#include "common/Files.h"
#include "settings/IniDocument.h"
#include "settings/SettingKeys.h"

namespace zd {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSettingsName = "ZD.ini";
constexpr std::string_view kInformationName = "Current.zdc";
// The top ten rebuilds an empty global table from the information file.
constexpr std::string_view kGlobalTableName = "global.zdc";

bool isShippedFile(const fs::directory_entry& entry) {
  std::error_code ec;
  if (!entry.is_regular_file(ec)) return false;
  const auto perms = entry.status(ec).permissions();
  const auto exec = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  if ((perms & exec) != fs::perms::none) return false;
  return entry.path().filename().string().front() != '.';
}

// The keys the program keeps in the information file itself: the list of
// what the last start unpacked ("del" and "del1", "del2", ...).
bool isProgramsOwnKey(const IniDocument::Entry& entry) {
  const std::string_view prefix = keys::kUnpacked.prefix;
  return equalIgnoringCase(entry.section, keys::kUnpacked.section) && startsWithIgnoringCase(entry.key, prefix) &&
         entry.key.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
}

long long releaseOf(const IniDocument& doc) {
  const auto value = doc.find(keys::kRelease.section, keys::kRelease.name);
  const auto number = value ? readWholeNumber(*value) : std::nullopt;
  return number.value_or(0);
}

// The folder's file with what the shipped one adds: the keys it lacks, or
// on an upgrade every shipped key but the program's own.
std::string merged(const std::string& name, const std::string& own, const std::string& shipped) {
  IniDocument doc = IniDocument::parse(own);
  const IniDocument source = IniDocument::parse(shipped);
  const bool upgrade = name == kInformationName && releaseOf(source) > releaseOf(doc);
  for (const IniDocument::Entry& entry : source.entries()) {
    if (!IniDocument::isValidSectionName(entry.section) || !IniDocument::isValidKeyName(entry.key)) {
      continue;
    }
    const bool replace = upgrade && !isProgramsOwnKey(entry);
    if (replace || !doc.find(entry.section, entry.key)) doc.set(entry.section, entry.key, entry.value);
  }
  return doc.serialize();
}

std::error_code lastError() { return {errno, std::generic_category()}; }

std::optional<InstallFailure> installOne(const fs::path& from, const fs::path& to, WriteCalls& calls) {
  const std::string name = to.filename().string();
  const auto failed = [&name](std::error_code reason) {
    return std::optional<InstallFailure>(InstallFailure{name, reason});
  };
  struct stat st{};
  const bool exists = ::stat(to.c_str(), &st) == 0;
  if (!exists && errno != ENOENT) return failed(lastError());
  const bool settingsFile = name == kSettingsName || name == kInformationName;
  // Most files are there on every start: those need no look at the shipped copy.
  const bool mayBeEmptied = st.st_size == 0 && name != kGlobalTableName;
  if (exists && (!S_ISREG(st.st_mode) || (!mayBeEmptied && !settingsFile))) return std::nullopt;

  std::optional<FileSnapshot> shipped;
  try {
    shipped = readFile(from.string());
  } catch (const std::system_error& e) {
    return failed(e.code());
  }
  if (!shipped) return std::nullopt;

  std::string bytes = shipped->bytes;
  if (exists) {
    const bool emptied = mayBeEmptied && !shipped->bytes.empty();
    if (!emptied) {
      if (!settingsFile) return std::nullopt;
      std::optional<FileSnapshot> own;
      try {
        own = readFile(to.string());
      } catch (const std::system_error&) {
        return std::nullopt;  // start-up's own read reports it
      }
      if (!own) return std::nullopt;
      bytes = merged(name, own->bytes, shipped->bytes);
      if (bytes == own->bytes) return std::nullopt;
    }
  }
  std::error_code reason;
  if (replaceFile(to.string(), bytes, calls, reason)) return std::nullopt;
  // A copy that got as far as its rename is in place but not known to be
  // durable: it goes, so that the next start copies it again.
  struct stat now{};
  if (!exists && ::lstat(to.c_str(), &now) == 0 && S_ISREG(now.st_mode)) ::unlink(to.c_str());
  return failed(reason);
}

}  // namespace

std::vector<std::string> ShippedFileNames(const fs::path& installedFolder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(installedFolder, ec)) {
    if (isShippedFile(entry)) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<InstallFailure> InstallDefaults(const fs::path& installedFolder, const fs::path& folder) {
  return InstallDefaults(installedFolder, folder, systemWriteCalls());
}

std::optional<InstallFailure> InstallDefaults(const fs::path& installedFolder, const fs::path& folder,
                                              WriteCalls& calls) {
  std::error_code ec;
  if (installedFolder.empty() || fs::equivalent(installedFolder, folder, ec)) return std::nullopt;
  std::vector<std::string> names = ShippedFileNames(installedFolder);
  // The settings file last: until it is whole, start-up stops at its first read.
  std::stable_partition(names.begin(), names.end(),
                        [](const std::string& name) { return name != kSettingsName; });
  for (const std::string& name : names) {
    if (auto failure = installOne(installedFolder / name, folder / name, calls)) return failure;
  }
  return std::nullopt;
}

}  // namespace zd
