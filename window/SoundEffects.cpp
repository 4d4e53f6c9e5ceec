#include "window/SoundEffects.h"

#include <array>
#include <string>

namespace zd {
namespace {

constexpr std::string_view kScoreFile = "score.wav";
constexpr std::array<std::string_view, 8> kAllFiles{"dice.wav",  "pop.wav",   "all.wav",
                                                     "bonus.wav", "popup.wav", "top10.wav",
                                                     "points.wav", kScoreFile};

}  // namespace

std::span<const std::string_view> SoundEffects::allFiles() { return kAllFiles; }

std::string_view SoundEffects::fileOf(SoundCue cue) {
  switch (cue) {
    case SoundCue::Dice: return "dice.wav";
    case SoundCue::Pop: return "pop.wav";
    case SoundCue::AllSame: return "all.wav";
    case SoundCue::Bonus: return "bonus.wav";
    case SoundCue::Popup: return "popup.wav";
    case SoundCue::TopTen: return "top10.wav";
    case SoundCue::Points: return "points.wav";
  }
  return {};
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
