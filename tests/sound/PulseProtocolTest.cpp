/*
 * Checks the sound protocol's encoding and decoding on plain bytes, without a socket or a client.
 * Commands are compared with payloads spelled out by hand, so a mistake shared by writer and
 * reader cannot hide. Replies come from the builders in PulseReplyProperties and go through the
 * readers at several versions, whole and cut at every length. Hand-made malformed values then show
 * that a TagReader, once failed, stays failed. The last test runs the fuzz target's stored inputs
 * through the same property as the fuzzer.
 */
#include <gtest/gtest.h>

#include <string>

#include "sound/PulseProtocol.h"
#include "tests/sound/PulseReplyProperties.h"
#include "tests/support/FuzzProperty.h"

namespace zd::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using pulse::TagReader;
using namespace std::string_literals;

// Bytes written as text, for tables: "L" and the like stand for themselves,
// and \x escapes for the rest.
Bytes bytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// A command's packet: its descriptor (the payload's length, the command
// channel, no offset or flags) and then the payload.
Bytes commandPacket(std::string_view payload) {
  // Two bytes of length are enough for these payloads. The auth command has 20 + 256 = 276 bytes,
  // 0x0114, so its descriptor starts 0, 0, 0x01, 0x14.
  Bytes out = {0, 0, static_cast<std::uint8_t>(payload.size() >> 8),
               static_cast<std::uint8_t>(payload.size()), 0xFF, 0xFF, 0xFF, 0xFF};
  // Resizing fills the offset and flags with zeros.
  out.resize(pulse::kDescriptorBytes);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

constexpr std::pair<std::string_view, std::string_view> kRole[] = {{"media.role", "event"}};
// A frame is 2 bytes in this format and 6 in the next, which the byte counts in the tests below
// rely on.
constexpr pulse::PcmFormat kMono16{pulse::SampleFormat::S16LE, 1, 44100};
constexpr pulse::PcmFormat kStereo24{pulse::SampleFormat::S24LE, 2, 48000};

// The part of a stream's creation every version shares: the format, the
// default sink, the buffer (target 0x1B90 bytes, the rest the server's),
// sync group 5, full volume, the flags up to the latency's, the properties.
std::string creationHead(std::string_view pcm, std::string_view map, std::string_view volume) {
  // Starts with command 3 and tag 9. The s suffix keeps the zero bytes, at which a plain literal
  // would be cut. Literals are split after some \x escapes because an escape takes in every hex
  // digit that follows: "\x06" joined to "event" would swallow the e. The property's length of 6
  // is "event" and its terminating zero.
  return ("L\0\0\0\x03L\0\0\0\x09"s) + std::string(pcm) + std::string(map) +
         ("L\xFF\xFF\xFF\xFFN"  // any sink
          "L\xFF\xFF\xFF\xFF"   // maximum length
          "0"                   // not corked
          "L\0\0\x1B\x90"       // target length
          "L\xFF\xFF\xFF\xFFL\xFF\xFF\xFF\xFF"
          "L\0\0\0\x05"s) +
         std::string(volume) + "0000000" + "01" +
         ("Pt" "media.role\0" "L\0\0\0\x06" "x\0\0\0\x06" "event\0" "N"s);
}

TEST(PulseProtocol, CommandsAreTheBytesTheServerReads) {
  std::array<std::uint8_t, pulse::kCookieBytes> cookie{};
  // Marking the first and last bytes shows that the whole cookie is copied, and in order.
  cookie.front() = 0xC0;
  cookie.back() = 0x0C;
  // The length is passed because the text contains zero bytes. It is four values of 5 bytes each,
  // the last being the header of the 256 cookie bytes.
  std::string auth("L\0\0\0\x08L\0\0\0\x01L\0\0\0\x20x\0\0\x01\0", 20);
  auth.append(reinterpret_cast<const char*>(cookie.data()), cookie.size());
  const std::pair<std::string_view, std::string_view> client[] = {{"application.name", "Z"}};
  // The rate is big-endian, 44100 being 0xAC44. Full volume is 0x00010000, given once for each
  // channel.
  const std::string mono = creationHead(("a\x03\x01\0\0\xAC\x44"s),
                                        ("m\x01\0"s),  // mono
                                        ("v\x01\0\x01\0\0"s));
  const std::string stereo =
      creationHead(("a\x09\x02\0\0\xBB\x80"s),
                   ("m\x02\x01\x02"s),  // front left, front right
                   ("v\x02\0\x01\0\0\0\x01\0\0"s));
  struct Case {
    const char* name;
    Bytes packet;
    std::string payload;
  };
  // At version 13 the stream's command ends with its properties; at 32 seven booleans and a format
  // count of 0 follow. The latency's time is split into seconds and microseconds: 0x01020304
  // million and 0x0506 microseconds become those two numbers after the 'T'.
  const Case cases[] = {
      {"auth: our version, no shared memory, the cookie", pulse::authCommand(1, cookie), auth},
      {"client name",
       pulse::setClientNameCommand(2, client),
       ("L\0\0\0\x09L\0\0\0\x02Pt" "application.name\0" "L\0\0\0\x02x\0\0\0\x02Z\0N"s)},
      {"stream at version 13: no later flags",
       pulse::createPlaybackStreamCommand(9, 13, {kMono16, 0x1B90, 5, kRole}), mono},
      {"stream at version 32: volume, request, suspend and passthrough flags and no formats",
       pulse::createPlaybackStreamCommand(9, 32, {kStereo24, 0x1B90, 5, kRole}),
       stereo + "00" + "000" + "0" + "0" + ("B\0"s)},
      {"drain", pulse::drainPlaybackStreamCommand(4, 7),
       ("L\0\0\0\x0CL\0\0\0\x04L\0\0\0\x07"s)},
      {"delete", pulse::deletePlaybackStreamCommand(4, 7),
       ("L\0\0\0\x04L\0\0\0\x04L\0\0\0\x07"s)},
      {"latency, with the time asked",
       pulse::getPlaybackLatencyCommand(6, 7, 1'000'000 * 0x01020304ull + 0x0506),
       ("L\0\0\0\x0EL\0\0\0\x06L\0\0\0\x07T\x01\x02\x03\x04\0\0\x05\x06"s)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.packet, commandPacket(c.payload));
  }
  // The arguments are channel, then length, but on the wire the length comes first.
  const auto samples = pulse::samplesDescriptor(0x0A0B, 0x0102);
  EXPECT_EQ(Bytes(samples.begin(), samples.end()),
            (Bytes{0, 0, 1, 2, 0, 0, 0x0A, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(PulseProtocol, TheBufferIsAskedForInWholeFramesOfTime) {
  // 80 ms at 44100 Hz are 3528 frames, at 2 bytes each 7056. The stereo format gives 3840 frames
  // of 6 bytes.
  EXPECT_EQ(kMono16.bytesFor(80'000), 7056u);
  EXPECT_EQ(kStereo24.bytesFor(80'000), 3840u * 6);
  EXPECT_EQ((pulse::PcmFormat{pulse::SampleFormat::U8, 1, 22050}.bytesFor(80'000)), 1764u);
  EXPECT_EQ(kMono16.usecFor(88200), 1'000'000);
  // A negative distance keeps its sign: -88200 bytes are -44100 frames, one second back.
  EXPECT_EQ(kMono16.usecFor(-88200), -1'000'000);
}

TEST(PulseProtocol, RepliesAreReadByTheVersionOfTheConnection) {
  const Bytes created13 = createdReply(13, 3, 7056);
  const Bytes created32 = createdReply(32, 3, 7056);
  // A reply of version 32 read as 13 has its format left over, which is
  // ignored; one of 13 read as 32 lacks it.
  for (const auto& [bytes, version, expected] :
       {std::tuple{created13, 13u, true}, {created32, 32u, true}, {created32, 13u, true},
        {created13, 32u, false}}) {
    SCOPED_TRACE(std::to_string(version));
    const auto created = pulse::streamCreatedOf(TagReader(bytes), version);
    ASSERT_EQ(created.has_value(), expected);
    if (expected) {
      EXPECT_EQ(created->channel, 3u);
      EXPECT_EQ(created->requestedBytes, 7056u);
    }
  }

  const Bytes latency = latencyReply(32, 18'000, 7056, 3528);
  const auto read = pulse::playbackLatencyOf(TagReader(latency), 32);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->sinkUsec, 18'000u);
  EXPECT_EQ(read->writeIndex, 7056);
  EXPECT_EQ(read->readIndex, 3528);

  struct Auth {
    const char* name;
    std::uint32_t server;
    std::optional<std::uint32_t> version;
  };
  // The flag in the top bit is dropped before comparing, and the lower of the two sides' versions
  // wins: 35 becomes 32, and 20 stays 20. At 12 there is no version in common.
  for (const Auth& a : {Auth{"PulseAudio 16, with shared memory", 35 | 0x80000000u, 32},
                        Auth{"an older server", 20, 20}, Auth{"too old", 12, std::nullopt}}) {
    SCOPED_TRACE(a.name);
    const Bytes reply = u32Values({a.server});
    EXPECT_EQ(pulse::versionOfAuthReply(TagReader(reply)), a.version);
  }
}

TEST(PulseProtocol, MalformedRepliesAreRefusedWithoutReadingPastThem) {
  const Bytes created = createdReply(32, 3, 7056);
  // Every reply cut short fails; the sanitizer build shows no read beyond.
  for (std::size_t size = 0; size < created.size(); ++size) {
    SCOPED_TRACE(size);
    const Bytes cut(created.begin(), created.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(pulse::streamCreatedOf(TagReader(cut), 32));
  }
  const Bytes latency = latencyReply(32, 1, 2, 3);
  for (std::size_t size = 0; size < latency.size(); ++size) {
    const Bytes cut(latency.begin(), latency.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(pulse::playbackLatencyOf(TagReader(cut), 32)) << size;
  }

  struct Case {
    const char* name;
    std::string bytes;
    void (*read)(TagReader&);
  };
  // Each input breaks one rule. The map has all the 33 bytes it announces, so only the count can
  // refuse it; likewise the property's three bytes are all there, and only its lengths, 2 and 3,
  // disagree. The arbitrary value claims 0x1000 bytes and has three.
  const Case cases[] = {
      {"a value of another type", ("B\x03"s), [](TagReader& r) { r.u32(); }},
      {"a string without its end", "tabc", [](TagReader& r) { r.string(); }},
      {"an unknown boolean", "2", [](TagReader& r) { r.boolean(); }},
      {"a map of more channels than there are", ("m\x21"s) + std::string(33, '\1'),
       [](TagReader& r) { r.skipChannelMap(); }},
      {"an arbitrary value longer than the bytes", ("x\0\0\x10\0abc"s),
       [](TagReader& r) { r.skipArbitrary(); }},
      {"a property whose two lengths differ",
       ("Pt" "k\0" "L\0\0\0\x02x\0\0\0\x03" "ab\0N"s),
       [](TagReader& r) { r.skipProperties(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = bytesOf(c.bytes);
    TagReader reader(bytes);
    c.read(reader);
    EXPECT_FALSE(reader.ok());
    // A failed reader stays failed, whatever follows.
    reader.u32();
    EXPECT_FALSE(reader.ok());
  }
}

TEST(PulseProtocol, StringsAndNullStringsAreToldApart) {
  // Holds three values: "sink", a null string 'N', and a string of no characters.
  const Bytes bytes = bytesOf(("tsink\0Nt\0"s));
  TagReader reader(bytes);
  EXPECT_EQ(reader.string(), "sink");
  EXPECT_EQ(reader.string(), std::nullopt);
  EXPECT_EQ(reader.string(), "");
  // A failed read could also have given the nullopt above; ok() shows that the null string was
  // read as a value.
  EXPECT_TRUE(reader.ok());
}

TEST(PulseProtocol, TheReplyReadersFuzzCorpusKeepsItsProperty) {
  // Replays the stored inputs as an ordinary test, so they are checked without a fuzzer build.
  expectCorpusKeeps(ZD_SOURCE_DIR "/tests/sound/pulse-fuzz-corpus", checkPulseReplyProperties);
}

}  // namespace
}  // namespace zd::test
