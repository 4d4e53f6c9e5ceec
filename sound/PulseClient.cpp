#include "sound/PulseClient.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace zd {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::microseconds;

// The latency asked of the server, from a write to the sound: a sound
// starts this soon after its cause, and is heard to its end this soon
// before its play is over. The thread refills the stream about twice in it.
constexpr std::uint64_t kLatencyUsec = 80'000;
// The most a sink's latency may add to a clip's end before its play is over.
constexpr std::int64_t kMaxLastSampleUsec = 1'000'000;
// Reads of the socket in one turn, so that a flooding server cannot keep
// the thread from a play handed over.
constexpr int kReadsPerTurn = 16;
constexpr std::size_t kReadBytes = 4096;
// Stream indices far beyond any clip: a hostile server's cannot overflow.
constexpr std::int64_t kMaxIndex = std::int64_t{1} << 40;

pulse::PcmFormat pcmFormatOf(const WavClip& clip) {
  pulse::PcmFormat pcm;
  switch (clip.bitsPerSample) {
    case 8:
      pcm.format = pulse::SampleFormat::U8;
      break;
    case 16:
      pcm.format = pulse::SampleFormat::S16LE;
      break;
    case 24:
      pcm.format = pulse::SampleFormat::S24LE;
      break;
    default:
      pcm.format = pulse::SampleFormat::S32LE;
  }
  pcm.channels = static_cast<std::uint8_t>(clip.channels);
  pcm.rate = clip.rate;
  return pcm;
}

std::uint64_t wallClockUsec() {
  struct timeval now {};
  ::gettimeofday(&now, nullptr);
  return static_cast<std::uint64_t>(now.tv_sec) * 1'000'000 +
         static_cast<std::uint64_t>(now.tv_usec);
}

bool readCookieFile(const std::string& path, std::array<std::uint8_t, pulse::kCookieBytes>& out) {
  FileDescriptor fd(
      ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
  struct stat st {};
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_size != static_cast<off_t>(out.size())) {
    return false;
  }
  std::size_t used = 0;
  while (used < out.size()) {
    const ssize_t got = ::read(fd.get(), out.data() + used, out.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    used += static_cast<std::size_t>(got);
  }
  if (used == out.size()) return true;
  ::explicit_bzero(out.data(), out.size());
  return false;
}

// The time from the drained stream's last write to its last sample heard,
// as PulseAudio's own client reckons it: the sink has read to the read index, and still
// holds its latency's worth; the answer took half the round trip to arrive.
std::int64_t lastSampleUsec(const pulse::PlaybackLatency& latency, const pulse::PcmFormat& pcm,
                            Clock::duration roundTrip) {
  const std::int64_t transport =
      std::chrono::duration_cast<microseconds>(roundTrip).count() / 2;
  const auto sink = static_cast<std::int64_t>(
      std::min<std::uint64_t>(latency.sinkUsec, kMaxLastSampleUsec));
  const std::int64_t written = pcm.usecFor(std::clamp<std::int64_t>(latency.writeIndex, 0, kMaxIndex));
  const std::int64_t read = pcm.usecFor(std::clamp<std::int64_t>(latency.readIndex, 0, kMaxIndex));
  const std::int64_t playing = std::max<std::int64_t>(read + transport - sink, 0);
  return std::clamp<std::int64_t>(written - playing, 0, kMaxLastSampleUsec);
}

}  // namespace

std::vector<std::string> pulseSocketPaths(const char* pulseServer, const char* runtimeFolder) {
  std::vector<std::string> paths;
  if (pulseServer != nullptr && *pulseServer != '\0') {
    // Only the listed servers: a desktop that names one means it.
    std::string_view list(pulseServer);
    while (!list.empty()) {
      const std::size_t end = std::min(list.find_first_of(" \t\n"), list.size());
      std::string_view entry = list.substr(0, end);
      list.remove_prefix(std::min(end + 1, list.size()));
      if (entry.starts_with("unix:")) entry.remove_prefix(5);
      if (entry.starts_with('/')) paths.emplace_back(entry);
    }
    return paths;
  }
  if (runtimeFolder != nullptr && *runtimeFolder == '/') {
    paths.push_back(std::string(runtimeFolder) + "/pulse/native");
  }
  paths.emplace_back("/var/run/pulse/native");
  return paths;
}

std::array<std::uint8_t, pulse::kCookieBytes> readPulseCookie(const char* cookieFile,
                                                               const char* home) {
  std::array<std::uint8_t, pulse::kCookieBytes> cookie{};
  if (cookieFile != nullptr && *cookieFile != '\0') {
    readCookieFile(cookieFile, cookie);
  } else if (home != nullptr && *home == '/') {
    if (!readCookieFile(std::string(home) + "/.config/pulse/cookie", cookie)) {
      readCookieFile(std::string(home) + "/.pulse-cookie", cookie);
    }
  }
  return cookie;
}

