#pragma once

#include <QObject>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sound/PulseClient.h"
#include "sound/WavClip.h"
#include "window/SoundPlayer.h"

class QEventLoop;

namespace zd {

// SoundPlayer on a PulseAudio (or PipeWire) sound server. A clip is read
// from its file at each play and kept only while it plays: reading it takes
// a fraction of a millisecond, holding them all would cost their size for
// the whole game. Each sound plays on a stream of its own, which the
// client's thread feeds and drains, so the event thread only hands a clip
// over. Without a server every sound is skipped, and the next sound tries
// to reach it again.
class PulseSoundPlayer final : public QObject, public SoundPlayer {
 public:
  // Plays the given files of the working folder (as it is now); starts connecting.
  explicit PulseSoundPlayer(std::span<const std::string_view> fileNames);
  ~PulseSoundPlayer() override;
  PulseSoundPlayer(const PulseSoundPlayer&) = delete;
  PulseSoundPlayer& operator=(const PulseSoundPlayer&) = delete;

  void playAsync(const std::string& fileName) override;
  void playToEnd(const std::string& fileName) override;

 private:
  // The clip in the file, read now; none when it is not one of the player's or cannot play.
  std::optional<WavClip> clipOf(const std::string& fileName) const;
  // On the event thread: every play up to this one is over.
  void ended(std::uint64_t play);

  std::map<std::string, std::string, std::less<>> paths_;  // by file name

  // The event thread's wait for the end of a play.
  QEventLoop* waiting_ = nullptr;
  std::uint64_t waitingFor_ = 0;
  std::uint64_t ended_ = 0;

  // Last: its thread, which reports to this object, stops first.
  std::optional<PulseClient> client_;
};

}  // namespace zd
