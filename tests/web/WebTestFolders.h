#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "web/LinkOpener.h"

namespace zd::test {

// A program as installed: the program file's folder with its help pages, and
// the player's folder with ZD.ini and Current.zdc. Removed with everything in it.
class WebTestFolders {
 public:
  WebTestFolders();
  ~WebTestFolders();
  WebTestFolders(const WebTestFolders&) = delete;
  WebTestFolders& operator=(const WebTestFolders&) = delete;

  std::filesystem::path programFileFolder() const { return root_ / "install"; }
  std::filesystem::path helpFolder() const { return programFileFolder() / "help"; }
  std::filesystem::path root() const { return root_; }
  std::string settingsFile() const { return (root_ / "home" / "ZD.ini").string(); }
  std::string informationFile() const { return (root_ / "home" / "Current.zdc").string(); }

  static void write(const std::filesystem::path& path, const std::string& text);

 private:
  std::filesystem::path root_;
};

// The desktop: every link handed to it, in order.
class RecordingLinkOpener : public LinkOpener {
 public:
  std::vector<std::string> opened;
  void OpenLink(const std::string& link) override { opened.push_back(link); }
};

// The network state, set by the test; counts how often it was asked.
class FixedConnection : public ConnectionState {
 public:
  bool up = false;
  int asked = 0;
  bool ConnectionIsActive() override {
    ++asked;
    return up;
  }
};

}  // namespace zd::test