PulseClient::PulseClient(std::string applicationName, std::function<void(std::uint64_t)> ended)
    : applicationName_(std::move(applicationName)),
      // Read here, not on the client's thread, which must not race a change of the environment.
      socketPaths_(pulseSocketPaths(std::getenv("PULSE_SERVER"), std::getenv("XDG_RUNTIME_DIR"))),
      cookieFile_(std::getenv("PULSE_COOKIE") != nullptr ? std::getenv("PULSE_COOKIE") : ""),
      home_(std::getenv("HOME") != nullptr ? std::getenv("HOME") : ""),
      ended_(std::move(ended)),
      wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (wake_.valid()) thread_ = std::thread([this] { run(); });
}

PulseClient::~PulseClient() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    quit_ = true;
  }
  const std::uint64_t one = 1;
  while (::write(wake_.get(), &one, sizeof one) < 0 && errno == EINTR) {
  }
  thread_.join();
}

std::uint64_t PulseClient::play(WavClip clip) {
  std::uint64_t number = 0;
  {
    const std::lock_guard lock(mutex_);
    number = ++plays_;
    if (!thread_.joinable()) {
      ended_(number);
      return number;
    }
    // A play handed over before and not yet taken is replaced unheard.
    Play next;
    next.number = number;
    next.pcm = pcmFormatOf(clip);
    next.clip = std::move(clip);
    handed_ = std::move(next);
  }
  const std::uint64_t one = 1;
  while (::write(wake_.get(), &one, sizeof one) < 0 && errno == EINTR) {
  }
  return number;
}

void PulseClient::run() {
  connect();
  for (;;) {
    int timeout = -1;
    if (play_ && play_->stage == Stage::Heard) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(play_->lastHeard - Clock::now());
      timeout = static_cast<int>(std::max<std::int64_t>(left.count(), 0));
    }
    const int connection = socket_.get();
    pollfd polled[2] = {
        {wake_.get(), POLLIN, 0},
        {connection, static_cast<short>(POLLIN | (outSent_ < out_.size() ? POLLOUT : 0)), 0}};
    if (::poll(polled, connection >= 0 ? 2 : 1, timeout) < 0 && errno != EINTR) return;

    if ((polled[0].revents & POLLIN) != 0) {
      std::uint64_t count = 0;
      if (::read(wake_.get(), &count, sizeof count) < 0 && errno != EAGAIN && errno != EINTR) return;
      {
        const std::lock_guard lock(mutex_);
        if (quit_) return;
      }
      take();
    }
    // Taking a play opens a connection only where none was polled.
    if (connection >= 0 && polled[1].revents != 0) {
      if ((polled[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && !receive()) disconnect();
    }
    if (play_ && play_->stage == Stage::Heard && Clock::now() >= play_->lastHeard) finish();
    if (socket_.valid() && !flush()) disconnect();
    feed();
    if (socket_.valid() && !flush()) disconnect();
  }
}

void PulseClient::take() {
  std::optional<Play> next;
  {
    const std::lock_guard lock(mutex_);
    next = std::exchange(handed_, std::nullopt);
  }
  if (!next) return;
  finish();
  // Plays handed over and replaced before this thread saw them are over too.
  reportEnded(next->number - 1);
  play_ = std::move(next);
  if (!socket_.valid()) connect();
  if (!socket_.valid()) {
    finish();
  } else if (ready_) {
    start();
  }
}

void PulseClient::connect() {
  for (const std::string& path : socketPaths_) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) continue;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.valid()) return;
    // A unix socket connects at once or not at all; a server too busy to
    // accept is as good as none.
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      socket_.reset(fd.release());
      break;
    }
  }
  if (!socket_.valid()) return;
  std::array<std::uint8_t, pulse::kCookieBytes> cookie =
      readPulseCookie(cookieFile_.empty() ? nullptr : cookieFile_.c_str(),
                      home_.empty() ? nullptr : home_.c_str());
  authTag_ = nextTag();
  send(pulse::authCommand(*authTag_, cookie));
  ::explicit_bzero(cookie.data(), cookie.size());
}

void PulseClient::disconnect() {
  socket_.reset();
  credentialsSent_ = false;
  authTag_.reset();
  nameTag_.reset();
  ready_ = false;
  version_ = 0;
  abandoned_.clear();
  in_.clear();
  in_.shrink_to_fit();
  ::explicit_bzero(out_.data(), out_.size());
  out_.clear();
  out_.shrink_to_fit();
  outSent_ = 0;
  finish();
}

