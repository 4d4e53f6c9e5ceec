/*
 * Reads whole files and replaces them by writing a temporary neighbour and renaming it over the
 * target. FileIdentity ties the two sides together: a caller can compare the one from a read or a
 * replacement with a later statFile to notice a change. Reading returns nothing for a missing file
 * and throws on other errors, while replacing answers a failed step with nothing. The order write,
 * sync, rename, sync folder is what keeps a crash from exposing half a file.
 */
#include "settings/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>

namespace zd {

namespace {

// ENOTDIR counts too: if "a" is a plain file, "a/b" cannot exist.
bool isMissing(int error) { return error == ENOENT || error == ENOTDIR; }

// Must directly follow the failed call, as another call in between could change errno.
[[noreturn]] void throwErrno() { throw std::system_error(errno, std::generic_category()); }

std::int64_t nanoseconds(const timespec& t) {
  // Widened before multiplying, so the product is computed in 64 bits: 2 s and 5 ns give
  // 2000000005.
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

FileIdentity identityOf(const struct stat& st) {
  return FileIdentity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                      static_cast<std::int64_t>(st.st_size), nanoseconds(st.st_mtim),
                      nanoseconds(st.st_ctim)};
}

// Owns one descriptor and closes it on every way out, exceptions included. Copying is barred
// because two owners would close the same number twice, the second time perhaps hitting a file
// opened since. A negative value stands for a failed open and is not closed.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

// "/a/b.ini" gives "/a", "b.ini" gives "." and "/b.ini" gives "/", so the result can be opened as
// a folder.
std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file a write must replace: the path itself, or the end of its chain of
// symbolic links (which need not exist yet). Nothing for a loop of links.
std::optional<std::string> resolveLinks(const std::string& path) {
  std::string target = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st{};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
    // readlink cuts a long target without saying so. One spare byte exposes that: a 10-byte link
    // gets 11 bytes, and a result of 11 means it may be cut. Some file systems report size 0 for
    // links, hence the fallback.
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
    if (n < 0) return target;
    if (static_cast<std::size_t>(n) >= link.size()) return std::nullopt;  // grew meanwhile
    link.resize(static_cast<std::size_t>(n));
    // A relative target counts from the link's own folder: "/etc/zd.ini" pointing to "conf/zd.ini"
    // becomes "/etc/conf/zd.ini".
    target = (!link.empty() && link.front() == '/') ? link : folderOf(target) + "/" + link;
  }
  return std::nullopt;
}

// write may take fewer bytes than offered, so the rest is offered again: 4 taken of 10 leaves 6.
// An interrupted call wrote nothing and is repeated.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool syncFolder(const std::string& folder) {
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dir.valid()) return false;
  // A file system that cannot sync a folder says EINVAL; the rename is then as
  // durable as that file system makes it.
  return ::fsync(dir.get()) == 0 || errno == EINVAL;
}

// Creates the temporary file beside the target, readable and writable as a new
// file would be (the umask applies).
int createTemporary(const std::string& target, std::string& name) {
  std::string folder = folderOf(target);
  std::string base = target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1);
  auto seed = static_cast<unsigned long long>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    name = folder + "/." + base + "." + std::to_string(::getpid()) + "-" +
           std::to_string((seed + attempt) % 1'000'000'007ULL) + ".tmp";
    // O_EXCL refuses an existing name, so another writer's temporary file is not overwritten. Only
    // that refusal moves on to the next number; other errors return at once with errno set.
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::optional<FileIdentity> statFile(const std::string& path) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) {
    if (isMissing(errno)) return std::nullopt;
    throwErrno();
  }
  return identityOf(st);
}

std::optional<FileSnapshot> readFile(const std::string& path) {
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.valid()) {
    if (isMissing(errno)) return std::nullopt;
    throwErrno();
  }
  struct stat st{};
  // Asked of the open descriptor, so the identity belongs to the file being read even if the path
  // is replaced meanwhile.
  if (::fstat(fd.get(), &st) != 0) throwErrno();
  if (S_ISDIR(st.st_mode)) throw std::system_error(EISDIR, std::generic_category());
  FileSnapshot snapshot{identityOf(st), {}};
  std::string& bytes = snapshot.bytes;
  // The spare byte lets a 100-byte file reach its end without growing the buffer. It also keeps
  // the buffer from being empty, where a read of zero bytes would look like the end of a file that
  // reports size 0.
  bytes.resize(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    ssize_t n = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      throwErrno();
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  bytes.resize(used);
  return snapshot;
}

std::optional<FileIdentity> replaceFile(const std::string& path, std::string_view bytes) {
  std::optional<std::string> target = resolveLinks(path);
  if (!target) return std::nullopt;
  struct stat old{};
  bool hadOld = ::stat(target->c_str(), &old) == 0;

  std::string tempName;
  // Made in the target's folder because rename cannot cross file systems.
  Descriptor fd(createTemporary(*target, tempName));
  if (!fd.valid()) return std::nullopt;
  auto fail = [&]() -> std::optional<FileIdentity> {
    ::unlink(tempName.c_str());
    return std::nullopt;
  };
  if (hadOld) {
    // Set before the rename, so the target's name does not show the new file with other
    // permissions.
    if (::fchmod(fd.get(), old.st_mode & 07777) != 0) return fail();
    // Only root can hand the file back to another owner; anyone else already
    // owns what they may rewrite, so a refusal here changes nothing.
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      [[maybe_unused]] int ignored = ::fchown(fd.get(), old.st_uid, old.st_gid);
    }
  }
  // Synced before the rename; otherwise a crash could leave the new name on disk without its
  // contents.
  if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) return fail();
  if (::rename(tempName.c_str(), target->c_str()) != 0) return fail();
  // The rename changes the inode's change time, so the identity is taken after it.
  struct stat now{};
  // The descriptor still refers to the file written here, even if another writer has replaced the
  // path since.
  bool known = ::fstat(fd.get(), &now) == 0;
  // Nothing returned at this point does not mean the old file survived: the path already names the
  // new one.
  if (!syncFolder(folderOf(*target)) || !known) return std::nullopt;
  return identityOf(now);
}

FileAccess& localFileAccess() {
  class Local : public FileAccess {
   public:
    std::optional<FileIdentity> stat(const std::string& path) override { return statFile(path); }
    std::optional<FileSnapshot> read(const std::string& path) override { return readFile(path); }
    std::optional<FileIdentity> replace(const std::string& path, std::string_view bytes) override {
      return replaceFile(path, bytes);
    }
  };
  static Local local;
  return local;
}

}  // namespace zd
