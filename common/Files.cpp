#include "common/Files.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <system_error>


namespace zd {

namespace {

bool isDigits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

bool isMissing(int error) { return error == ENOENT || error == ENOTDIR; }

[[noreturn]] void throwErrno() { throw std::system_error(errno, std::generic_category()); }

std::int64_t nanoseconds(const timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

FileIdentity identityOf(const struct stat& st) {
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                      static_cast<std::int64_t>(st.st_size), nanoseconds(st.st_mtim),
                      nanoseconds(st.st_ctim)};
}

std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A file refused for what it is: the reason is complete in itself, so the
// system's text for the code is not added after it.
class RefusedFile final : public std::system_error {
 public:
  RefusedFile(int error, const char* reason) : std::system_error(error, std::generic_category()), reason_(reason) {}
  const char* what() const noexcept override { return reason_; }

 private:
  const char* reason_;
};

[[noreturn]] void refuse(int error, const char* reason) { throw RefusedFile(error, reason); }

// A file the program reads or replaces is a regular file: anything else is
// refused before it is opened, since opening a FIFO or a device can block or
// act on the device.
void refuseUnlessRegular(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return;
  if (S_ISDIR(st.st_mode)) refuse(EISDIR, "a folder, not a regular file");
  if (S_ISFIFO(st.st_mode)) refuse(EINVAL, "a FIFO, not a regular file");
  if (S_ISSOCK(st.st_mode)) refuse(EINVAL, "a socket, not a regular file");
  refuse(EINVAL, "a device, not a regular file");
}

// The file a write must replace: the path itself, or the end of its chain of
// symbolic links (which need not exist yet).
std::string resolveLinks(const std::string& path) {
  std::string target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st{};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n < 0) return target;
    if (static_cast<std::size_t>(n) >= link.size()) refuse(ELOOP, "a link that changes");
    link.resize(static_cast<std::size_t>(n));
    target = (!link.empty() && link.front() == '/') ? link : folderOf(target) + "/" + link;
  }
  refuse(ELOOP, "a loop of links");
}

bool writeAll(WriteCalls& calls, int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    long n = calls.write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

constexpr std::string_view kTemporarySuffix = ".tmp";

// The one rule for a temporary beside `name` in the folder:
// "." + name + "." + pid + "-" + n + ".tmp", with n fresh for each try.
std::string temporaryPath(std::string folder, std::string_view name) {
  if (folder.ends_with('/') && folder.size() > 1) folder.pop_back();
  static const auto seed = static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  // The store's worker and the event thread both make temporaries.
  static std::atomic<unsigned long long> made = 0;
  // Whatever the length of the name it stands for, the temporary's own name
  // stays within the longest a folder takes: "." "." pid "-" n ".tmp" need
  // at most 24 bytes of it.
  name = name.substr(0, std::min<std::size_t>(name.size(), NAME_MAX - 24));
  return folder + "/." + std::string(name) + "." + std::to_string(::getpid()) + "-" +
         std::to_string((seed + made++) % 1'000'000'007ULL) + std::string(kTemporarySuffix);
}

constexpr unsigned kTemporaryAttempts = 100;

std::string nameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Creates the temporary file beside the target, readable and writable as a new
// file would be (the umask applies).
int createTemporary(WriteCalls& calls, const std::string& target, std::string& name) {
  for (unsigned attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    name = temporaryPath(folderOf(target), nameOf(target));
    int fd = calls.createExclusive(name);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

std::optional<FileIdentity> replaceResolved(const std::string& path, std::string_view bytes,
                                            WriteCalls& calls) {
  const std::string target = resolveLinks(path);
  struct stat old{};
  bool hadOld = ::stat(target.c_str(), &old) == 0;
  if (hadOld) refuseUnlessRegular(old);

  std::string tempName;
  FileDescriptor fd(createTemporary(calls, target, tempName));
  if (!fd.valid()) throwErrno();
  auto fail = [&]() -> std::optional<FileIdentity> {
    const int error = errno;
    ::unlink(tempName.c_str());
    errno = error;
    throwErrno();
  };
  if (hadOld) {
    if (::fchmod(fd.get(), old.st_mode & 07777) != 0) return fail();
    // Only root can hand the file back to another owner; anyone else already
    // owns what they may rewrite, so a refusal here changes nothing.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      [[maybe_unused]] int ignored = ::fchown(fd.get(), old.st_uid, old.st_gid);
    }
  }
  if (!writeAll(calls, fd.get(), bytes) || calls.syncFile(fd.get()) != 0) return fail();
  if (calls.rename(tempName, target) != 0) return fail();
  // The rename changes the inode's change time, so the identity is taken after it.
  struct stat now{};
  if (::fstat(fd.get(), &now) != 0) throwErrno();
  // A file system that cannot sync a folder says EINVAL; the rename is then as
  // durable as that file system makes it.
  if (calls.syncFolder(folderOf(target)) != 0 && errno != EINVAL) throwErrno();
  return identityOf(now);
}

}  // namespace

int WriteCalls::createExclusive(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

long WriteCalls::write(int fd, const char* bytes, std::size_t size) {
  return static_cast<long>(::write(fd, bytes, size));
}

int WriteCalls::syncFile(int fd) { return ::fsync(fd); }

int WriteCalls::rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str());
}

int WriteCalls::syncFolder(const std::string& folder) {
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return -1;
  return ::fsync(dir.get());
}

WriteCalls& systemWriteCalls() {
  static WriteCalls calls;
  return calls;
}

std::optional<FileIdentity> statFile(const std::string& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) {
    if (isMissing(errno)) return std::nullopt;
    throwErrno();
  }
  return identityOf(st);
}

