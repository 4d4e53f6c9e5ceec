/*
 * Builds the command packets the client sends to the sound server and parses what comes back,
 * without touching a socket or keeping state between calls. Both directions use the tag struct, a
 * run of values each led by a one-byte type and stored big-endian. TagWriter leaves room for the
 * descriptor, appends typed values in call order and fills the descriptor in last. TagReader walks
 * a payload and latches the first failure, so the parsers read a whole message and test ok() once
 * before they return anything. The version agreed in the auth reply must be passed to the later
 * calls that take one, since it decides which fields exist.
 */
#include "sound/PulseProtocol.h"

#include <algorithm>

namespace zd::pulse {
namespace {

// The one-byte types that lead each value of a tag struct.
enum Type : std::uint8_t {
  kString = 't',
  kNullString = 'N',
  kU32 = 'L',
  kU8 = 'B',
  kU64 = 'R',
  kS64 = 'r',
  kPcmFormat = 'a',
  kArbitrary = 'x',
  kTrue = '1',
  kFalse = '0',
  kTimeval = 'T',
  kUsec = 'U',
  kChannelMap = 'm',
  kCVolume = 'v',
  kProperties = 'P',
  kFormatInfo = 'f',
};

// The auth reply carries flags above these bits; only the low 16 are the version number.
constexpr std::uint32_t kVersionMask = 0xFFFF;
constexpr std::uint32_t kNoIndex = 0xFFFFFFFF;
constexpr std::uint32_t kServerChooses = 0xFFFFFFFF;
constexpr std::uint32_t kFullVolume = 0x10000;
constexpr std::size_t kMaxChannels = 32;

// The channel positions of the standard order, first to last.
constexpr std::uint8_t kMono = 0;
constexpr std::array<std::uint8_t, 8> kStandardOrder = {1, 2, 3, 7, 5, 6, 8, 9};

// Assembles the value by shifts, so the result does not depend on the machine's byte order or on
// the alignment of the address, which inside a packet can be anything.
std::uint32_t be32(const std::uint8_t* at) {
  return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 |
         std::uint32_t{at[3]};
}

void putBe32(std::uint8_t* at, std::uint32_t value) {
  at[0] = static_cast<std::uint8_t>(value >> 24);
  at[1] = static_cast<std::uint8_t>(value >> 16);
  at[2] = static_cast<std::uint8_t>(value >> 8);
  at[3] = static_cast<std::uint8_t>(value);
}

}  // namespace

// The first word is the payload's length without the descriptor, the second the channel. Nothing
// is checked here: the caller has to bound the length before it waits for that many bytes.
Descriptor descriptorOf(std::span<const std::uint8_t, kDescriptorBytes> bytes) {
  return Descriptor{be32(bytes.data()), be32(bytes.data() + 4)};
}

std::array<std::uint8_t, kDescriptorBytes> samplesDescriptor(std::uint32_t channel,
                                                             std::uint32_t length) {
  // The offset (0) and the seek mode in the flags (0) play the samples on
  // from where the stream's last ones ended.
  std::array<std::uint8_t, kDescriptorBytes> out{};
  putBe32(out.data(), length);
  putBe32(out.data() + 4, channel);
  return out;
}

// The bytes of one sample for every channel: S24LE is packed in 3 bytes, so a stereo frame of it
// takes 6. Without channels the result is 0, which callers that divide by it must expect.
std::size_t PcmFormat::bytesPerFrame() const {
  std::size_t sampleBytes = 2;
  switch (format) {
    case SampleFormat::U8:
      sampleBytes = 1;
      break;
    case SampleFormat::S16LE:
      sampleBytes = 2;
      break;
    case SampleFormat::S24LE:
      sampleBytes = 3;
      break;
    case SampleFormat::S32LE:
      sampleBytes = 4;
      break;
  }
  return sampleBytes * channels;
}

// Divides before multiplying by the frame size, so the result is always whole frames. For 80,000
// microseconds at 44,100 Hz that is 3,528 frames, or 14,112 bytes in 16-bit stereo.
std::uint32_t PcmFormat::bytesFor(std::uint64_t usec) const {
  return static_cast<std::uint32_t>(usec * rate / 1'000'000 * bytesPerFrame());
}

std::int64_t PcmFormat::usecFor(std::int64_t bytes) const {
  const auto frameBytes = static_cast<std::int64_t>(bytesPerFrame());
  // A format without channels or rate would otherwise divide by zero.
  if (frameBytes == 0 || rate == 0) return 0;
  return bytes / frameBytes * 1'000'000 / rate;
}

// The buffer starts with a zeroed descriptor, which packet() completes once the length is known.
// The command and its tag come first in every packet, and the server's answer repeats the tag.
TagWriter::TagWriter(Command command, std::uint32_t tag) : bytes_(kDescriptorBytes) {
  u32(static_cast<std::uint32_t>(command));
  u32(tag);
}

// Appends a bare value without a type byte, for the insides of compound values; u32() is the typed
// form.
void TagWriter::put32(std::uint32_t value) {
  const std::size_t at = bytes_.size();
  bytes_.resize(at + 4);
  putBe32(bytes_.data() + at, value);
}

TagWriter& TagWriter::u8(std::uint8_t value) {
  bytes_.insert(bytes_.end(), {kU8, value});
  return *this;
}

TagWriter& TagWriter::u32(std::uint32_t value) {
  bytes_.push_back(kU32);
  put32(value);
  return *this;
}

TagWriter& TagWriter::boolean(bool value) {
  bytes_.push_back(value ? kTrue : kFalse);
  return *this;
}

// The text ends at its first zero byte for the reader, so a value holding one would be cut short
// there and its remainder taken for the next type.
TagWriter& TagWriter::string(std::string_view value) {
  bytes_.push_back(kString);
  bytes_.insert(bytes_.end(), value.begin(), value.end());
  bytes_.push_back(0);
  return *this;
}

TagWriter& TagWriter::nullString() {
  bytes_.push_back(kNullString);
  return *this;
}

TagWriter& TagWriter::arbitrary(std::span<const std::uint8_t> bytes) {
  bytes_.push_back(kArbitrary);
  put32(static_cast<std::uint32_t>(bytes.size()));
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

TagWriter& TagWriter::timeval(std::uint32_t seconds, std::uint32_t microseconds) {
  bytes_.push_back(kTimeval);
  put32(seconds);
  put32(microseconds);
  return *this;
}

TagWriter& TagWriter::pcmFormat(const PcmFormat& pcm) {
  bytes_.insert(bytes_.end(), {kPcmFormat, static_cast<std::uint8_t>(pcm.format), pcm.channels});
  put32(pcm.rate);
  return *this;
}

// Writes one position per channel, so the count must match the one in pcmFormat. Three channels
// give 1, 2, 3; mono has a position of its own. The table holds eight, and at() throws
// std::out_of_range beyond them.
TagWriter& TagWriter::channelMapOf(const PcmFormat& pcm) {
  bytes_.insert(bytes_.end(), {kChannelMap, pcm.channels});
  if (pcm.channels == 1) {
    bytes_.push_back(kMono);
  } else {
    for (std::size_t i = 0; i < pcm.channels; ++i) bytes_.push_back(kStandardOrder.at(i));
  }
  return *this;
}

TagWriter& TagWriter::fullVolumeOf(const PcmFormat& pcm) {
  bytes_.insert(bytes_.end(), {kCVolume, pcm.channels});
  for (std::size_t i = 0; i < pcm.channels; ++i) put32(kFullVolume);
  return *this;
}

// Each value goes out as binary data with its closing zero counted, and its length is written
// twice, once typed and once inside the data. For "event" both lengths are 6.
TagWriter& TagWriter::properties(Properties texts) {
  bytes_.push_back(kProperties);
  for (const auto& [key, value] : texts) {
    string(key);
    const auto length = static_cast<std::uint32_t>(value.size() + 1);
    u32(length);
    bytes_.push_back(kArbitrary);
    put32(length);
    bytes_.insert(bytes_.end(), value.begin(), value.end());
    bytes_.push_back(0);
  }
  // A null string where the next key would stand ends the list, even an empty one.
  return nullString();
}

// Call this once, as the last step: it moves the buffer out and leaves the writer without room for
// a descriptor. The length excludes the descriptor, and its remaining fields stay zero.
std::vector<std::uint8_t> TagWriter::packet() {
  putBe32(bytes_.data(), static_cast<std::uint32_t>(bytes_.size() - kDescriptorBytes));
  putBe32(bytes_.data() + 4, kCommandChannel);
  return std::move(bytes_);
}

// Every read ends up here, so this one check bounds them all. After a failure nothing more is
// taken and each later read gets an empty span, so callers must look at ok_ before they index the
// result. The span points into the payload and copies nothing.
std::span<const std::uint8_t> TagReader::take(std::size_t bytes) {
  if (!ok_ || rest_.size() < bytes) {
    ok_ = false;
    return {};
  }
  const std::span<const std::uint8_t> taken = rest_.first(bytes);
  rest_ = rest_.subspan(bytes);
  return taken;
}

bool TagReader::expect(std::uint8_t type) {
  const std::span<const std::uint8_t> got = take(1);
  if (ok_ && got[0] != type) ok_ = false;
  return ok_;
}

std::uint32_t TagReader::raw32() {
  const std::span<const std::uint8_t> got = take(4);
  return ok_ ? be32(got.data()) : 0;
}

// Two statements fix the order of the reads; within a single expression the compiler could take
// the low half first.
std::uint64_t TagReader::raw64() {
  const std::uint64_t high = raw32();
  const std::uint64_t low = raw32();
  return ok_ ? high << 32 | low : 0;
}

std::uint8_t TagReader::u8() {
  if (!expect(kU8)) return 0;
  const std::span<const std::uint8_t> got = take(1);
  return ok_ ? got[0] : 0;
}

std::uint32_t TagReader::u32() { return expect(kU32) ? raw32() : 0; }
std::uint64_t TagReader::u64() { return expect(kU64) ? raw64() : 0; }
std::int64_t TagReader::s64() { return expect(kS64) ? static_cast<std::int64_t>(raw64()) : 0; }
std::uint64_t TagReader::usec() { return expect(kUsec) ? raw64() : 0; }

// The type byte is itself the value, with no payload after it, so any other type is a failure
// rather than false.
bool TagReader::boolean() {
  const std::span<const std::uint8_t> got = take(1);
  if (!ok_) return false;
  if (got[0] != kTrue && got[0] != kFalse) ok_ = false;
  return ok_ && got[0] == kTrue;
}

// Returns nothing both for a null string, which leaves the reader good, and for a malformed one,
// which does not; only ok() tells them apart. The view lies in the payload and must not outlive
// it.
std::optional<std::string_view> TagReader::string() {
  if (ok_ && !rest_.empty() && rest_[0] == kNullString) {
    take(1);
    return std::nullopt;
  }
  if (!expect(kString)) return std::nullopt;
  const auto end = std::find(rest_.begin(), rest_.end(), std::uint8_t{0});
  if (end == rest_.end()) {
    ok_ = false;
    return std::nullopt;
  }
  const auto length = static_cast<std::size_t>(end - rest_.begin());
  // Takes the closing zero as well, so that the next read starts at a type byte, but leaves it out
  // of the view.
  const std::span<const std::uint8_t> text = take(length + 1);
  return std::string_view(reinterpret_cast<const char*>(text.data()), length);
}

std::uint64_t TagReader::timeval() {
  if (!expect(kTimeval)) return 0;
  const std::uint64_t seconds = raw32();
  const std::uint64_t microseconds = raw32();
  return seconds * 1'000'000 + microseconds;
}

PcmFormat TagReader::pcmFormat() {
  PcmFormat pcm;
  if (!expect(kPcmFormat)) return pcm;
  const std::span<const std::uint8_t> got = take(2);
  const std::uint32_t rate = raw32();
  // Fields are set only after all of them were read, so a truncated format comes back as the
  // default one.
  if (!ok_) return pcm;
  pcm.format = static_cast<SampleFormat>(got[0]);
  pcm.channels = got[1];
  pcm.rate = rate;
  return pcm;
}

void TagReader::skipArbitrary() {
  if (expect(kArbitrary)) take(raw32());
}

// The count comes from the server and is held to the limit before that many positions are skipped.
void TagReader::skipChannelMap() {
  if (!expect(kChannelMap)) return;
  const std::span<const std::uint8_t> count = take(1);
  if (ok_ && count[0] > kMaxChannels) ok_ = false;
  if (ok_) take(count[0]);
}

void TagReader::skipProperties() {
  if (!expect(kProperties)) return;
  // Each entry is a key, the value's length and the value; a null key ends them.
  while (ok_) {
    const std::optional<std::string_view> key = string();
    if (!key) return;
    const std::uint32_t length = u32();
    // If the second length is cut off, raw32() gives 0 and may equal a first length of 0; ok_ is
    // already false then, so the loop still stops.
    if (!expect(kArbitrary) || raw32() != length) {
      ok_ = false;
      return;
    }
    take(length);
  }
}

void TagReader::skipFormatInfo() {
  if (!expect(kFormatInfo)) return;
  u8();  // the encoding
  skipProperties();
}

std::vector<std::uint8_t> authCommand(std::uint32_t tag,
                                      std::span<const std::uint8_t, kCookieBytes> cookie) {
  // The version's high bits, which would offer shared memory, stay clear:
  // samples travel in the packets.
  return TagWriter(Command::Auth, tag).u32(kVersion).arbitrary(cookie).packet();
}

std::vector<std::uint8_t> setClientNameCommand(std::uint32_t tag, Properties client) {
  return TagWriter(Command::SetClientName, tag).properties(client).packet();
}

// The server reads these values by position, so their order and types are fixed, and a field may
// be added or dropped only under the right version.
std::vector<std::uint8_t> createPlaybackStreamCommand(std::uint32_t tag, std::uint32_t version,
                                                      const PlaybackStream& stream) {
  TagWriter out(Command::CreatePlaybackStream, tag);
  out.pcmFormat(stream.pcm)
      .channelMapOf(stream.pcm)
      .u32(kNoIndex)  // the default sink
      .nullString()
      .u32(kServerChooses)  // the most it may hold
      .boolean(false)       // started, not corked
      .u32(stream.targetBytes)
      .u32(kServerChooses)  // what it holds before it starts
      .u32(kServerChooses)  // the least it asks for
      .u32(stream.syncGroup)
      .fullVolumeOf(stream.pcm);
  // No remapping or remixing refused, no format, rate or channels fixed to
  // the sink's, movable, of fixed rate.
  for (int i = 0; i < 7; ++i) out.boolean(false);
  out.boolean(false)  // not muted
      .boolean(true)  // the latency asked for is from write to sound, not the queue alone
      .properties(stream.properties);
  // Each step adds the fields its version introduced, on top of all the earlier ones. At version
  // 17 the first three steps apply and add six booleans; the last two are left out.
  if (version >= 14) out.boolean(false).boolean(false);  // the server's volume, its requests
  if (version >= 15) out.boolean(false).boolean(false).boolean(false);  // mute, suspend: as is
  if (version >= 17) out.boolean(false);  // the volume is absolute
  if (version >= 18) out.boolean(false);  // PCM, not passed through
  if (version >= 21) out.u8(0);           // the PCM format alone says what the stream holds
  return out.packet();
}

std::vector<std::uint8_t> drainPlaybackStreamCommand(std::uint32_t tag, std::uint32_t channel) {
  return TagWriter(Command::DrainPlaybackStream, tag).u32(channel).packet();
}

std::vector<std::uint8_t> deletePlaybackStreamCommand(std::uint32_t tag, std::uint32_t channel) {
  return TagWriter(Command::DeletePlaybackStream, tag).u32(channel).packet();
}

std::vector<std::uint8_t> getPlaybackLatencyCommand(std::uint32_t tag, std::uint32_t channel,
                                                    std::uint64_t nowUsec) {
  // The time is split into seconds and the rest: 12,345,678 microseconds become 12 and 345,678.
  return TagWriter(Command::GetPlaybackLatency, tag)
      .u32(channel)
      .timeval(static_cast<std::uint32_t>(nowUsec / 1'000'000),
               static_cast<std::uint32_t>(nowUsec % 1'000'000))
      .packet();
}

// Reads the two leading values and leaves the reader at the first value of the body, for the
// parser that fits the command. The command number is not checked here; the client passes over
// those it does not handle.
std::optional<ServerMessage> messageOf(std::span<const std::uint8_t> payload) {
  ServerMessage message{0, 0, TagReader(payload)};
  message.command = message.rest.u32();
  message.tag = message.rest.u32();
  if (!message.rest.ok()) return std::nullopt;
  return message;
}

// Settles on the lower of the two sides' versions, so neither is sent fields it does not know. A
// reply of 0x80000023 is masked to 35 before it is compared and capped.
std::optional<std::uint32_t> versionOfAuthReply(TagReader reply) {
  const std::uint32_t server = reply.u32() & kVersionMask;
  if (!reply.ok() || server < kOldestVersion) return std::nullopt;
  return std::min(server, kVersion);
}

// Values nobody needs are still read, because each one's place depends on those before it. The
// requested bytes are the stream's first allowance of samples; later requests add to it.
std::optional<StreamCreated> streamCreatedOf(TagReader reply, std::uint32_t version) {
  StreamCreated created;
  created.channel = reply.u32();
  reply.u32();  // the stream's index on the server
  created.requestedBytes = reply.u32();
  for (int i = 0; i < 4; ++i) reply.u32();  // the buffer's metrics
  reply.pcmFormat();
  reply.skipChannelMap();
  reply.u32();  // the sink's index and name
  reply.string();
  reply.boolean();  // whether the sink is suspended
  reply.usec();     // the sink's latency as configured
  if (version >= 21) reply.skipFormatInfo();
  // Samples sent on the command channel would be taken for commands, so a stream claiming it is
  // refused.
  if (!reply.ok() || created.channel == kCommandChannel) return std::nullopt;
  return created;
}

// Both indices are byte positions in the stream and signed; their range is not checked here, so
// the client clamps them before it reckons with them.
std::optional<PlaybackLatency> playbackLatencyOf(TagReader reply, std::uint32_t version) {
  PlaybackLatency latency;
  latency.sinkUsec = reply.usec();
  reply.usec();     // the source's, none for playback
  reply.boolean();  // whether the stream plays
  reply.timeval();  // when it was asked and answered
  reply.timeval();
  latency.writeIndex = reply.s64();
  latency.readIndex = reply.s64();
  if (version >= 13) {
    reply.u64();  // how long it underran, how long it played
    reply.u64();
  }
  if (!reply.ok()) return std::nullopt;
  return latency;
}

// The amount is in addition to what was asked before, not a new total.
std::optional<StreamRequest> streamRequestOf(TagReader request) {
  StreamRequest asked;
  asked.channel = request.u32();
  asked.bytes = request.u32();
  if (!request.ok()) return std::nullopt;
  return asked;
}

std::optional<std::uint32_t> killedStreamOf(TagReader killed) {
  const std::uint32_t channel = killed.u32();
  if (!killed.ok()) return std::nullopt;
  return channel;
}

}  // namespace zd::pulse
