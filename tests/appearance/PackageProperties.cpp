/*
 * Feeds one input to the package reader as a file on disk and checks the outcome against a layout
 * worked out here independently. A refused package must leave no count and no file; an accepted
 * one has its entries checked for position and size, and then each name extracted and compared
 * with the input's own bytes. The folder listings taken before and after reveal stray files. The
 * scratch folder is shared by all calls in the process, so each call first empties the
 * destination.
 */
#include "tests/appearance/PackageProperties.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "appearance/clsUnPackage.h"

namespace zd::test {

namespace {

namespace fs = std::filesystem;

// Names the reader must refuse to write, even when a package contains them.
const std::vector<std::string> kOwned = {"ZD.ini", "Current.zdc", "global.zdc"};

// One scratch folder for the process, in memory where the system offers it:
// the reader syncs every file it writes.
const fs::path& scratch() {
  static const fs::path folder = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    // mkdtemp replaces the six X in place and creates the folder, so it needs a writable,
    // terminated buffer and gives each process a folder of its own.
    std::string pattern = (base / "zd-package-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return fs::path(pattern);
  }();
  return folder;
}

std::set<std::string> listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  // Folds only a to z, whatever the locale; other bytes must match exactly.
  const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return upper(x) == upper(y); });
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string checkPackageProperties(std::string_view bytes) {
  const fs::path package = scratch() / "package.lbfp";
  const fs::path destination = scratch() / "destination";
  std::error_code ignored;
  fs::remove_all(destination, ignored);
  fs::create_directories(destination);
  // The temporary stream closes at the end of the statement, so the bytes are on file before the
  // reader opens it.
  std::ofstream(package, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Taken once the package and the destination exist, so whatever is new in the last comparison
  // came from the reader.
  const std::set<std::string> beside = listing(scratch());

  clsUnPackage reader(kOwned);
  reader.Package(package.string());
  reader.Destination(destination.string());
  if (!reader.Initialise()) {
    if (reader.NumberOfFiles() != 0) return "a refused package kept its count";
    if (reader.ExtractFile("a")) return "a refused package extracted a file";
    return listing(destination).empty() ? "" : "a refused package wrote a file";
  }
  const int count = reader.NumberOfFiles();
  if (count < 1 || count > 255 || reader.entries().size() != static_cast<std::size_t>(count))
    return "a count outside 1 … 255";
  // The data starts after 8 header bytes, 5 bytes for each entry and the names: one file named a
  // gives 8 + 5 + 1 = 14. In 64 bits, 255 sizes below 2^31 cannot overflow the sum.
  std::int64_t end = 8 + 5 * static_cast<std::int64_t>(count);
  for (const PackageEntry& entry : reader.entries()) end += static_cast<std::int64_t>(entry.name.size());
  for (const PackageEntry& entry : reader.entries()) {
    if (entry.size < 0 || entry.dataOffset != end) return "entries that do not follow one another";
    end += entry.size;
  }
  // Only an end beyond the input is wrong; extra bytes after the last entry are accepted.
  if (end > static_cast<std::int64_t>(bytes.size())) return "entries past the end of the package";

  std::set<std::string> written;
  for (int b = 0; b < count; ++b) {
    const std::string name = reader.GetFilename(b);
    const bool allowed = isPlainFileName(name) && !reader.isOwnedName(name);
    const bool extracted = reader.ExtractFile(name);
    if (extracted != allowed) return "\"" + name + "\" extracted: " + (extracted ? "yes" : "no");
    if (!extracted) continue;
    // A set, because a package may repeat a name, which is then extracted again to the same file.
    written.insert(name);
    // The last entry that matches counts, as in the reader. It is never null here, since the name
    // itself came from one of the entries.
    const PackageEntry* last = nullptr;
    for (const PackageEntry& entry : reader.entries()) {
      if (sameIgnoringCase(entry.name, name)) last = &entry;
    }
    const std::string expected(bytes.substr(static_cast<std::size_t>(last->dataOffset), static_cast<std::size_t>(last->size)));
    if (bytesOf(destination / name) != expected) return "\"" + name + "\" does not hold its packed bytes";
  }
  if (listing(destination) != written) return "the destination holds other files than those written";
  if (listing(scratch()) != beside) return "a file appeared beside the destination";
  return "";
}

}  // namespace zd::test
