/*
 * Passes sounds on to a player built on first need; both play methods call prepare first, so
 * player_ is filled before use.
 */
#include "window/DeferredSoundPlayer.h"

#include "common/PhaseTrace.h"

namespace zd {

// Only the views are copied, so the characters behind them must outlive this object's use of them.
DeferredSoundPlayer::DeferredSoundPlayer(std::span<const std::string_view> fileNames)
    : fileNames_(fileNames.begin(), fileNames.end()) {}

void DeferredSoundPlayer::prepare() {
  if (player_) return;
  player_.emplace(fileNames_);
  tracePhase("sound player made");
}

void DeferredSoundPlayer::playAsync(const std::string& fileName) {
  prepare();
  player_->playAsync(fileName);
  if (phaseTraceOn()) tracePhase("sound playing: " + fileName);
}

void DeferredSoundPlayer::playToEnd(const std::string& fileName) {
  prepare();
  if (phaseTraceOn()) tracePhase("sound playing to its end: " + fileName);
  player_->playToEnd(fileName);
}

}  // namespace zd
