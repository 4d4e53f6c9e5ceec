#include "window/PulseSoundPlayer.h"

#include <pulse/context.h>
#include <pulse/mainloop-api.h>
#include <pulse/proplist.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

namespace zd {
namespace {

// How long a wait for the end of a play may outlast its clip: the bound that
// keeps a slow server from holding the game, never the normal way a wait ends.
constexpr std::int64_t kWaitMarginMs = 500;
// The latency asked of the server, from a write to the sound: a sound
// starts this soon after its cause, and is heard to its end this soon
// before a play is over. libpulse's thread refills the stream about twice
// in that time.
constexpr pa_usec_t kLatencyUsec = 80 * PA_USEC_PER_MSEC;
// The most a sink's latency may add to a clip's end before its play is over.
constexpr pa_usec_t kMaxLastSampleUsec = 1000 * PA_USEC_PER_MSEC;

// Holds the main loop's lock for a scope.
class Locked {
 public:
  explicit Locked(pa_threaded_mainloop* mainloop) : mainloop_(mainloop) {
    pa_threaded_mainloop_lock(mainloop_);
  }
  ~Locked() { pa_threaded_mainloop_unlock(mainloop_); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  pa_threaded_mainloop* mainloop_;
};

// Stops a stream's sound at once and drops it: what the server still holds
// of it is not played. A stream still being made on the server can only be
// closed once it is there, which its last state callback does.
void letGo(pa_stream* stream) {
  pa_stream_set_write_callback(stream, nullptr, nullptr);
  const pa_stream_state_t state = pa_stream_get_state(stream);
  if (state == PA_STREAM_CREATING) {
    pa_stream_set_state_callback(
        stream,
        [](pa_stream* made, void*) {
          const pa_stream_state_t now = pa_stream_get_state(made);
          if (now == PA_STREAM_READY) {
            pa_stream_disconnect(made);
          } else if (!PA_STREAM_IS_GOOD(now)) {
            pa_stream_set_state_callback(made, nullptr, nullptr);
            pa_stream_unref(made);
          }
        },
        nullptr);
    return;
  }
  pa_stream_set_state_callback(stream, nullptr, nullptr);
  if (state == PA_STREAM_READY) pa_stream_disconnect(stream);
  pa_stream_unref(stream);
}

void dropContext(pa_context* context) {
  pa_context_set_state_callback(context, nullptr, nullptr);
  pa_context_disconnect(context);
  pa_context_unref(context);
}

}  // namespace

PulseSoundPlayer::PulseSoundPlayer(std::span<const std::string_view> fileNames)
    : applicationName_(QCoreApplication::applicationName().toStdString()) {
  const QDir folder = QDir::current();
  for (const std::string_view name : fileNames) {
    const QString path = folder.absoluteFilePath(
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    paths_.emplace(name, QFile::encodeName(path).toStdString());
  }
  if (paths_.empty()) return;
  mainloop_ = pa_threaded_mainloop_new();
  if (mainloop_ == nullptr) return;
  pa_threaded_mainloop_set_name(mainloop_, "zd-sound");
  if (pa_threaded_mainloop_start(mainloop_) < 0) {
    pa_threaded_mainloop_free(std::exchange(mainloop_, nullptr));
    return;
  }
  Locked locked(mainloop_);
  connectSoon();
}

PulseSoundPlayer::~PulseSoundPlayer() {
  if (mainloop_ == nullptr) return;
  // With libpulse's thread stopped, nothing of it runs any more.
  pa_threaded_mainloop_stop(mainloop_);
  if (stream_ != nullptr) letGo(std::exchange(stream_, nullptr));
  if (context_ != nullptr) dropContext(std::exchange(context_, nullptr));
  pa_threaded_mainloop_free(mainloop_);
}

std::optional<SoundClip> PulseSoundPlayer::clipOf(const std::string& fileName) const {
  const auto found = paths_.find(fileName);
  if (found == paths_.end()) return std::nullopt;
  return SoundClip::open(found->second);
}

void PulseSoundPlayer::connectSoon() {
  connecting_ = true;
  // Reading the client's configuration and finding the server take a while:
  // that happens on libpulse's thread.
  pa_mainloop_api_once(
      pa_threaded_mainloop_get_api(mainloop_),
      [](pa_mainloop_api*, void* player) {
        static_cast<PulseSoundPlayer*>(player)->connectToServer();
      },
      this);
}

void PulseSoundPlayer::connectToServer() {
  connecting_ = false;
  // A context that failed stays failed: each attempt has a fresh one.
  if (context_ != nullptr) dropContext(std::exchange(context_, nullptr));
  context_ = pa_context_new(pa_threaded_mainloop_get_api(mainloop_), applicationName_.c_str());
  if (context_ == nullptr) {
    if (clip_) finishPlay();
    return;
  }
  pa_context_set_state_callback(context_, &PulseSoundPlayer::contextChanged, this);
  // A game's sounds are no reason to start a server.
  if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 && clip_) {
    finishPlay();
  }
}

void PulseSoundPlayer::contextChanged(pa_context* context, void* data) {
  auto* player = static_cast<PulseSoundPlayer*>(data);
  if (context != player->context_) return;
  const pa_context_state_t state = pa_context_get_state(context);
  if (state == PA_CONTEXT_READY && player->clip_ && player->stream_ == nullptr) {
    player->openStream();
  } else if (!PA_CONTEXT_IS_GOOD(state) && player->clip_) {
    player->finishPlay();
  }
}

std::uint64_t PulseSoundPlayer::start(SoundClip clip) {
  if (mainloop_ == nullptr) return 0;
  Locked locked(mainloop_);
  if (clip_) finishPlay();
  clip_ = std::move(clip);
  const std::uint64_t play = ++play_;
  const pa_context_state_t state =
      context_ == nullptr ? PA_CONTEXT_FAILED : pa_context_get_state(context_);
  if (state == PA_CONTEXT_READY) {
    openStream();
  } else if (!PA_CONTEXT_IS_GOOD(state) && !connecting_) {
    // The server went or never was: this sound tries again.
    connectSoon();
  }
  // Otherwise the stream opens once the connection is made.
  return play;
}

void PulseSoundPlayer::openStream() {
  const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(clip_->rate()),
                              static_cast<std::uint8_t>(clip_->channels())};
  pa_channel_map map;
  pa_proplist* properties = pa_proplist_new();
  pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "event");
  if (pa_channel_map_init_extend(&map, format.channels, PA_CHANNEL_MAP_WAVEEX) != nullptr) {
    stream_ = pa_stream_new_with_proplist(context_, "sound effect", &format, &map, properties);
  }
  pa_proplist_free(properties);
  if (stream_ == nullptr) {
    finishPlay();
    return;
  }
  pa_stream_set_state_callback(stream_, &PulseSoundPlayer::streamChanged, this);
  pa_stream_set_write_callback(stream_, &PulseSoundPlayer::streamWants, this);
  const auto any = static_cast<std::uint32_t>(-1);
  const pa_buffer_attr buffer{
      any, static_cast<std::uint32_t>(pa_usec_to_bytes(kLatencyUsec, &format)), any, any, any};
  if (pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr,
                                 nullptr) < 0) {
    finishPlay();
  }
}

