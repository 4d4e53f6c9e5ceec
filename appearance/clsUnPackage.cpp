#include "appearance/clsUnPackage.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <system_error>

#include "common/Ascii.h"
#include "common/Files.h"
#include "common/NumberReading.h"

namespace zd {

namespace {

constexpr int kDefaultChunk = 2048;
constexpr std::size_t kLongestName = 255;

// The package, read in parts however large it is: only what its directory
// names is read. Nothing when it is missing or no regular file.
std::optional<ReadableFile> openPackage(const std::string& path) {
  try {
    return ReadableFile::open(path, std::numeric_limits<std::int64_t>::max());
  } catch (const std::system_error&) {
    return std::nullopt;
  }
}

// Bytes at an offset; false when the file no longer holds them or cannot be
// read.
bool read(const ReadableFile& file, char* into, std::size_t size, std::int64_t offset) {
  try {
    return file.readAt(static_cast<std::size_t>(offset), into, size);
  } catch (const std::system_error&) {
    return false;
  }
}

// Whether the folder's file of that name is a regular file (not a link)
// that already holds these bytes of the package. A start after one that
// left its files (killed before its clean-up) unpacks the same package
// again: a file left as it was costs two reads, where a replaced one costs
// the file system a flush.
bool holdsSameBytes(const std::string& path, const ReadableFile& package, const PackageEntry& entry,
                    std::vector<char>& packed, std::vector<char>& present) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != entry.size) return false;
  std::optional<ReadableFile> file;
  try {
    file = ReadableFile::open(path, entry.size);
  } catch (const std::system_error&) {
    return false;
  }
  if (!file || file->size() != static_cast<std::size_t>(entry.size)) return false;
  for (std::size_t done = 0; done < file->size();) {
    const std::size_t part = std::min(file->size() - done, packed.size());
    const auto at = static_cast<std::int64_t>(done);
    if (!read(package, packed.data(), part, entry.dataOffset + at) || !read(*file, present.data(), part, at) ||
        !std::equal(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(part), present.begin()))
      return false;
    done += part;
  }
  return true;
}

std::int32_t littleEndian32(const unsigned char* b) {
  const std::uint32_t v = std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) | (std::uint32_t{b[2]} << 16) |
                          (std::uint32_t{b[3]} << 24);
  return static_cast<std::int32_t>(v);
}

}  // namespace

bool isPlainFileName(std::string_view name) {
  if (name.empty() || name.size() > kLongestName || name.front() == '.') return false;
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
  const std::optional<ReadableFile> package = openPackage(package_);
  if (!package) return false;
  const auto length = static_cast<std::int64_t>(package->size());
  if (length < 8) return false;
  unsigned char header[8];
  if (!read(*package, reinterpret_cast<char*>(header), sizeof header, 0)) return false;
  if (header[0] != 'L' || header[1] != 'B' || header[2] != 'F' || header[3] != 'P') return false;
  const int count = header[7];
  if (count == 0) return false;

  std::int64_t position = 8;
  if (position + 5 * count > length) return false;
  std::vector<unsigned char> directory(static_cast<std::size_t>(5 * count));
  if (!read(*package, reinterpret_cast<char*>(directory.data()), directory.size(), position)) return false;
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
  if (position + namesLength > length) return false;
  for (PackageEntry& entry : entries) {
    if (!read(*package, entry.name.data(), entry.name.size(), position)) return false;
    position += static_cast<std::int64_t>(entry.name.size());
  }
  // At most 255 sizes below 2^31 each: the sum cannot overflow 64 bits.
  for (PackageEntry& entry : entries) {
    entry.dataOffset = position;
    position += entry.size;
  }
  if (position > length) return false;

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

  const std::optional<ReadableFile> package = openPackage(package_);
  if (!package || found->dataOffset + found->size > static_cast<std::int64_t>(package->size())) return false;

  // Chunks go many at a time, each read and write moving whole chunks (the
  // last one may be short): two system calls for every 2 KiB would make the
  // copy several times slower than the disk.
  constexpr std::size_t kBytesPerCall = std::size_t{1} << 20;
  const std::size_t block = chunk * std::max<std::size_t>(1, kBytesPerCall / chunk);
  std::vector<char> buffer(
      static_cast<std::size_t>(std::min<std::int64_t>(found->size, static_cast<std::int64_t>(block))));
  const std::string path = destination_ + sFilename;
  const bool writtenBefore = std::any_of(writtenBefore_.begin(), writtenBefore_.end(),
                                         [&](const std::string& name) { return equalIgnoringCase(name, sFilename); });
  struct stat present {};
  if (::lstat(path.c_str(), &present) == 0) {
    if (!writtenBefore) return false;
    if (std::vector<char> held(buffer.size()); holdsSameBytes(path, *package, *found, buffer, held)) return true;
  }

  try {
    FileInProgress out(destination_, sFilename);
    for (std::int64_t done = 0; done < found->size;) {
      const std::size_t size = std::min(static_cast<std::size_t>(found->size - done), block);
      if (!read(*package, buffer.data(), size, found->dataOffset + done)) return false;
      out.write(std::string_view(buffer.data(), size));
      done += static_cast<std::int64_t>(size);
    }
    out.putInPlace();
    // A package that names a file twice extracts it twice: what this
    // unpacking wrote, it may write again.
    if (!writtenBefore) writtenBefore_.push_back(sFilename);
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

bool clsUnPackage::Remove(const std::string& sFilename) {
  if (!isPlainFileName(sFilename)) return false;
  return ::unlink((destination_ + sFilename).c_str()) == 0;
}

}  // namespace zd