bool isRegularFile(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<ReadableFile> ReadableFile::open(const std::string& path, std::int64_t maxBytes) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) {
    if (isMissing(errno)) return std::nullopt;
    throwErrno();
  }
  refuseUnlessRegular(st);
  // Without blocking, in case the path became a FIFO since.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.valid()) {
    if (isMissing(errno)) return std::nullopt;
    throwErrno();
  }
  if (::fstat(fd.get(), &st) != 0) throwErrno();
  refuseUnlessRegular(st);
  if (st.st_size > maxBytes) refuse(EFBIG, maxBytes == kMaxReadBytes ? "larger than 64 MiB" : "too large");
  return ReadableFile(std::move(fd), identityOf(st), maxBytes);
}

std::size_t ReadableFile::readUpTo(std::size_t offset, char* into, std::size_t count) const {
  for (;;) {
    const ssize_t n = ::pread(fd_.get(), into, count, static_cast<off_t>(offset));
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) throwErrno();
  }
}

bool ReadableFile::readAt(std::size_t offset, char* into, std::size_t count) const {
  while (count > 0) {
    const std::size_t n = readUpTo(offset, into, count);
    if (n == 0) return false;
    into += n;
    offset += n;
    count -= n;
  }
  return true;
}

FileSnapshot ReadableFile::readAll() const {
  FileSnapshot snapshot{identity_, {}};
  std::string& bytes = snapshot.bytes;
  const auto limit = static_cast<std::size_t>(std::min(maxBytes_, kMaxReadBytes));
  bytes.resize(std::min(size(), limit) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      // The file grew while it was read.
      if (used > limit) refuse(EFBIG, "grew too large while it was read");
      bytes.resize(std::min(bytes.size() * 2, limit + 1));
    }
    const std::size_t n = readUpTo(used, bytes.data() + used, bytes.size() - used);
    if (n == 0) break;
    used += n;
  }
  bytes.resize(used);
  return snapshot;
}

std::optional<FileSnapshot> readFile(const std::string& path) {
  const std::optional<ReadableFile> file = ReadableFile::open(path);
  if (!file) return std::nullopt;
  return file->readAll();
}

std::optional<FileIdentity> replaceFile(const std::string& path, std::string_view bytes,
                                        WriteCalls& calls, std::error_code& failure) {
  try {
    failure.clear();
    return replaceResolved(path, bytes, calls);
  } catch (const std::system_error& e) {
    failure = e.code();
    return std::nullopt;
  }
}

std::optional<FileIdentity> replaceFile(const std::string& path, std::string_view bytes) {
  std::error_code ignored;
  return replaceFile(path, bytes, systemWriteCalls(), ignored);
}

bool isTemporaryName(std::string_view name) {
  // "." base "." pid "-" n ".tmp"
  if (name.size() < 2 || name.front() != '.' || !name.ends_with(kTemporarySuffix)) return false;
  name.remove_suffix(kTemporarySuffix.size());
  const std::size_t dash = name.rfind('-');
  if (dash == std::string_view::npos) return false;
  const std::size_t dot = name.rfind('.', dash);
  if (dot == std::string_view::npos || dot < 2) return false;
  return isDigits(name.substr(dot + 1, dash - dot - 1)) && isDigits(name.substr(dash + 1));
}

FileInProgress::FileInProgress(const std::string& folder, std::string_view name)
    : folder_(folder), name_(name) {
  WriteCalls& calls = systemWriteCalls();
  for (unsigned attempt = 0; attempt < kTemporaryAttempts && !fd_.valid(); ++attempt) {
    temporary_ = temporaryPath(folder_, name_);
    fd_.reset(calls.createExclusive(temporary_));
    if (!fd_.valid() && errno != EEXIST) throwErrno();
  }
  if (!fd_.valid()) throwErrno();
}

FileInProgress::~FileInProgress() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void FileInProgress::write(std::string_view bytes) {
  if (!writeAll(systemWriteCalls(), fd_.get(), bytes)) throwErrno();
}

void FileInProgress::putInPlace() {
  const std::string path = folder_.ends_with('/') ? folder_ + name_ : folder_ + "/" + name_;
  if (!fd_.close() || ::rename(temporary_.c_str(), path.c_str()) != 0) throwErrno();
  temporary_.clear();
}

namespace {

// The names earlier releases gave their temporaries.
bool isEarlierTemporaryName(std::string_view name) {
  constexpr std::string_view kUnpackPrefix = ".zd-unpack-";
  constexpr std::string_view kInstallSuffix = ".install";
  if (name.starts_with(kUnpackPrefix)) return isDigits(name.substr(kUnpackPrefix.size()));
  return name.size() > kInstallSuffix.size() + 1 && name.front() == '.' && name.ends_with(kInstallSuffix);
}

}  // namespace

void removeStaleTemporaries(const std::filesystem::path& folder, std::filesystem::file_time_type now) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!isTemporaryName(name) && !isEarlierTemporaryName(name)) continue;
    if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) continue;
    const fs::file_time_type changed = fs::last_write_time(entry.path(), ec);
    if (ec || now - changed <= std::chrono::minutes(1)) continue;
    fs::remove(entry.path(), ec);
  }
}

FileAccess& localFileAccess() {
  class Local : public FileAccess {
   public:
    std::optional<FileIdentity> stat(const std::string& path) override { return statFile(path); }
    std::optional<FileSnapshot> read(const std::string& path) override { return readFile(path); }
    std::optional<FileIdentity> replace(const std::string& path, std::string_view bytes,
                                        std::error_code& failure) override {
      return replaceFile(path, bytes, systemWriteCalls(), failure);
    }
  };
  static Local local;
  return local;
}

}  // namespace zd
