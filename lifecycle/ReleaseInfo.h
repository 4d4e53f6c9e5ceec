#pragma once

#include <string>

namespace zd {

// The release data fixed in the program. The release date alone comes from
// the information file at start-up.
struct ReleaseInfo {
  std::string versionText = "Version 4.1";
  int patch = 0;
  int edition = 99;
  std::string platformText = "Platform Windows 95/98";
  std::string releaseDate;

  // "Version 4.10": the splash screen appends the patch number.
  std::string SplashVersionLine() const { return versionText + std::to_string(patch); }
  // "Zorvane Dice 99 4.10", the version of the splash screen with the program's name.
  std::string programVersion() const {
    return "Zorvane Dice " + std::to_string(edition) + " " + StoredVersion() + std::to_string(patch);
  }
  // The information file keeps the version without its "Version " prefix.
  std::string StoredVersion() const { return versionText.substr(8); }
  // ... and the platform without its "Platform " prefix.
  std::string StoredPlatform() const { return platformText.substr(9); }
};

}  // namespace zd
