#pragma once

#include <span>
#include <string_view>

#include "game/GameServices.h"
#include "game/SoundCue.h"
#include "highscores/TopTenView.h"
#include "window/SoundPlayer.h"

namespace zd {

// The game's sound effects: which file each cue plays, in which mode, and the
// one switch that turns them all on and off.
class SoundEffects : public ScoreSound, public TopTenSound {
 public:
  explicit SoundEffects(SoundPlayer& player) : player_(player) {}

  // The sound option as held in memory: only the value 1 means on.
  void setSwitch(int value) { switch_ = value; }
  int switchValue() const { return switch_; }

  void PlaySound(SoundCue cue);
  void PlayScoreSound() override;
  void PlayTopTenSound() override { PlaySound(SoundCue::TopTen); }

  // The file of a cue; empty for a number outside 1..7.
  static std::string_view fileOf(SoundCue cue);
  // Every file the effects may play, the cues' and the game-end sound.
  static std::span<const std::string_view> allFiles();

 private:
  bool on() const { return switch_ == 1; }

  SoundPlayer& player_;
  int switch_ = 0;
};

}  // namespace zd
