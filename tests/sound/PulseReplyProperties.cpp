/*
 * Builds the replies a sound server would send and states what the readers of such replies must
 * satisfy. The builders encode values with the client's own TagWriter, cut off its descriptor,
 * command and tag, and append by hand the types written as raw 64-bit values. What they return is
 * only the tail of a reply, so a caller puts its own command and tag in front or hands the tail
 * straight to a reader. The property reads the same input twice, once with extra bytes behind it,
 * and compares the results.
 */
#include "tests/sound/PulseReplyProperties.h"

#include <optional>
#include <tuple>
#include <utility>

#include "sound/PulseProtocol.h"

namespace zd::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using pulse::TagReader;
using pulse::TagWriter;

// Command and tag are each a type byte and four bytes of value, so 5 + 5.
constexpr std::size_t kHeaderBytes = pulse::kDescriptorBytes + 10;  // and the command and tag

Bytes restOf(TagWriter& writer) {
  Bytes packet = writer.packet();
  return Bytes(packet.begin() + kHeaderBytes, packet.end());
}

// The rest of a reply as a writer of commands would send it.
TagWriter reply() { return TagWriter(pulse::Command::Reply, 0); }

void appendRaw(Bytes& out, std::uint8_t type, std::uint64_t value) {
  out.push_back(type);
  // Writes the highest byte first, the cast keeping the low eight bits of each shift. 40'000 is
  // 0x9C40, so six zero bytes, 0x9C and 0x40 follow the type.
  for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Whether a reading holds with more bytes after it: the first failed, or
// the second gave the same values.
template <typename T>
bool same(const std::optional<T>& a, const std::optional<T>& b, bool (*equal)(const T&, const T&)) {
  // A failed first reading proves nothing, since the added bytes may complete a value that was
  // cut. If the first succeeded, the second must succeed too.
  return !a || (b && equal(*a, *b));
}

}  // namespace

Bytes createdReply(std::uint32_t version, std::uint32_t channel, std::uint32_t requestedBytes) {
  const pulse::PcmFormat pcm{pulse::SampleFormat::S16LE, 1, 44100};
  TagWriter out = reply();
  // The order of the values is the wire's order; a reader has no names to go by, so swapping two
  // of the same type would go unnoticed.
  out.u32(channel).u32(17).u32(requestedBytes);
  out.u32(4'194'304).u32(7056).u32(5290).u32(1764);
  out.pcmFormat(pcm).channelMapOf(pcm).u32(0).string("recorded").boolean(false);
  Bytes rest = restOf(out);
  appendRaw(rest, 'U', 40'000);  // the sink's configured latency
  // From version 21 a format comes last: the type 'f', a byte and properties. A second writer
  // encodes those, as restOf() can only strip the front of a whole packet. Asking for 13 or 20
  // gives a reply without it.
  if (version >= 21) {
    const std::pair<std::string_view, std::string_view> format[] = {{"format.rate", "44100"}};
    TagWriter info = reply();
    info.u8(1).properties(format);
    const Bytes tail = restOf(info);
    rest.push_back('f');
    rest.insert(rest.end(), tail.begin(), tail.end());
  }
  return rest;
}

Bytes latencyReply(std::uint32_t version, std::uint64_t sinkUsec, std::int64_t writeIndex,
                   std::int64_t readIndex) {
  Bytes rest;
  appendRaw(rest, 'U', sinkUsec);
  appendRaw(rest, 'U', 0);
  rest.push_back('1');
  TagWriter times = reply();
  times.timeval(1, 2).timeval(3, 4);
  const Bytes timeTail = restOf(times);
  rest.insert(rest.end(), timeTail.begin(), timeTail.end());
  // The cast keeps the bits of a negative position: -1 becomes eight bytes of 0xFF.
  appendRaw(rest, 'r', static_cast<std::uint64_t>(writeIndex));
  appendRaw(rest, 'r', static_cast<std::uint64_t>(readIndex));
  // Two more 64-bit values belong to the reply from version 13 on.
  if (version >= 13) {
    appendRaw(rest, 'R', 0);
    appendRaw(rest, 'R', 1000);
  }
  return rest;
}

Bytes u32Values(std::initializer_list<std::uint32_t> values) {
  TagWriter out = reply();
  // Each number takes five bytes: 35 becomes 'L', 0, 0, 0, 0x23.
  for (const std::uint32_t value : values) out.u32(value);
  return restOf(out);
}

std::string checkPulseReplyProperties(std::string_view text) {
  // A copy of exactly the bytes, so that the sanitizer sees a read past them.
  const Bytes bytes(text.begin(), text.end());
  Bytes longer = bytes;
  // The extra bytes begin with well-formed values, a number and a null string, so a reader that
  // carries on for as long as values parse would be caught.
  longer.insert(longer.end(), {'L', 0, 0, 0, 1, 'N', 0});
  // Every reader gets a TagReader of its own, because reading moves it forward and one reader's
  // failure would spoil the next.
  const auto readAll = [](const Bytes& in, std::uint32_t version) {
    const auto created = pulse::streamCreatedOf(TagReader(in), version);
    const auto latency = pulse::playbackLatencyOf(TagReader(in), version);
    const auto request = pulse::streamRequestOf(TagReader(in));
    const auto message = pulse::messageOf(in);
    std::optional<std::pair<std::uint32_t, std::uint32_t>> header;
    if (message) header.emplace(message->command, message->tag);
    return std::tuple{created, latency, request, pulse::versionOfAuthReply(TagReader(in)),
                      pulse::killedStreamOf(TagReader(in)), header};
  };
  // 20 and the newest version lie on either side of 21, where createdReply() starts to add a
  // format.
  for (const std::uint32_t version : {pulse::kOldestVersion, 20u, pulse::kVersion}) {
    const auto [created, latency, request, auth, killed, header] = readAll(bytes, version);
    const auto [created2, latency2, request2, auth2, killed2, header2] = readAll(longer, version);
    if (!same<pulse::StreamCreated>(created, created2, [](const auto& a, const auto& b) {
          return a.channel == b.channel && a.requestedBytes == b.requestedBytes;
        })) {
      return "a stream's creation reads otherwise with bytes after it";
    }
    if (!same<pulse::PlaybackLatency>(latency, latency2, [](const auto& a, const auto& b) {
          return a.sinkUsec == b.sinkUsec && a.writeIndex == b.writeIndex &&
                 a.readIndex == b.readIndex;
        })) {
      return "a latency reads otherwise with bytes after it";
    }
    if (!same<pulse::StreamRequest>(request, request2, [](const auto& a, const auto& b) {
          return a.channel == b.channel && a.bytes == b.bytes;
        })) {
      return "a request reads otherwise with bytes after it";
    }
    if ((auth && auth != auth2) || (killed && killed != killed2) || (header && header != header2)) {
      return "a version, killed stream or header reads otherwise with bytes after it";
    }
    // Whatever number the bytes hold, an accepted version must be one the client speaks: higher
    // ones are lowered and older ones refused.
    if (auth && (*auth < pulse::kOldestVersion || *auth > pulse::kVersion)) {
      return "a version outside the ones spoken was accepted";
    }
  }
  return {};
}

}  // namespace zd::test
