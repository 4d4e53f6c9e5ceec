#pragma once

#include <QObject>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sound/SoundClip.h"
#include "window/SoundPlayer.h"

struct pa_context;
struct pa_stream;
struct pa_time_event;
struct pa_threaded_mainloop;
class QEventLoop;

namespace zd {

// SoundPlayer on a PulseAudio or PipeWire sound server, through libpulse's
// threaded main loop. A clip is opened at each play and read on libpulse's
// thread as the server asks for it, so the event thread only hands the open
// file over. Each sound plays on a stream of its own, which is drained; a
// play ends once its last sample has been heard. Without a server every
// sound is skipped, and the next sound tries again on a fresh connection.
class PulseSoundPlayer final : public QObject, public SoundPlayer {
 public:
  // Plays the given files of the working folder (as it is now); starts connecting.
  explicit PulseSoundPlayer(std::span<const std::string_view> fileNames);
  ~PulseSoundPlayer() override;
  PulseSoundPlayer(const PulseSoundPlayer&) = delete;
  PulseSoundPlayer& operator=(const PulseSoundPlayer&) = delete;

  void playAsync(const std::string& fileName) override;
  // Waits for the end of the sound, but never longer than kLongestWaitMs:
  // a long clip plays on after the wait.
  void playToEnd(const std::string& fileName) override;

  static constexpr int kLongestWaitMs = 3000;

 private:
  // The number of the play begun, or 0 when there is no main loop to play it.
  std::uint64_t start(SoundClip clip);
  // The clip in the file, opened now; none when it is not one of the player's or cannot play.
  std::optional<SoundClip> clipOf(const std::string& fileName) const;

  // These run with the main loop's lock held.
  void connectSoon();
  void connectToServer();
  void openStream();
  void feed(pa_stream* stream, std::size_t bytes);
  void finishPlay();

  // On the event thread: a play is over.
  void ended(std::uint64_t play);

  static void contextChanged(pa_context* context, void* player);
  static void streamChanged(pa_stream* stream, void* player);
  static void streamWants(pa_stream* stream, std::size_t bytes, void* player);
  static void streamDrained(pa_stream* stream, int success, void* player);
  static void latencyKnown(pa_stream* stream, int success, void* player);

  std::map<std::string, std::string, std::less<>> paths_;  // by file name
  std::string applicationName_;
  pa_threaded_mainloop* mainloop_ = nullptr;

  // Guarded by the main loop's lock.
  pa_context* context_ = nullptr;
  bool connecting_ = false;        // a connection is on its way
  std::optional<SoundClip> clip_;  // of the play under way, if any
  pa_stream* stream_ = nullptr;
  pa_time_event* lastHeard_ = nullptr;  // when the drained clip's end leaves the sink
  std::uint64_t play_ = 0;

  // The event thread's wait for the end of a play.
  QEventLoop* waiting_ = nullptr;
  std::uint64_t waitingFor_ = 0;
  std::uint64_t ended_ = 0;
};

}  // namespace zd
