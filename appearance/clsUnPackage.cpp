#include "appearance/clsUnPackage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <random>

#include "common/FileDescriptor.h"
#include "common/NumberReading.h"

namespace zd {

namespace {

constexpr int kDefaultChunk = 2048;
constexpr std::size_t kLongestName = 255;

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

// A regular file opened for reading, without waiting on a FIFO or a device.
std::optional<std::int64_t> openPackage(const std::string& path, FileDescriptor& fd) {
  if (path.empty()) return std::nullopt;
  FileDescriptor opened(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (!opened.valid()) return std::nullopt;
  struct stat info {};
  if (::fstat(opened.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  fd.reset(opened.release());
  return static_cast<std::int64_t>(info.st_size);
}

bool readExactly(int fd, char* into, std::size_t size, std::int64_t offset) {
  while (size > 0) {
    const ssize_t got = ::pread(fd, into, size, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    into += got;
    size -= static_cast<std::size_t>(got);
    offset += got;
  }
  return true;
}

bool writeAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t put = ::write(fd, bytes, size);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

// Whether the folder's file of that name is a regular file (not a link)
// that already holds these bytes of the package. Every start unpacks the
// same package again: a file left as it was costs two reads, where a
// replaced one costs the file system a flush.
bool holdsSameBytes(int folder, const std::string& name, int package, std::int64_t offset,
                    std::int64_t size, std::vector<char>& packed, std::vector<char>& present) {
  FileDescriptor file(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != size)
    return false;
  for (std::int64_t done = 0; done < size;) {
    const auto part = static_cast<std::size_t>(
        std::min<std::int64_t>(size - done, static_cast<std::int64_t>(packed.size())));
    if (!readExactly(package, packed.data(), part, offset + done) ||
        !readExactly(file.get(), present.data(), part, done) ||
        !std::equal(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(part), present.begin()))
      return false;
    done += static_cast<std::int64_t>(part);
  }
  return true;
}

std::int32_t littleEndian32(const unsigned char* b) {
  const std::uint32_t v = std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) |
                          (std::uint32_t{b[3]} << 24);
  return static_cast<std::int32_t>(v);
}

// A fresh name in the folder for the copy in progress; it starts with a dot,
// so the background scan never lists it.
std::string temporaryName() {
  static std::mt19937_64 generator(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      static_cast<std::uint64_t>(::getpid()));
  return ".zd-unpack-" + std::to_string(generator());
}

}  // namespace

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > kLongestName || name == "." || name == "..") return false;
  if (name.size() >= 2 && name[1] == ':' && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
    return false;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) return false;
  }
  return true;
}

clsUnPackage::clsUnPackage(std::vector<std::string> ownedNames) : ownedNames_(std::move(ownedNames)) {}

void clsUnPackage::Package(const std::string& sPassPackage) { package_ = sPassPackage; }

void clsUnPackage::Destination(const std::string& sPassDestination) {
  std::string folder = sPassDestination;
  while (!folder.empty() && (folder.back() == ' ' || folder.back() == '\t')) folder.pop_back();
  for (char& c : folder) {
    if (c == '\\') c = '/';
  }
  if (folder.empty() || folder.back() != '/') folder += '/';
  destination_ = std::move(folder);
}

void clsUnPackage::Buffer(const std::string& iPassBuffer) {
  const std::optional<long long> size = readWholeNumber(iPassBuffer);
  buffer_ = size && *size > 0 && *size <= 32767 ? static_cast<int>(*size) : 0;
}

bool clsUnPackage::Initialise() {
  count_ = 0;
  entries_.clear();
  FileDescriptor fd;
  const std::optional<std::int64_t> length = openPackage(package_, fd);
  if (!length || *length < 8) return false;
  unsigned char header[8];
  if (!readExactly(fd.get(), reinterpret_cast<char*>(header), sizeof header, 0)) return false;
  if (header[0] != 'L' || header[1] != 'B' || header[2] != 'F' || header[3] != 'P') return false;
  const int count = header[7];
  if (count == 0) return false;

  std::int64_t position = 8;
  if (position + 5 * count > *length) return false;
  std::vector<unsigned char> directory(static_cast<std::size_t>(5 * count));
  if (!readExactly(fd.get(), reinterpret_cast<char*>(directory.data()), directory.size(), position)) return false;
  position += 5 * count;

  std::vector<PackageEntry> entries(static_cast<std::size_t>(count));
  std::int64_t namesLength = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const unsigned char* raw = &directory[5 * i];
    entries[i].name.resize(raw[0]);
    entries[i].size = littleEndian32(raw + 1);
    if (entries[i].size < 0) return false;
    namesLength += raw[0];
  }
  if (position + namesLength > *length) return false;
  for (PackageEntry& entry : entries) {
    if (!readExactly(fd.get(), entry.name.data(), entry.name.size(), position)) return false;
    position += static_cast<std::int64_t>(entry.name.size());
  }
  // At most 255 sizes below 2^31 each: the sum cannot overflow 64 bits.
  for (PackageEntry& entry : entries) {
    entry.dataOffset = position;
    position += entry.size;
  }
  if (position > *length) return false;

