#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "common/FileDescriptor.h"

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

// Far above any real settings file; a larger one (or an endless device behind
// a link) is refused rather than read into memory.
constexpr std::int64_t kMaxReadBytes = 64 * 1024 * 1024;

// The file's identity; nothing when the file or a folder on its path does not
// exist. Throws std::system_error on any other failure.
std::optional<FileIdentity> statFile(const std::string& path);

// The whole file; nothing when it does not exist. Throws std::system_error
// when it exists but cannot be opened or read, when it is no regular file
// (EISDIR for a folder, EINVAL for a FIFO, a device or a socket, each refused
// without waiting for a writer) or when it is larger than kMaxReadBytes
// (EFBIG). The error's text names the reason.
std::optional<FileSnapshot> readFile(const std::string& path);

// A file opened as readFile opens it, to be read in parts: a large file is
// read straight to where its bytes go, without a copy of the whole of it.
class ReadableFile {
 public:
  // Nothing when the file does not exist; throws as readFile does.
  static std::optional<ReadableFile> open(const std::string& path);

  // The size when it was opened.
  std::size_t size() const { return identity_.size > 0 ? static_cast<std::size_t>(identity_.size) : 0; }
  // `count` bytes from `offset` into `into`; false when the file no longer
  // holds them all. Throws std::system_error when a read fails.
  bool readAt(std::size_t offset, char* into, std::size_t count) const;
  // The whole file as it is now, as readFile gives it.
  FileSnapshot readAll() const;

 private:
  ReadableFile(FileDescriptor fd, const FileIdentity& identity) : fd_(std::move(fd)), identity_(identity) {}
  // One read of at most `count` bytes from `offset`; 0 at the end.
  std::size_t readUpTo(std::size_t offset, char* into, std::size_t count) const;
  FileDescriptor fd_;
  FileIdentity identity_;
};

// The system calls of replaceFile, so that a test can make any one of them
// fail. Each returns what the system call returns and leaves errno set.
class WriteCalls {
 public:
  virtual ~WriteCalls() = default;
  virtual int createExclusive(const std::string& path);  // open(O_CREAT | O_EXCL), mode 0666
  virtual long write(int fd, const char* bytes, std::size_t size);
  virtual int syncFile(int fd);
  virtual int rename(const std::string& from, const std::string& to);
  virtual int syncFolder(const std::string& folder);
};

// The calls as the system makes them.
WriteCalls& systemWriteCalls();

// Replaces the file with the bytes so that, whatever happens, the path names
// either the old file untouched or the complete new one: a temporary file in
// the same folder is written, flushed and synced, then renamed over the old
// one, and the folder is synced. A symbolic link is followed, so its target is
// replaced and the link stays, but only when that target is a regular file or
// does not exist yet (a link to a device or a folder is never replaced); the
// old file's permissions are kept. Returns the new file's identity, or nothing
// when any step failed; the temporary file is then removed and failure holds
// the reason (ELOOP for a loop of links, EEXIST when no temporary name was
// free).
std::optional<FileIdentity> replaceFile(const std::string& path, std::string_view bytes,
                                        WriteCalls& calls, std::error_code& failure);
std::optional<FileIdentity> replaceFile(const std::string& path, std::string_view bytes);

// Whether a name in the folder is one of replaceFile's temporary files.
bool isTemporaryName(std::string_view name);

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