void PulseClient::start() {
  static constexpr std::pair<std::string_view, std::string_view> properties[] = {
      {"media.name", "sound effect"}, {"media.role", "event"}};
  play_->stage = Stage::Creating;
  play_->awaited = nextTag();
  send(pulse::createPlaybackStreamCommand(
      play_->awaited, version_,
      {play_->pcm, play_->pcm.bytesFor(kLatencyUsec), syncGroup_++, properties}));
}

void PulseClient::feed() {
  if (!play_ || play_->stage != Stage::Streaming || !socket_.valid()) return;
  const std::vector<std::uint8_t>& samples = play_->clip.samples;
  const std::size_t frameBytes = play_->pcm.bytesPerFrame();
  // Only a little at a time waits for the socket; the rest stays in the clip.
  while (play_->written < samples.size() && out_.size() - outSent_ < pulse::kMaxSamplesPerPacket) {
    std::size_t now = std::min({std::size_t{play_->requested}, samples.size() - play_->written,
                                pulse::kMaxSamplesPerPacket});
    now -= now % frameBytes;
    if (now == 0) break;
    const auto descriptor =
        pulse::samplesDescriptor(play_->channel, static_cast<std::uint32_t>(now));
    out_.insert(out_.end(), descriptor.begin(), descriptor.end());
    const auto from = samples.begin() + static_cast<std::ptrdiff_t>(play_->written);
    out_.insert(out_.end(), from, from + static_cast<std::ptrdiff_t>(now));
    play_->written += now;
    play_->requested -= static_cast<std::uint32_t>(now);
  }
  if (play_->written < samples.size()) return;
  // All of it is with the server, which says when the last sample is in the sink.
  play_->stage = Stage::Draining;
  play_->awaited = nextTag();
  send(pulse::drainPlaybackStreamCommand(play_->awaited, play_->channel));
}

void PulseClient::finish() {
  if (!play_) return;
  if (socket_.valid()) {
    // What the server still holds of the stream is not played.
    if (play_->stage == Stage::Creating) {
      abandoned_.push_back(play_->awaited);
    } else if (play_->stage != Stage::Connecting) {
      send(pulse::deletePlaybackStreamCommand(nextTag(), play_->channel));
    }
  }
  const std::uint64_t number = play_->number;
  play_.reset();
  reportEnded(number);
}

void PulseClient::reportEnded(std::uint64_t through) {
  if (through <= reported_) return;
  reported_ = through;
  ended_(through);
}

