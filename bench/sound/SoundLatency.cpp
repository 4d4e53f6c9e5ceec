// How soon a sound is heard after the game asks for it: the time from the
// sound player's play call to the first loud sample on the sink's monitor,
// against the same clip written to a stream that libpulse-simple holds open
// (the least any client of the server can take), in the same run.
//   sound-latency FOLDER [ROUNDS]   (FOLDER holds dice.wav; the server is the
//   one the environment names, with a sink "recorded" as its default)
// The first sound of a new player is shown apart: it connects to the server.
#include <pulse/simple.h>
#include <sndfile.h>

#include <QCoreApplication>
#include <QDir>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "window/PulseSoundPlayer.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRate = 48000;
constexpr int kChunk = kRate / 2000;  // half a millisecond of the recording

// The monitor, read on a thread of its own: the time of the last loud chunk,
// and of the first one since it was armed.
class Monitor {
 public:
  Monitor() {
    const pa_sample_spec format{PA_SAMPLE_S16LE, kRate, 1};
    pa_buffer_attr attr{};
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.fragsize = kChunk * 2;
    recording_ = pa_simple_new(nullptr, "sound-latency", PA_STREAM_RECORD, "recorded.monitor",
                               "monitor", &format, nullptr, &attr, nullptr);
    if (recording_ == nullptr) return;
    thread_ = std::thread([this] {
      std::int16_t samples[kChunk];
      while (!quit_) {
        if (pa_simple_read(recording_, samples, sizeof samples, nullptr) < 0) return;
        const bool loud = std::any_of(std::begin(samples), std::end(samples),
                                      [](std::int16_t s) { return s > 2000 || s < -2000; });
        if (!loud) continue;
        const Clock::rep now = Clock::now().time_since_epoch().count();
        lastLoud_ = now;
        Clock::rep none = 0;
        if (armed_) firstLoud_.compare_exchange_strong(none, now);
      }
    });
  }
  ~Monitor() {
    quit_ = true;
    if (thread_.joinable()) thread_.join();
    if (recording_ != nullptr) pa_simple_free(recording_);
  }
  bool ok() const { return recording_ != nullptr; }

  // Waits for the sink to be quiet for a while.
  void awaitQuiet() const {
    for (;;) {
      const auto since = Clock::now() - Clock::time_point(Clock::duration(lastLoud_.load()));
      if (since > std::chrono::milliseconds(400)) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // Waits for the sink to be quiet, then watches for the next sound.
  void arm() {
    awaitQuiet();
    firstLoud_ = 0;
    armed_ = true;
  }
  // Milliseconds from `asked` to the first loud chunk since arm; -1 after 3 s.
  double msUntilHeard(Clock::time_point asked) {
    while (Clock::now() - asked < std::chrono::seconds(3)) {
      if (const Clock::rep first = firstLoud_.load()) {
        armed_ = false;
        return std::chrono::duration<double, std::milli>(Clock::time_point(Clock::duration(first)) - asked).count();
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    armed_ = false;
    return -1;
  }

 private:
  pa_simple* recording_ = nullptr;
  std::atomic<bool> quit_{false};
  std::atomic<Clock::rep> lastLoud_{0};
  std::atomic<Clock::rep> firstLoud_{0};
  std::atomic<bool> armed_{false};
  std::thread thread_;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: sound-latency FOLDER [ROUNDS]\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 10;

  // The reference: the clip's samples, as floats, on a stream kept open.
  SF_INFO info{};
  SNDFILE* file = sf_open((folder + "/dice.wav").toLocal8Bit().constData(), SFM_READ, &info);
  if (file == nullptr) return 1;
  std::vector<float> clip(static_cast<std::size_t>(info.frames * info.channels));
  sf_readf_float(file, clip.data(), info.frames);
  sf_close(file);
  const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(info.samplerate),
                            static_cast<std::uint8_t>(info.channels)};
  pa_buffer_attr attr{};
  attr.maxlength = attr.minreq = attr.prebuf = static_cast<std::uint32_t>(-1);
  attr.tlength = static_cast<std::uint32_t>(pa_usec_to_bytes(80000, &format));
  pa_simple* reference = pa_simple_new(nullptr, "sound-latency", PA_STREAM_PLAYBACK, nullptr,
                                       "reference", &format, nullptr, &attr, nullptr);
  Monitor monitor;
  if (reference == nullptr || !monitor.ok()) {
    std::fprintf(stderr, "no sound server\n");
    return 1;
  }

  const QString before = QDir::currentPath();
  QDir::setCurrent(folder);
  constexpr std::string_view files[] = {"dice.wav"};
  std::optional<zd::PulseSoundPlayer> player(files);
  QDir::setCurrent(before);

  std::vector<double> first, played, direct;
  for (int round = 0; round < rounds; ++round) {
    // A player made afresh: its first sound connects.
    player.reset();
    monitor.arm();
    QDir::setCurrent(folder);
    player.emplace(files);
    QDir::setCurrent(before);
    Clock::time_point asked = Clock::now();
    player->playAsync("dice.wav");
    first.push_back(monitor.msUntilHeard(asked));
    QCoreApplication::processEvents();

    monitor.arm();
    asked = Clock::now();
    player->playAsync("dice.wav");
    played.push_back(monitor.msUntilHeard(asked));
    QCoreApplication::processEvents();

    monitor.arm();
    asked = Clock::now();
    pa_simple_write(reference, clip.data(), clip.size() * sizeof(float), nullptr);
    direct.push_back(monitor.msUntilHeard(asked));
    pa_simple_drain(reference, nullptr);
  }
  player.reset();
  pa_simple_free(reference);
  std::printf("From the play call to the first sound heard, medians of %d rounds:\n", rounds);
  std::printf("  the player's later sounds  %6.1f ms  %.2fx the reference\n", median(played),
              median(played) / median(direct));
  std::printf("  a new player's first sound %6.1f ms  %.2fx\n", median(first),
              median(first) / median(direct));
  std::printf("  reference (an open stream) %6.1f ms\n", median(direct));
  return 0;
}
