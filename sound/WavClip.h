#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

// The samples of a PCM WAV file and their format, ready for an audio output.
// A sound file is hostile input like any other: only a well-formed header of
// integer PCM is accepted, and nothing is read beyond what the file holds.
struct WavClip {
  std::uint16_t channels = 0;
  std::uint16_t bitsPerSample = 0;    // 8 (unsigned), 16, 24 or 32 (signed, little-endian)
  std::uint32_t rate = 0;             // frames a second
  std::vector<std::uint8_t> samples;  // whole frames, interleaved

  std::size_t bytesPerFrame() const { return std::size_t{channels} * (bitsPerSample / 8u); }
  // How long the clip plays, rounded up to the next millisecond.
  std::int64_t durationMs() const;

  // The clip in the bytes of a WAV file; none when they are not a PCM WAV
  // file with at least one frame. Data cut short of its stated length gives
  // the frames the bytes hold.
  static std::optional<WavClip> parse(std::string_view bytes);
  // The clip in the file at path, which must be a regular file (not a link)
  // of at most kMaxFileBytes; none when it is not, or does not parse.
  static std::optional<WavClip> readFile(const std::string& path);

  static constexpr std::int64_t kMaxFileBytes = 16 * 1024 * 1024;
  static constexpr std::uint16_t kMaxChannels = 8;
  static constexpr std::uint32_t kMaxRate = 384000;
};

}  // namespace zd
