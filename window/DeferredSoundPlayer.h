#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "window/PulseSoundPlayer.h"
#include "window/SoundPlayer.h"

namespace zd {

// The sound player, made only once the program is on screen: at the
// player's first press of a button or key (prepare), or else at the first
// sound. Making it starts the connection to the sound server on a thread of
// its own, and finds the sound files in the working folder as it is then.
class DeferredSoundPlayer final : public SoundPlayer {
 public:
  explicit DeferredSoundPlayer(std::span<const std::string_view> fileNames);

  // Makes the player, once.
  void prepare();

  void playAsync(const std::string& fileName) override;
  void playToEnd(const std::string& fileName) override;

 private:
  std::vector<std::string_view> fileNames_;
  std::optional<PulseSoundPlayer> player_;
};

}  // namespace zd
