#pragma once

#include <string>

namespace zd {

// Plays WAV files named without a folder (looked up in the working folder).
// Starting a sound stops the one still playing. A file that is missing or
// cannot be played is silently skipped.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void playAsync(const std::string& fileName) = 0;
  // Returns when the sound has ended; handles no user input meanwhile.
  virtual void playToEnd(const std::string& fileName) = 0;
};

}  // namespace zd
