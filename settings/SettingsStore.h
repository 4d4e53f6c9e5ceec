#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "common/CodedError.h"
#include "settings/SettingKeys.h"

namespace zd {

class FileAccess;

// An internal failure of the store: the code of the failure, the operation
// ("GetINIValue" or "SetINIValue") and its fixed description, and the file
// with the system's reason (such as "/home/p/ZD.ini: File too large").
class SettingsError : public CodedError {
 public:
  SettingsError(int code, std::string source, std::string description, std::string detail = {})
      : CodedError(code, std::move(description)),
        source_(std::move(source)),
        detail_(std::move(detail)) {}
  const std::string& source() const { return source_; }
  const std::string& detail() const { return detail_; }

 private:
  std::string source_;
  std::string detail_;
};

// The one access layer for the INI-form files (ZD.ini, Current.zdc, *.zdcs).
// Reads see every earlier write and every change another program made
// between calls. Writes replace the file atomically.
class SettingsStore {
 public:
  // Immediate: a write returns once the file is on disk. InBackground: a
  // write returns at once and a worker thread replaces the file (syncing it
  // costs milliseconds that a window being built should not wait for). While
  // a file is being written, reads see the bytes being written, a write that
  // changes nothing returns at once and any other write waits for it first.
  // The store's destructor waits for every write.
  enum class Writing { Immediate, InBackground };

  explicit SettingsStore(Writing writing = Writing::Immediate);
  // Reaches the files through the given access (which must outlive the store,
  // and take calls from a worker thread when writing in the background).
  explicit SettingsStore(FileAccess& files, Writing writing = Writing::Immediate);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The value, at most 1023 bytes; empty where file, section or key is missing.
  // Throws SettingsError when the file exists but cannot be read (the code is
  // the errno), so that such a file never passes for an empty one.
  std::string GetINIValue(std::string_view strSection, std::string_view strEntry,
                          const std::string& strINIFileName);
  // True when the value was stored (outside a batch: on disk, or handed to
  // the worker when writing in the background; a write that fails there
  // leaves the old file, which the next read sees). False, with the file
  // untouched, when it could not be written or a name cannot be stored
  // (empty, blanks at its ends, a line break, ']' in a section, '=' in a key).
  // Throws SettingsError when the file exists but cannot be read, since the
  // write would have to start from its content.
  bool SetINIValue(std::string_view strSection, std::string_view strEntry,
                   std::string_view strSetting, const std::string& strINIFileName);

  // The same, for a key of the program's table.
  std::string GetINIValue(const SettingKey& key, const std::string& file) {
    return GetINIValue(key.section, key.name, file);
  }
  bool SetINIValue(const SettingKey& key, std::string_view value, const std::string& file) {
    return SetINIValue(key.section, key.name, value, file);
  }

  // While off, a write to a file that does not exist returns false and
  // creates nothing, so that a start that failed leaves no file of a few
  // keys behind for the next start to take for the real one. On at first.
  void setCreatesMissingFiles(bool creates);

  // Waits until the file's writes have reached the disk: the reason when the
  // last replacement of the file failed (since the last call), else none.
  // For what the player would lose unseen, such as a score.
  std::error_code settle(const std::string& file);

  // While a Batch lives, writes are kept in memory (reads see them) and each
  // touched file is written once when the outermost Batch ends. Each file is
  // then read afresh and the batch's writes are applied to it in their order,
  // so a change another program made meanwhile is kept.
  class Batch {
   public:
    explicit Batch(SettingsStore& store);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // Ends the scope now (the outermost one writes the files); false when a
    // file could not be written, and then none of the batch's writes to that
    // file is stored. The destructor commits a scope not yet committed.
    bool commit();

   private:
    SettingsStore& store_;
    bool done_ = false;
  };

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// For callers that report nothing (the menu commands, the game): a write whose
// failure, returned or thrown, is passed over.
void SetINIValueQuietly(SettingsStore& store, std::string_view section, std::string_view key,
                        std::string_view value, const std::string& file);
// ... and a read whose failure gives the value of a missing key (empty).
std::string GetINIValueQuietly(SettingsStore& store, std::string_view section,
                               std::string_view key, const std::string& file);
inline void SetINIValueQuietly(SettingsStore& store, const SettingKey& key, std::string_view value,
                               const std::string& file) {
  SetINIValueQuietly(store, key.section, key.name, value, file);
}
inline std::string GetINIValueQuietly(SettingsStore& store, const SettingKey& key, const std::string& file) {
  return GetINIValueQuietly(store, key.section, key.name, file);
}

}  // namespace zd
