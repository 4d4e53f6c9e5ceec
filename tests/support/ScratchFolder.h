#pragma once

#include <filesystem>
#include <string>

namespace zd::test {

// A scratch folder for a test, removed with everything in it.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Whole files, byte for byte. readBytes fails the test when the file is missing.
void writeBytes(const std::string& path, const std::string& bytes);
std::string readBytes(const std::string& path);
// The names in a folder, sorted, to show that no temporary file was left.
std::string folderListing(const std::filesystem::path& folder);

}  // namespace zd::test
