/*
 * Turns a cue number into a file name and hands it to the player while the switch is on; the bonus
 * cue alone waits until its sound has ended.
 */
#include "window/SoundEffects.h"

#include <array>
#include <string>

namespace zd {
namespace {

// The file of each cue, by cue number, then the game-end sound.
constexpr std::array<std::string_view, 8> kFiles{"dice.wav",  "pop.wav",   "all.wav",
                                                 "bonus.wav", "popup.wav", "top10.wav",
                                                 "points.wav", "score.wav"};
constexpr std::string_view kScoreFile = kFiles.back();

}  // namespace

std::span<const std::string_view> SoundEffects::allFiles() { return kFiles; }

std::string_view SoundEffects::fileOf(SoundCue cue) {
  const int number = static_cast<int>(cue);
  // Cues count from 1 and the array from 0: cue 1 gives kFiles[0], "dice.wav". Number 8 is
  // refused, since "score.wav" belongs to PlayScoreSound.
  if (number < 1 || number > 7) return {};
  return kFiles[static_cast<std::size_t>(number - 1)];
}

void SoundEffects::PlaySound(SoundCue cue) {
  if (!on()) return;
  const std::string file(fileOf(cue));
  if (file.empty()) return;
  if (cue == SoundCue::Bonus) {
    player_.playToEnd(file);
  } else {
    player_.playAsync(file);
  }
}

void SoundEffects::PlayScoreSound() {
  if (on()) player_.playAsync(std::string(kScoreFile));
}

}  // namespace zd
