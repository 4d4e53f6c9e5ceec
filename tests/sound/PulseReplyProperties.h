#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zd::test {

// What a sound server answers, after the command and tag: to a stream's
// creation (of mono 16-bit samples at 44.1 kHz), to a latency query, or a
// list of numbers (as a version or a request).
std::vector<std::uint8_t> createdReply(std::uint32_t version, std::uint32_t channel,
                                       std::uint32_t requestedBytes);
std::vector<std::uint8_t> latencyReply(std::uint32_t version, std::uint64_t sinkUsec,
                                       std::int64_t writeIndex, std::int64_t readIndex);
std::vector<std::uint8_t> u32Values(std::initializer_list<std::uint32_t> values);

// What the readers of a server's messages must satisfy over arbitrary
// bytes: whatever they accept they accept the same with more bytes after
// it, and they never read beyond the bytes. Empty when it holds.
std::string checkPulseReplyProperties(std::string_view bytes);

}  // namespace zd::test