void PulseSoundPlayer::streamChanged(pa_stream* stream, void* data) {
  auto* player = static_cast<PulseSoundPlayer*>(data);
  if (stream == player->stream_ && !PA_STREAM_IS_GOOD(pa_stream_get_state(stream))) {
    player->finishPlay();
  }
}

void PulseSoundPlayer::streamWants(pa_stream* stream, std::size_t bytes, void* data) {
  auto* player = static_cast<PulseSoundPlayer*>(data);
  if (stream == player->stream_) player->feed(stream, bytes);
}

// The frames are decoded straight into the server's buffer.
void PulseSoundPlayer::feed(pa_stream* stream, std::size_t bytes) {
  const std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(clip_->channels());
  bool atEnd = false;
  while (!atEnd && bytes >= frameBytes) {
    void* buffer = nullptr;
    std::size_t size = bytes;
    if (pa_stream_begin_write(stream, &buffer, &size) < 0 || buffer == nullptr ||
        size < frameBytes) {
      finishPlay();
      return;
    }
    const std::size_t wanted = size / frameBytes;
    const std::size_t got = clip_->read(static_cast<float*>(buffer), wanted);
    if (got == 0) {
      pa_stream_cancel_write(stream);
    } else if (pa_stream_write(stream, buffer, got * frameBytes, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
      finishPlay();
      return;
    }
    atEnd = got < wanted;
    bytes -= got * frameBytes;
  }
  if (!atEnd) return;
  // All of it is with the server, which says when the last sample has been played.
  pa_stream_set_write_callback(stream, nullptr, nullptr);
  if (pa_operation* drain = pa_stream_drain(stream, &PulseSoundPlayer::streamDrained, this)) {
    pa_operation_unref(drain);
  } else {
    finishPlay();
  }
}

// The server acknowledges a drain once the stream's last sample is in the
// sink, not yet heard; closing the stream then would make the sink take back
// what it still holds of it. So the play ends when the sink's latency, as the
// server reports it, has passed too.
void PulseSoundPlayer::streamDrained(pa_stream* stream, int, void* data) {
  auto* player = static_cast<PulseSoundPlayer*>(data);
  if (stream != player->stream_) return;
  if (pa_operation* update =
          pa_stream_update_timing_info(stream, &PulseSoundPlayer::latencyKnown, player)) {
    pa_operation_unref(update);
  } else {
    player->finishPlay();
  }
}

void PulseSoundPlayer::latencyKnown(pa_stream* stream, int success, void* data) {
  auto* player = static_cast<PulseSoundPlayer*>(data);
  if (stream != player->stream_) return;
  pa_usec_t latency = 0;
  int negative = 0;
  if (success == 0 || pa_stream_get_latency(stream, &latency, &negative) != 0 || negative != 0) {
    latency = 0;
  }
  latency = std::min(latency, kMaxLastSampleUsec);
  player->lastHeard_ = pa_context_rttime_new(
      player->context_, pa_rtclock_now() + latency,
      [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self) {
        // finishPlay frees the event.
        static_cast<PulseSoundPlayer*>(self)->finishPlay();
      },
      player);
  if (player->lastHeard_ == nullptr) player->finishPlay();
}

void PulseSoundPlayer::finishPlay() {
  if (lastHeard_ != nullptr) {
    pa_threaded_mainloop_get_api(mainloop_)->time_free(std::exchange(lastHeard_, nullptr));
  }
  if (stream_ != nullptr) letGo(std::exchange(stream_, nullptr));
  clip_.reset();
  QMetaObject::invokeMethod(
      this, [this, play = play_] { ended(play); }, Qt::QueuedConnection);
}

void PulseSoundPlayer::ended(std::uint64_t play) {
  ended_ = std::max(ended_, play);
  if (waiting_ != nullptr && ended_ >= waitingFor_) waiting_->quit();
}

void PulseSoundPlayer::playAsync(const std::string& fileName) {
  // A file that cannot be played leaves the sound that is playing alone.
  if (std::optional<SoundClip> clip = clipOf(fileName)) start(std::move(*clip));
}

void PulseSoundPlayer::playToEnd(const std::string& fileName) {
  std::optional<SoundClip> clip = clipOf(fileName);
  if (!clip) return;
  const std::int64_t waitMs =
      std::min<std::int64_t>(clip->durationMs() + kWaitMarginMs, kLongestWaitMs);
  const std::uint64_t play = start(std::move(*clip));
  if (play == 0) return;
  QEventLoop loop;
  QTimer guard;
  guard.setSingleShot(true);
  // A coarse timer may fire 5 % early, before the sound it waits for has ended.
  guard.setTimerType(Qt::PreciseTimer);
  connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
  guard.start(static_cast<int>(waitMs));
  QEventLoop* const outer = std::exchange(waiting_, &loop);
  const std::uint64_t outerPlay = std::exchange(waitingFor_, play);
  // No click may start another roll while the bonus plays.
  if (ended_ < play) loop.exec(QEventLoop::ExcludeUserInputEvents);
  waiting_ = outer;
  waitingFor_ = outerPlay;
  // A play begun inside this wait ended the outer one's too.
  if (outer != nullptr && ended_ >= outerPlay) outer->quit();
}

}  // namespace zd
