#include "lifecycle/Cleanup.h"

#include <algorithm>
#include <array>
#include <string>
#include <system_error>
#include <vector>

#include "common/Ascii.h"
#include "lifecycle/ProgramFolder.h"
#include "lifecycle/ShippedFiles.h"
#include "settings/SettingsStore.h"
#include "common/FileNamePattern.h"
#include "common/NumberReading.h"

namespace zd {

namespace fs = std::filesystem;

namespace {

// Counts are whole numbers of the 16-bit range; anything larger is treated as
// no number rather than walking billions of keys.
constexpr long long kMaxCount = 32767;

constexpr std::array<std::string_view, 4> kOwnFiles{"ZD.ini", "Current.zdc", "global.zdc", kRunningCopyLock};
// The history of the player's games with its log and the damaged copies kept
// beside it: history.sqlite, history.sqlite-wal, history.sqlite.broken-<date>.
constexpr std::string_view kHistoryFiles = "history.sqlite";

// The program's own files and what it ships, whatever the list names: an
// unpacking never replaces them, so the list cannot name what it wrote there
// (a copy that is its own install source would never get them back).
class ProtectedNames {
 public:
  explicit ProtectedNames(const ProgramPaths& paths) : names_(ShippedFileNames(paths.installedFolder)) {
    names_.insert(names_.end(), kOwnFiles.begin(), kOwnFiles.end());
  }

  bool contains(std::string_view name) const {
    const std::string_view start = name.substr(0, kHistoryFiles.size());
    if (equalIgnoringCase(start, kHistoryFiles)) return true;
    return std::any_of(names_.begin(), names_.end(),
                       [name](const std::string& own) { return equalIgnoringCase(own, name); });
  }

 private:
  std::vector<std::string> names_;
};

// A name with a control character (a NUL ends it early for the system) or a
// folder part is never deleted.
bool isPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos &&
         std::none_of(name.begin(), name.end(), isControlByte);
}

bool hasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }

// Only plain files the player could lose without losing the program: the
// program file and its modules (executable files) are never deleted.
bool isDeletableFile(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (status.type() != fs::file_type::regular) return false;
  const auto executable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  return (status.permissions() & executable) == fs::perms::none;
}

void deleteListed(const fs::path& folder, const std::string& name, const ProtectedNames& kept) {
  if (!isPlainName(name)) return;
  std::error_code ec;
  if (!hasWildcard(name)) {
    if (!kept.contains(name) && isDeletableFile(folder / name)) fs::remove(folder / name, ec);
    return;
  }
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string file = entry.path().filename().string();
    if (!kept.contains(file) && matchesWildcard(name, file, LetterCase::Exact) && isDeletableFile(entry.path())) {
      fs::remove(entry.path(), ec);
    }
  }
}

long long countOf(SettingsStore& store, const SettingKey& key, const std::string& file) {
  const auto count = readWholeNumber(store.GetINIValue(key, file));
  return count && *count <= kMaxCount ? *count : 0;
}

// Empties the numbered keys that hold something; an absent key already reads
// as empty, and writing it would only add lines to the file.
template <typename EachValue>
void emptyNumberedKeys(SettingsStore& store, const NumberedKey& numbered, long long count, const std::string& file,
                       EachValue&& eachValue) {
  for (long long i = 1; i <= count; ++i) {
    const std::string key = numbered.name(i);
    const std::string value = store.GetINIValue(numbered.section, key, file);
    if (value.empty()) continue;
    eachValue(value);
    store.SetINIValue(numbered.section, key, "", file);
  }
}

}  // namespace

void RunCleanup(SettingsStore& store, const ProgramPaths& paths) {
  // The writes land in each file once, when the batch ends; clean-up ignores
  // whether they could be written.
  SettingsStore::Batch batch(store);
  // Each file is cleaned on its own, so one that cannot be read still leaves
  // the other cleaned; clean-up reports nothing.
  const auto passingOverFailure = [](auto&& part) {
    try {
      part();
    } catch (const SettingsError&) {
    }
  };

  passingOverFailure([&] {
    const long long unpacked = countOf(store, keys::kUnpackedCount, paths.informationFile);
    const ProtectedNames kept(paths);
    emptyNumberedKeys(store, keys::kUnpacked, unpacked, paths.informationFile,
                      [&](const std::string& name) { deleteListed(paths.folder, name, kept); });
    store.SetINIValue(keys::kUnpackedCount, "0", paths.informationFile);
  });

  passingOverFailure([&] {
    const long long found = countOf(store, keys::kBackgroundCount, paths.settingsFile);
    emptyNumberedKeys(store, keys::kBackgroundFound, found, paths.settingsFile,
                      [](const std::string&) {});
    store.SetINIValue(keys::kBackgroundCount, "0", paths.settingsFile);
  });
}

}  // namespace zd