  entries_ = std::move(entries);
  count_ = count;
  return true;
}

std::string clsUnPackage::GetFilename(int bFileNumber) const {
  if (bFileNumber < 0 || bFileNumber >= count_) return {};
  return entries_[static_cast<std::size_t>(bFileNumber)].name;
}

bool clsUnPackage::isOwnedName(std::string_view name) const {
  for (const std::string& owned : ownedNames_) {
    if (equalIgnoringCase(owned, name)) return true;
  }
  return false;
}

bool clsUnPackage::ExtractFile(const std::string& sFilename) {
  if (count_ == 0 && !Initialise()) return false;
  const PackageEntry* found = nullptr;
  for (const PackageEntry& entry : entries_) {
    if (equalIgnoringCase(entry.name, sFilename)) found = &entry;
  }
  if (found == nullptr || !isPlainFileName(sFilename) || isOwnedName(sFilename)) return false;
  const std::size_t chunk = static_cast<std::size_t>(buffer_ > 0 ? buffer_ : kDefaultChunk);

  FileDescriptor package;
  const std::optional<std::int64_t> length = openPackage(package_, package);
  if (!length || found->dataOffset + found->size > *length) return false;
  FileDescriptor folder(::open(destination_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.valid()) return false;

  // Chunks go many at a time, each read and write moving whole chunks (the
  // last one may be short): two system calls for every 2 KiB would make the
  // copy several times slower than the disk.
  constexpr std::size_t kBytesPerCall = std::size_t{1} << 20;
  const std::size_t block = chunk * std::max<std::size_t>(1, kBytesPerCall / chunk);
  std::vector<char> buffer(
      static_cast<std::size_t>(std::min<std::int64_t>(found->size, static_cast<std::int64_t>(block))));
  if (std::vector<char> present(buffer.size());
      holdsSameBytes(folder.get(), sFilename, package.get(), found->dataOffset, found->size, buffer, present))
    return true;

  // The copy goes to a new file of its own, which then replaces the name: a
  // link planted at the name is replaced, never written through, and a copy
  // that fails leaves nothing behind.
  std::string temporary;
  FileDescriptor out;
  for (int attempt = 0; attempt < 16 && !out.valid(); ++attempt) {
    temporary = temporaryName();
    out.reset(::openat(folder.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!out.valid() && errno != EEXIST) return false;
  }
  if (!out.valid()) return false;

  std::int64_t offset = found->dataOffset;
  std::int64_t left = found->size;
  bool copied = true;
  while (copied && left > 0) {
    const std::size_t size = left < static_cast<std::int64_t>(block) ? static_cast<std::size_t>(left) : block;
    copied = readExactly(package.get(), buffer.data(), size, offset) && writeAll(out.get(), buffer.data(), size);
    offset += static_cast<std::int64_t>(size);
    left -= static_cast<std::int64_t>(size);
  }
  // Not synced: every start unpacks the package again, so a file that a
  // power cut lost comes back at the next start.
  copied = out.close() && copied;
  if (copied && ::renameat(folder.get(), temporary.c_str(), folder.get(), sFilename.c_str()) == 0) return true;
  ::unlinkat(folder.get(), temporary.c_str(), 0);
  return false;
}

bool clsUnPackage::Remove(const std::string& sFilename) {
  if (!isPlainFileName(sFilename)) return false;
  return ::unlink((destination_ + sFilename).c_str()) == 0;
}

}  // namespace zd
