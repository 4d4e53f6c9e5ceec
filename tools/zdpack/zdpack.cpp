// Packs background files and their pictures into a background package, and
// lists or checks a package, for people who make backgrounds:
//
//   zdpack pack PACKAGE FILE...   each file under its own name, in this order
//   zdpack list PACKAGE           size and name of each packed file
//   zdpack check PACKAGE          whether the game unpacks every file of it

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "appearance/PackageWriter.h"
#include "appearance/clsUnPackage.h"
#include "common/Ascii.h"
#include "common/Files.h"

namespace {

// The settings files the game never takes from a package; the game refuses
// its sounds and its program files as well.
const std::vector<std::string> kOwnedNames = {"ZD.ini", "Current.zdc", "global.zdc"};

int usage() {
  std::fprintf(stderr, "usage: zdpack pack PACKAGE FILE...\n       zdpack list PACKAGE\n       zdpack check PACKAGE\n");
  return 2;
}

int pack(const std::string& package, const std::vector<std::string>& paths) {
  std::vector<zd::PackedFile> files;
  for (const std::string& path : paths) {
    std::optional<zd::FileSnapshot> bytes;
    try {
      bytes = zd::readFile(path);
    } catch (const std::exception& error) {
      std::fprintf(stderr, "zdpack: %s: %s\n", path.c_str(), error.what());
      return 1;
    }
    if (!bytes) {
      std::fprintf(stderr, "zdpack: %s: no such file\n", path.c_str());
      return 1;
    }
    files.push_back({std::filesystem::path(path).filename().string(), std::move(bytes->bytes)});
  }
  const std::optional<std::string> bytes = zd::packageBytes(files);
  if (!bytes) {
    std::fprintf(stderr, "zdpack: 1 to 255 files of plain names below 2 GiB each fit a package\n");
    return 1;
  }
  if (!zd::replaceFile(package, *bytes)) {
    std::fprintf(stderr, "zdpack: cannot write %s\n", package.c_str());
    return 1;
  }
  return 0;
}

bool open(zd::clsUnPackage& reader, const std::string& package) {
  reader.Package(package);
  if (reader.Initialise()) return true;
  std::fprintf(stderr, "zdpack: %s is no background package, or its directory does not fit it\n", package.c_str());
  return false;
}

int list(const std::string& package) {
  zd::clsUnPackage reader(kOwnedNames);
  if (!open(reader, package)) return 1;
  for (const zd::PackageEntry& entry : reader.entries()) std::printf("%10d  %s\n", entry.size, entry.name.c_str());
  return 0;
}

int check(const std::string& package) {
  zd::clsUnPackage reader(kOwnedNames);
  if (!open(reader, package)) return 1;
  int problems = 0;
  std::set<std::string> seen;
  for (const zd::PackageEntry& entry : reader.entries()) {
    const std::string folded = zd::asciiFolded(entry.name);
    const char* problem = !zd::isPlainFileName(entry.name) ? "is no plain file name; the game skips it"
                          : reader.isOwnedName(entry.name) ? "is a file of the game's own; the game skips it"
                          : !seen.insert(folded).second    ? "is packed twice (letter case ignored); the last one counts"
                                                           : nullptr;
    if (problem != nullptr) {
      std::printf("\"%s\" %s\n", entry.name.c_str(), problem);
      ++problems;
    }
  }
  std::printf("%d files, %d problems\n", reader.NumberOfFiles(), problems);
  return problems == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string command = argv[1];
  if (command == "pack" && argc >= 4) return pack(argv[2], std::vector<std::string>(argv + 3, argv + argc));
  if (command == "list" && argc == 3) return list(argv[2]);
  if (command == "check" && argc == 3) return check(argv[2]);
  return usage();
}
