#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "common/Files.h"

struct sf_private_tag;  // libsndfile's SNDFILE

namespace zd {

// A sound file open for reading its frames, decoded by libsndfile: any WAV
// form (integer PCM of any depth, float, µ-law, A-law, ADPCM; the plain or
// the extensible header, or RF64). A sound file is hostile input like any
// other: only a regular file of bounded size is opened, by the file layer,
// and libsndfile reads it through that descriptor; a clip whose format no
// output plays is refused. The frames are read as they are wanted, so a
// clip costs no more memory than the part of it being played.
class SoundClip {
 public:
  // None when the file is missing, is no regular file, is larger than
  // kMaxFileBytes, or holds no WAV sound with at least one frame.
  static std::optional<SoundClip> open(const std::string& path);

  ~SoundClip();
  SoundClip(SoundClip&& other) noexcept;
  SoundClip& operator=(SoundClip&& other) noexcept;
  SoundClip(const SoundClip&) = delete;
  SoundClip& operator=(const SoundClip&) = delete;

  int channels() const { return channels_; }
  int rate() const { return rate_; }  // frames a second
  // As the header states; the file may hold fewer.
  std::int64_t frames() const { return frames_; }
  // How long the clip plays as its header states, rounded up to the next millisecond.
  std::int64_t durationMs() const;

  // The next frames, up to `count`, as interleaved floats from -1 to 1; the
  // number read, fewer than `count` only at the end of the clip.
  std::size_t read(float* into, std::size_t count);

  static constexpr std::int64_t kMaxFileBytes = 16 * 1024 * 1024;
  static constexpr int kMaxChannels = 8;
  static constexpr int kMaxRate = 384000;

 private:
  SoundClip(ReadableFile opened, sf_private_tag* file, int channels, int rate, std::int64_t frames)
      : opened_(std::move(opened)), file_(file), channels_(channels), rate_(rate), frames_(frames) {}

  std::optional<ReadableFile> opened_;  // libsndfile reads it and leaves closing it to us
  sf_private_tag* file_ = nullptr;
  int channels_ = 0;
  int rate_ = 0;
  std::int64_t frames_ = 0;
};

}  // namespace zd
