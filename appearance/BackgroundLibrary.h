#pragma once

#include <string>
#include <string_view>

#include "appearance/AppearanceView.h"

namespace zd {

class SettingsStore;

struct ScanServices {
  SettingsStore& store;
  std::string settingsFile;  // ZD.ini
  AppearanceMenu& menu;
  BusyWindow& window;
};

// The list of background files found under the working folder, numbered in
// Backgrounds / bg1 … in the order of the scan.
class BackgroundLibrary {
 public:
  explicit BackgroundLibrary(ScanServices services) : s_(std::move(services)) {}

  // Lists every *.zdcs under root (the working folder) and decides whether
  // the random background can be chosen: only from two files up. All of its
  // writes reach the settings file at once. Returns the count.
  int BackgroundScan(const std::string& root);

 private:
  // A folder's files matching the pattern (letter case ignored) in listing order, then its subfolders, depth
  // first. Hidden entries, subfolders with a dot in their name and links to
  // folders are passed over, and so are names a settings value cannot hold.
  void dirloop(std::string thispath, std::string_view thispattern);

  ScanServices s_;
  int count_ = 0;
};

}  // namespace zd
