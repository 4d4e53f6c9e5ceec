#pragma once

#include <QObject>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "sound/WavClip.h"
#include "window/SoundPlayer.h"

struct pa_context;
struct pa_stream;
struct pa_time_event;
struct pa_threaded_mainloop;
class QEventLoop;

namespace zd {

// SoundPlayer on PulseAudio. The clips are read once, when the player is
// made; each sound plays on a stream of its own, which PulseAudio's thread
// feeds and drains, so the event thread only hands a clip over. Without a
// server every sound is skipped, and the next sound tries to reach it again.
class PulseSoundPlayer final : public QObject, public SoundPlayer {
 public:
  // Reads the given files from the working folder and starts connecting.
  explicit PulseSoundPlayer(std::span<const std::string_view> fileNames);
  ~PulseSoundPlayer() override;
  PulseSoundPlayer(const PulseSoundPlayer&) = delete;
  PulseSoundPlayer& operator=(const PulseSoundPlayer&) = delete;

  void playAsync(const std::string& fileName) override;
  void playToEnd(const std::string& fileName) override;

 private:
  // The number of the play begun, or 0 when the file is not a clip.
  std::uint64_t start(const WavClip& clip);
  const WavClip* clipOf(const std::string& fileName) const;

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

  std::map<std::string, WavClip, std::less<>> clips_;
  std::string applicationName_;
  pa_threaded_mainloop* mainloop_ = nullptr;

  // Guarded by the main loop's lock.
  pa_context* context_ = nullptr;
  bool connecting_ = false;        // a connection is on its way
  const WavClip* clip_ = nullptr;  // of the play under way, if any
  std::size_t written_ = 0;
  pa_stream* stream_ = nullptr;
  pa_time_event* lastHeard_ = nullptr;  // when the drained clip's end leaves the sink
  std::uint64_t play_ = 0;

  // The event thread's wait for the end of a play.
  QEventLoop* waiting_ = nullptr;
  std::uint64_t waitingFor_ = 0;
};

}  // namespace zd
