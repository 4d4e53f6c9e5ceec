/*
 * Searches a folder tree for background files and stores each path under a numbered settings key.
 * BackgroundScan clears the shared counter, opens a batch on the store and lets the recursive
 * dirloop fill it, then sets the random background's menu item by the total and commits. The
 * counter runs on through the recursion, so the numbers stay consecutive across folders.
 */
#include "appearance/BackgroundLibrary.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

#include "common/FileNamePattern.h"
#include "settings/SettingsStore.h"

namespace zd {

namespace {

// GetINIValue gives back at most this many bytes of a value.
constexpr std::size_t kLongestStoredValue = 1023;

// The cast matters where char is signed: the first byte of a UTF-8 "é", 0xC3, would be -61 there
// and pass for a control character.
bool hasControlCharacter(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

enum class EntryKind { File, Folder, Other };

// Links to files count as files; a link to a folder is never followed.
EntryKind kindOf(const std::string& path, unsigned char type) {
  struct stat info {};
  switch (type) {
    case DT_REG: return EntryKind::File;
    case DT_DIR: return EntryKind::Folder;
    case DT_LNK:
      // stat follows the link, so a link whose target is gone gives Other.
      return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? EntryKind::File : EntryKind::Other;
    case DT_UNKNOWN:
      // Some file systems leave the type unknown. lstat looks at the entry itself, so a link is
      // still seen as one and goes round once more as DT_LNK.
      if (lstat(path.c_str(), &info) != 0) return EntryKind::Other;
      if (S_ISDIR(info.st_mode)) return EntryKind::Folder;
      if (S_ISLNK(info.st_mode)) return kindOf(path, DT_LNK);
      return S_ISREG(info.st_mode) ? EntryKind::File : EntryKind::Other;
    default: return EntryKind::Other;
  }
}

}  // namespace

int BackgroundLibrary::BackgroundScan(const std::string& root) {
  const BusyScope busy(s_.window);
  count_ = 0;
  {
    SettingsStore::Batch batch(s_.store);
    dirloop(root, "*.zdcs");
    // With two files or more the item is only enabled; its check mark and stored value stay as the
    // player left them.
    if (count_ <= 1) {
      s_.menu.setChecked(AppearanceItem::RandomBackground, false);
      s_.menu.setEnabled(AppearanceItem::RandomBackground, false);
      s_.store.SetINIValue(keys::kRandomBackground, "0", s_.settingsFile);
    } else {
      s_.menu.setEnabled(AppearanceItem::RandomBackground, true);
    }
    // Entries of a longer earlier scan are not erased here: after five files and then three, bg4
    // and bg5 may remain, and the count marks the list's end.
    s_.store.SetINIValue(keys::kBackgroundCount, std::to_string(count_), s_.settingsFile);
    batch.commit();
  }
  return count_;
}

void BackgroundLibrary::dirloop(std::string thispath, std::string_view thispattern) {
  if (thispath.empty()) return;  // no folder, and never the file system's root by accident
  if (thispath.back() != '/') thispath += '/';
  // Kept until the folder is closed, so that one directory is open at a time at any depth and a
  // folder's own files are numbered before those below it.
  std::vector<std::string> subfolders;
  DIR* folder = opendir(thispath.c_str());
  if (folder == nullptr) return;
  while (const dirent* entry = readdir(folder)) {
    const std::string_view name(entry->d_name);
    if (name.front() == '.') continue;  // hidden, and the folder itself and its parent
    const std::string path = thispath + entry->d_name;
    switch (kindOf(path, entry->d_type)) {
      case EntryKind::File:
        if (matchesWildcard(thispattern, name, LetterCase::Ignored) && path.size() <= kLongestStoredValue && !hasControlCharacter(path)) {
          // Counted only after all the checks, so a file passed over leaves no gap in the numbers.
          ++count_;
          s_.store.SetINIValue(keys::kBackgroundFound.section, keys::kBackgroundFound.name(count_), path, s_.settingsFile);
        }
        break;
      case EntryKind::Folder:
        if (name.find('.') == std::string_view::npos) subfolders.emplace_back(name);
        break;
      case EntryKind::Other: break;
    }
  }
  closedir(folder);
  for (const std::string& subfolder : subfolders) {
    dirloop(thispath + subfolder, thispattern);
    s_.window.letEventsThrough();
  }
}

}  // namespace zd
