#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

struct PackageEntry {
  std::string name;
  std::int32_t size = 0;
  std::int64_t dataOffset = 0;  // from the start of the package
};

// A name that may be written in the destination folder: not empty, at most
// 255 bytes, no folder separator ("/" or "\"), no drive letter, no control
// character, and no leading "." (which would hide the file and could name the
// install mark or a writer's temporary).
bool isPlainFileName(std::string_view name);

// The reader of a background package: "LBFP", three bytes not interpreted,
// the file count N (1 … 255), N directory entries of a name length (1 byte)
// and a size (signed 32-bit, little-endian), the names one after the other,
// then the contents one after the other.
//
// The package is hostile input: Initialise accepts only a regular file whose
// directory and contents fit in it, and ExtractFile writes only plain names
// that are not among the names the program owns (in any letter case), never
// through a link planted at the name, and atomically. A file already at the
// name is replaced only when an earlier unpacking wrote it; any other is
// kept.
class clsUnPackage {
 public:
  // ownedNames: the files beside the program that a package never replaces.
  explicit clsUnPackage(std::vector<std::string> ownedNames);

  void Package(const std::string& sPassPackage);
  // Blanks at the end are dropped and a folder separator added.
  void Destination(const std::string& sPassDestination);
  // The chunk size of the copy as text; 0, less or no number gives 2048.
  void Buffer(const std::string& iPassBuffer);

  // Reads the header and the directory; true when the package is usable.
  bool Initialise();
  int NumberOfFiles() const { return count_; }
  // The name of entry bFileNumber (0 … N − 1); empty outside that range.
  std::string GetFilename(int bFileNumber) const;
  // Copies the last entry of that name (letter case ignored) into the
  // destination folder under sFilename; true when the file was written whole
  // or, written before, already held the packed bytes.
  bool ExtractFile(const std::string& sFilename);
  // The names an earlier unpacking wrote (letter case ignored): files at
  // those names may be replaced.
  void WrittenBefore(std::vector<std::string> names) { writtenBefore_ = std::move(names); }
  // Deletes the file of that name in the destination folder.
  bool Remove(const std::string& sFilename);

  bool isOwnedName(std::string_view name) const;
  // The directory read by the last Initialise that answered true.
  const std::vector<PackageEntry>& entries() const { return entries_; }

 private:
  std::string package_;
  std::string destination_;
  int buffer_ = 0;
  int count_ = 0;
  std::vector<PackageEntry> entries_;
  std::vector<std::string> ownedNames_;
  std::vector<std::string> writtenBefore_;
};

}  // namespace zd
