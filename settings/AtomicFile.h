#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zd {

// What tells one state of a file from another without reading it.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;
  bool operator==(const FileIdentity&) const = default;
};

struct FileSnapshot {
  FileIdentity identity;  // taken before the bytes were read
  std::string bytes;
};

// The file's identity; nothing when the file or a folder on its path does not
// exist. Throws std::system_error on any other failure.
std::optional<FileIdentity> statFile(const std::string& path);

// The whole file; nothing when it does not exist. Throws std::system_error
// when it exists but cannot be opened or read (also for a folder).
std::optional<FileSnapshot> readFile(const std::string& path);

// Replaces the file with the bytes so that, whatever happens, the path names
// either the old file untouched or the complete new one: a temporary file in
// the same folder is written, flushed and synced, then renamed over the old
// one, and the folder is synced. A symbolic link is followed, so its target is
// replaced and the link stays; the old file's permissions are kept. Returns
// the new file's identity, or nothing when any step failed (the temporary
// file is then removed).
std::optional<FileIdentity> replaceFile(const std::string& path, std::string_view bytes);

// The three operations as the store reaches them, so that a test can stand
// in a file system with other properties (such as coarse file times).
class FileAccess {
 public:
  virtual ~FileAccess() = default;
  virtual std::optional<FileIdentity> stat(const std::string& path) = 0;
  virtual std::optional<FileSnapshot> read(const std::string& path) = 0;
  virtual std::optional<FileIdentity> replace(const std::string& path, std::string_view bytes) = 0;
};

// The functions above.
FileAccess& localFileAccess();

}  // namespace zd
