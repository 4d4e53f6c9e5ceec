#include "sound/SoundClip.h"

#include <sndfile.h>

#include <system_error>
#include <utility>

namespace zd {
namespace {

// The program's sounds are WAV files; libsndfile would also take FLAC,
// Ogg, MP3 and a dozen more, each one more decoder for a hostile file to reach.
bool isWav(int format) {
  const int container = format & SF_FORMAT_TYPEMASK;
  return container == SF_FORMAT_WAV || container == SF_FORMAT_WAVEX || container == SF_FORMAT_RF64;
}

}  // namespace

std::optional<SoundClip> SoundClip::open(const std::string& path) {
  std::optional<ReadableFile> opened;
  try {
    opened = ReadableFile::open(path, kMaxFileBytes);
  } catch (const std::system_error&) {
    // A sound that cannot be read is skipped like a missing one.
  }
  if (!opened) return std::nullopt;
  SF_INFO info{};
  SNDFILE* const file = sf_open_fd(opened->descriptor(), SFM_READ, &info, SF_FALSE);
  if (file == nullptr) return std::nullopt;
  SoundClip clip(std::move(*opened), file, info.channels, info.samplerate, info.frames);
  if (!isWav(info.format) || info.channels < 1 || info.channels > kMaxChannels ||
      info.samplerate < 1 || info.samplerate > kMaxRate || info.frames < 1) {
    return std::nullopt;
  }
  return clip;
}

SoundClip::~SoundClip() {
  if (file_ != nullptr) sf_close(file_);
}

SoundClip::SoundClip(SoundClip&& other) noexcept
    : opened_(std::move(other.opened_)),
      file_(std::exchange(other.file_, nullptr)),
      channels_(other.channels_),
      rate_(other.rate_),
      frames_(other.frames_) {}

SoundClip& SoundClip::operator=(SoundClip&& other) noexcept {
  if (this != &other) {
    if (file_ != nullptr) sf_close(file_);
    file_ = std::exchange(other.file_, nullptr);
    opened_ = std::move(other.opened_);
    channels_ = other.channels_;
    rate_ = other.rate_;
    frames_ = other.frames_;
  }
  return *this;
}

// In two parts, so that no stated length overflows.
std::int64_t SoundClip::durationMs() const {
  return frames_ / rate_ * 1000 + (frames_ % rate_ * 1000 + rate_ - 1) / rate_;
}

std::size_t SoundClip::read(float* into, std::size_t count) {
  const sf_count_t got = sf_readf_float(file_, into, static_cast<sf_count_t>(count));
  return got > 0 ? static_cast<std::size_t>(got) : 0;
}

}  // namespace zd
