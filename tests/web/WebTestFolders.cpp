/*
 * Makes a folder tree under a randomly numbered temporary folder for a test, and deletes it again
 * in the destructor.
 */
#include "tests/web/WebTestFolders.h"

#include <fstream>
#include <random>

namespace zd::test {

namespace fs = std::filesystem;

WebTestFolders::WebTestFolders() {
  root_ = fs::temp_directory_path() / ("zd-web-" + std::to_string(std::random_device{}()));
  fs::create_directories(helpFolder());
  fs::create_directories(root_ / "home");
}

WebTestFolders::~WebTestFolders() {
  // Given an error code, remove_all stores a failure there instead of throwing out of the
  // destructor.
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void WebTestFolders::write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace zd::test
