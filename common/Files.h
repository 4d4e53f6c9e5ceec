#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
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

// The one layer through which the program reads and writes files. Every file
// it reads can be hostile: only regular files are opened, without waiting on a
// FIFO or a device, and never beyond a size cap. Every file it writes is put
// in place whole, from a temporary beside it named by one rule, so that one
// clean-up at start removes what a killed writer left.

// Far above any real settings file; a larger one (or an endless device behind
// a link) is refused rather than read into memory.
constexpr std::int64_t kMaxReadBytes = 64 * 1024 * 1024;

// The file's identity; nothing when the file or a folder on its path does not
// exist. Throws std::system_error on any other failure.
std::optional<FileIdentity> statFile(const std::string& path);

// Whether the path (its links followed) names a regular file; false for
// anything missing, unreadable or of another kind.
bool isRegularFile(const std::string& path);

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
  // Nothing when the file does not exist; throws as readFile does, with
  // EFBIG above maxBytes.
  static std::optional<ReadableFile> open(const std::string& path, std::int64_t maxBytes = kMaxReadBytes);

  // The size when it was opened.
  std::size_t size() const { return identity_.size > 0 ? static_cast<std::size_t>(identity_.size) : 0; }
  // `count` bytes from `offset` into `into`; false when the file no longer
  // holds them all. Throws std::system_error when a read fails.
  bool readAt(std::size_t offset, char* into, std::size_t count) const;
  // The whole file as it is now, as readFile gives it (never more than
  // kMaxReadBytes, whatever the cap it was opened with).
  FileSnapshot readAll() const;
  // The open descriptor, for a library that reads the file itself; it stays
  // this object's to close.
  int descriptor() const { return fd_.get(); }

 private:
  ReadableFile(FileDescriptor fd, const FileIdentity& identity, std::int64_t maxBytes)
      : fd_(std::move(fd)), identity_(identity), maxBytes_(maxBytes) {}
  // One read of at most `count` bytes from `offset`; 0 at the end.
  std::size_t readUpTo(std::size_t offset, char* into, std::size_t count) const;
  FileDescriptor fd_;
  FileIdentity identity_;
  std::int64_t maxBytes_;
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

// A new file written in parts under a temporary name beside its final one,
// and put in place by rename only when whole: a link planted at the name is
// replaced, never written through, and a file not put in place leaves
// nothing behind. Not synced: for files the program makes again at every
// start.
class FileInProgress {
 public:
  // Throws std::system_error when no temporary can be made in the folder.
  FileInProgress(const std::string& folder, std::string_view name);
  ~FileInProgress();
  FileInProgress(const FileInProgress&) = delete;
  FileInProgress& operator=(const FileInProgress&) = delete;

  // Throws std::system_error; a write that takes nothing ends in ENOSPC.
  void write(std::string_view bytes);
  // Closes the file and renames it to its name; throws std::system_error.
  void putInPlace();

 private:
  std::string folder_;
  std::string name_;
  std::string temporary_;
  FileDescriptor fd_;
};

// Whether a name in a folder is a temporary file of this layer's writers:
// "." name "." process "-" number ".tmp".
bool isTemporaryName(std::string_view name);

// Removes what writers killed half-way left in the folder: temporaries named
// by isTemporaryName or by the rules of earlier releases (".zd-unpack-" and a
// number, "." name ".install"), regular files only, last changed more than a
// minute before now (a live writer keeps its file for milliseconds, and
// another copy of the game may share the folder).
void removeStaleTemporaries(const std::filesystem::path& folder, std::filesystem::file_time_type now);

// The three operations as the store reaches them, so that a test can stand
// in a file system with other properties (such as coarse file times).
class FileAccess {
 public:
  virtual ~FileAccess() = default;
  virtual std::optional<FileIdentity> stat(const std::string& path) = 0;
  virtual std::optional<FileSnapshot> read(const std::string& path) = 0;
  // Nothing, with the reason in failure, when the file could not be replaced.
  virtual std::optional<FileIdentity> replace(const std::string& path, std::string_view bytes,
                                              std::error_code& failure) = 0;
};

// The functions above.
FileAccess& localFileAccess();

}  // namespace zd
