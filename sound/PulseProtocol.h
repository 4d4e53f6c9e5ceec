#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace zd::pulse {

// PulseAudio's native protocol, as far as a client that plays one stream at
// a time needs it; PipeWire's server speaks it too. Every packet is a 20-byte
// frame descriptor and its payload: a command as a tag struct (each value
// led by a one-byte type), or the samples of a stream.

// The version this client speaks; the connection uses the lower of it and
// the server's. Versions before 13 have no property lists, which the
// commands need.
inline constexpr std::uint32_t kVersion = 32;
inline constexpr std::uint32_t kOldestVersion = 13;

enum class Command : std::uint32_t {
  Error = 0,
  Reply = 2,
  CreatePlaybackStream = 3,
  DeletePlaybackStream = 4,
  Auth = 8,
  SetClientName = 9,
  DrainPlaybackStream = 12,
  GetPlaybackLatency = 14,
  Request = 61,
  PlaybackStreamKilled = 64,
};

inline constexpr std::uint32_t kCommandChannel = 0xFFFFFFFF;
inline constexpr std::size_t kDescriptorBytes = 20;
// What this client takes from a server in one packet: its commands are
// small, and a larger length is a broken or hostile server.
inline constexpr std::uint32_t kMaxPacketBytes = 2 * 1024 * 1024;
// What it sends of a stream's samples in one packet (the servers' block size).
inline constexpr std::size_t kMaxSamplesPerPacket = 64 * 1024;
inline constexpr std::size_t kCookieBytes = 256;

struct Descriptor {
  std::uint32_t length = 0;  // of the payload
  std::uint32_t channel = kCommandChannel;
};
// The descriptor at the start of bytes, which hold at least kDescriptorBytes.
Descriptor descriptorOf(std::span<const std::uint8_t, kDescriptorBytes> bytes);
// The descriptor of a packet of samples for a stream, played on from where its last one ended.
std::array<std::uint8_t, kDescriptorBytes> samplesDescriptor(std::uint32_t channel,
                                                             std::uint32_t length);

// PulseAudio's sample formats of integer PCM.
enum class SampleFormat : std::uint8_t { U8 = 0, S16LE = 3, S32LE = 7, S24LE = 9 };

struct PcmFormat {
  SampleFormat format = SampleFormat::S16LE;
  std::uint8_t channels = 0;
  std::uint32_t rate = 0;

  std::size_t bytesPerFrame() const;
  // The bytes that play for usec, whole frames.
  std::uint32_t bytesFor(std::uint64_t usec) const;
  // How long bytes play (negative bytes give a negative time).
  std::int64_t usecFor(std::int64_t bytes) const;
};

using Properties = std::span<const std::pair<std::string_view, std::string_view>>;

// Builds the payload of a command.
class TagWriter {
 public:
  TagWriter(Command command, std::uint32_t tag);

  TagWriter& u8(std::uint8_t value);
  TagWriter& u32(std::uint32_t value);
  TagWriter& boolean(bool value);
  TagWriter& string(std::string_view value);  // must hold no NUL
  TagWriter& nullString();
  TagWriter& arbitrary(std::span<const std::uint8_t> bytes);
  TagWriter& timeval(std::uint32_t seconds, std::uint32_t microseconds);
  TagWriter& pcmFormat(const PcmFormat& pcm);
  // The standard order of a stream of the format's channels (mono, or front
  // left, front right, centre, LFE, rear left, rear right, and the two
  // front centres).
  TagWriter& channelMapOf(const PcmFormat& pcm);
  // Each of the format's channels at full volume.
  TagWriter& fullVolumeOf(const PcmFormat& pcm);
  // Text properties, each stored with its terminating NUL.
  TagWriter& properties(Properties texts);

  // The whole packet: descriptor and payload.
  std::vector<std::uint8_t> packet();  // leaves the writer empty

 private:
  void put32(std::uint32_t value);
  std::vector<std::uint8_t> bytes_;
};

// Reads a tag struct. A value that is not there, or of another type, makes
// the reader fail for good: every later read fails too and gives a zero value.
class TagReader {
 public:
  explicit TagReader(std::span<const std::uint8_t> payload) : rest_(payload) {}

  std::uint8_t u8();
  std::uint32_t u32();
  std::uint64_t u64();
  std::int64_t s64();
  std::uint64_t usec();
  bool boolean();
  // A string (without its NUL) or none for a null string.
  std::optional<std::string_view> string();
  // Microseconds since the epoch.
  std::uint64_t timeval();
  PcmFormat pcmFormat();  // of any format the server names
  void skipArbitrary();
  void skipChannelMap();
  void skipProperties();
  void skipFormatInfo();

  bool ok() const { return ok_; }

 private:
  bool expect(std::uint8_t type);
  std::span<const std::uint8_t> take(std::size_t bytes);
  std::uint32_t raw32();
  std::uint64_t raw64();

  std::span<const std::uint8_t> rest_;
  bool ok_ = true;
};

// The commands this client sends, whole packets.
std::vector<std::uint8_t> authCommand(std::uint32_t tag,
                                      std::span<const std::uint8_t, kCookieBytes> cookie);
std::vector<std::uint8_t> setClientNameCommand(std::uint32_t tag, Properties client);
struct PlaybackStream {
  PcmFormat pcm;
  std::uint32_t targetBytes = 0;  // what the server keeps queued: the latency asked for
  std::uint32_t syncGroup = 0;    // streams of one group start together
  Properties properties;
};
// A stream that starts at once, on the default sink, with the latency of
// its target length from write to sound.
std::vector<std::uint8_t> createPlaybackStreamCommand(std::uint32_t tag, std::uint32_t version,
                                                      const PlaybackStream& stream);
std::vector<std::uint8_t> drainPlaybackStreamCommand(std::uint32_t tag, std::uint32_t channel);
std::vector<std::uint8_t> deletePlaybackStreamCommand(std::uint32_t tag, std::uint32_t channel);
std::vector<std::uint8_t> getPlaybackLatencyCommand(std::uint32_t tag, std::uint32_t channel,
                                                    std::uint64_t nowUsec);

// What a server sends on the command channel: its command, the tag it
// answers (or all ones), and the rest of the payload.
struct ServerMessage {
  std::uint32_t command = 0;
  std::uint32_t tag = 0;
  TagReader rest;
};
std::optional<ServerMessage> messageOf(std::span<const std::uint8_t> payload);

// The protocol version of the connection, from the server's answer to AUTH;
// none when it is older than this client can speak.
std::optional<std::uint32_t> versionOfAuthReply(TagReader reply);
struct StreamCreated {
  std::uint32_t channel = 0;
  std::uint32_t requestedBytes = 0;
};
std::optional<StreamCreated> streamCreatedOf(TagReader reply, std::uint32_t version);
struct PlaybackLatency {
  std::uint64_t sinkUsec = 0;  // what the sink still holds, to be heard
  std::int64_t writeIndex = 0;
  std::int64_t readIndex = 0;
};
std::optional<PlaybackLatency> playbackLatencyOf(TagReader reply, std::uint32_t version);
// A stream's channel with the bytes the server asks for.
struct StreamRequest {
  std::uint32_t channel = 0;
  std::uint32_t bytes = 0;
};
std::optional<StreamRequest> streamRequestOf(TagReader request);
std::optional<std::uint32_t> killedStreamOf(TagReader killed);

}  // namespace zd::pulse