bool PulseClient::receive() {
  for (int turn = 0; turn < kReadsPerTurn; ++turn) {
    const std::size_t had = in_.size();
    in_.resize(had + kReadBytes);
    const ssize_t got = ::recv(socket_.get(), in_.data() + had, kReadBytes, 0);
    in_.resize(had + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    if (got == 0) return false;
    if (got < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;

    std::size_t at = 0;
    while (in_.size() - at >= pulse::kDescriptorBytes) {
      const pulse::Descriptor descriptor =
          pulse::descriptorOf(std::span<const std::uint8_t, pulse::kDescriptorBytes>(
              in_.data() + at, pulse::kDescriptorBytes));
      if (descriptor.length > pulse::kMaxPacketBytes) return false;
      if (in_.size() - at - pulse::kDescriptorBytes < descriptor.length) break;
      const std::span<const std::uint8_t> payload(in_.data() + at + pulse::kDescriptorBytes,
                                                  descriptor.length);
      at += pulse::kDescriptorBytes + descriptor.length;
      // A playback client is sent no samples: any are passed over.
      if (descriptor.channel == pulse::kCommandChannel && !handle(payload)) return false;
    }
    in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return true;
}

bool PulseClient::handle(std::span<const std::uint8_t> payload) {
  std::optional<pulse::ServerMessage> message = pulse::messageOf(payload);
  if (!message) return false;
  switch (static_cast<pulse::Command>(message->command)) {
    case pulse::Command::Reply:
      return handleReply(message->tag, message->rest);
    case pulse::Command::Error:
      return handleError(message->tag);
    case pulse::Command::Request: {
      const std::optional<pulse::StreamRequest> request = pulse::streamRequestOf(message->rest);
      if (!request) return false;
      if (play_ && play_->stage == Stage::Streaming && play_->channel == request->channel) {
        play_->requested = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(std::uint64_t{play_->requested} + request->bytes, UINT32_MAX));
      }
      return true;
    }
    case pulse::Command::PlaybackStreamKilled: {
      const std::optional<std::uint32_t> killed = pulse::killedStreamOf(message->rest);
      if (!killed) return false;
      if (play_ && play_->stage >= Stage::Streaming && play_->channel == *killed) {
        play_->stage = Stage::Connecting;  // as before its stream: none left to delete
        finish();
      }
      return true;
    }
    default:
      // Events of streams and the server that change nothing here.
      return true;
  }
}

bool PulseClient::handleReply(std::uint32_t tag, pulse::TagReader rest) {
  if (authTag_ == tag) {
    authTag_.reset();
    const std::optional<std::uint32_t> version = pulse::versionOfAuthReply(rest);
    if (!version) return false;
    version_ = *version;
    const std::string processId = std::to_string(::getpid());
    const std::pair<std::string_view, std::string_view> client[] = {
        {"application.name", applicationName_}, {"application.process.id", processId}};
    nameTag_ = nextTag();
    send(pulse::setClientNameCommand(*nameTag_, client));
    return true;
  }
  if (nameTag_ == tag) {
    nameTag_.reset();
    ready_ = true;
    if (play_) start();
    return true;
  }
  if (const auto abandoned = std::find(abandoned_.begin(), abandoned_.end(), tag);
      abandoned != abandoned_.end()) {
    abandoned_.erase(abandoned);
    const std::optional<pulse::StreamCreated> created = pulse::streamCreatedOf(rest, version_);
    if (!created) return false;
    send(pulse::deletePlaybackStreamCommand(nextTag(), created->channel));
    return true;
  }
  if (!play_ || play_->awaited != tag) return true;  // a deletion acknowledged
  switch (play_->stage) {
    case Stage::Creating: {
      const std::optional<pulse::StreamCreated> created = pulse::streamCreatedOf(rest, version_);
      if (!created) return false;
      play_->stage = Stage::Streaming;
      play_->channel = created->channel;
      play_->requested = created->requestedBytes;
      return true;
    }
    case Stage::Draining:
      // The last sample is in the sink, not yet heard: deleting the stream
      // now would take it back. The sink's latency tells when it is heard.
      play_->stage = Stage::Timing;
      play_->awaited = nextTag();
      play_->asked = Clock::now();
      send(pulse::getPlaybackLatencyCommand(play_->awaited, play_->channel, wallClockUsec()));
      return true;
    case Stage::Timing: {
      const std::optional<pulse::PlaybackLatency> latency =
          pulse::playbackLatencyOf(rest, version_);
      if (!latency) return false;
      const Clock::time_point now = Clock::now();
      play_->stage = Stage::Heard;
      play_->lastHeard =
          now + microseconds(lastSampleUsec(*latency, play_->pcm, now - play_->asked));
      return true;
    }
    default:
      return true;
  }
}

bool PulseClient::handleError(std::uint32_t tag) {
  if (authTag_ == tag || nameTag_ == tag) return false;
  if (const auto abandoned = std::find(abandoned_.begin(), abandoned_.end(), tag);
      abandoned != abandoned_.end()) {
    abandoned_.erase(abandoned);
    return true;
  }
  if (play_ && play_->awaited == tag && play_->stage != Stage::Heard) {
    // The server would not make, drain or time the stream: the play is over.
    if (play_->stage == Stage::Creating) play_->stage = Stage::Connecting;
    finish();
  }
  return true;
}

void PulseClient::send(std::vector<std::uint8_t> packet) {
  if (!socket_.valid()) return;
  out_.insert(out_.end(), packet.begin(), packet.end());
  ::explicit_bzero(packet.data(), packet.size());
}

bool PulseClient::flush() {
  while (outSent_ < out_.size()) {
    const std::uint8_t* const from = out_.data() + outSent_;
    const std::size_t left = out_.size() - outSent_;
    ssize_t sent = 0;
    if (!credentialsSent_) {
      // The first packet carries who the client is, by which a server of
      // the same user accepts it without a cookie.
      struct ucred credentials {
        ::getpid(), ::getuid(), ::getgid()
      };
      alignas(cmsghdr) char control[CMSG_SPACE(sizeof credentials)] = {};
      iovec data{const_cast<std::uint8_t*>(from), left};
      msghdr message{};
      message.msg_iov = &data;
      message.msg_iovlen = 1;
      message.msg_control = control;
      message.msg_controllen = sizeof control;
      cmsghdr* const header = CMSG_FIRSTHDR(&message);
      header->cmsg_level = SOL_SOCKET;
      header->cmsg_type = SCM_CREDENTIALS;
      header->cmsg_len = CMSG_LEN(sizeof credentials);
      std::memcpy(CMSG_DATA(header), &credentials, sizeof credentials);
      sent = ::sendmsg(socket_.get(), &message, MSG_NOSIGNAL);
    } else {
      sent = ::send(socket_.get(), from, left, MSG_NOSIGNAL);
    }
    if (sent < 0) {
      if (errno == EINTR) continue;
      return errno == EAGAIN || errno == EWOULDBLOCK;
    }
    credentialsSent_ = true;
    outSent_ += static_cast<std::size_t>(sent);
  }
  // What was sent, the cookie among it, does not linger in memory.
  ::explicit_bzero(out_.data(), out_.size());
  out_.clear();
  outSent_ = 0;
  return true;
}

}  // namespace zd
