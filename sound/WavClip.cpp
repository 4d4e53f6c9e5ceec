#include "sound/WavClip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/FileDescriptor.h"

namespace zd {
namespace {

constexpr std::uint16_t kPcmFormat = 1;

std::uint32_t u16At(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t u32At(std::string_view bytes, std::size_t at) {
  return u16At(bytes, at) | u16At(bytes, at + 2) << 16;
}

// The format chunk's body, checked against itself: an unreadable or
// inconsistent header is refused rather than guessed at.
std::optional<WavClip> formatOf(std::string_view body) {
  if (body.size() < 16 || u16At(body, 0) != kPcmFormat) return std::nullopt;
  WavClip clip;
  clip.channels = static_cast<std::uint16_t>(u16At(body, 2));
  clip.rate = u32At(body, 4);
  const std::uint32_t byteRate = u32At(body, 8);
  const std::uint32_t blockAlign = u16At(body, 12);
  clip.bitsPerSample = static_cast<std::uint16_t>(u16At(body, 14));
  const bool knownDepth = clip.bitsPerSample == 8 || clip.bitsPerSample == 16 ||
                          clip.bitsPerSample == 24 || clip.bitsPerSample == 32;
  if (!knownDepth || clip.channels == 0 || clip.channels > WavClip::kMaxChannels ||
      clip.rate == 0 || clip.rate > WavClip::kMaxRate || blockAlign != clip.bytesPerFrame() ||
      byteRate != std::uint64_t{clip.rate} * blockAlign) {
    return std::nullopt;
  }
  return clip;
}

// Where a PCM WAV file's frames are, with their format: none when the bytes
// are not such a file with at least one frame.
struct Layout {
  WavClip format;
  std::size_t dataAt = 0;
  std::size_t dataBytes = 0;  // whole frames only
};

std::optional<Layout> layoutOf(std::string_view bytes) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
    return std::nullopt;
  }
  std::optional<WavClip> clip;
  // Every chunk's size comes from the file: a chunk is only ever looked at
  // within the bytes that are there.
  for (std::size_t at = 12; bytes.size() - at >= 8;) {
    const std::string_view id = bytes.substr(at, 4);
    const std::size_t size = u32At(bytes, at + 4);
    const std::string_view body = bytes.substr(at + 8, size);
    if (id == "fmt ") {
      if (clip) return std::nullopt;
      clip = formatOf(body);
      if (!clip) return std::nullopt;
    } else if (id == "data") {
      if (!clip) return std::nullopt;
      const std::size_t whole = body.size() - body.size() % clip->bytesPerFrame();
      if (whole == 0) return std::nullopt;
      return Layout{std::move(*clip), at + 8, whole};
    }
    // Chunks are padded to an even length.
    const std::size_t next = size + size % 2;
    if (next > bytes.size() - at - 8) return std::nullopt;
    at += 8 + next;
  }
  return std::nullopt;
}

}  // namespace

std::int64_t WavClip::durationMs() const {
  const std::size_t frameBytes = bytesPerFrame();
  if (frameBytes == 0 || rate == 0) return 0;
  const auto frames = static_cast<std::int64_t>(samples.size() / frameBytes);
  return (frames * 1000 + rate - 1) / rate;
}

std::optional<WavClip> WavClip::parse(std::string_view bytes) {
  std::optional<Layout> layout = layoutOf(bytes);
  if (!layout) return std::nullopt;
  const auto data = bytes.begin() + static_cast<std::ptrdiff_t>(layout->dataAt);
  layout->format.samples.assign(data, data + static_cast<std::ptrdiff_t>(layout->dataBytes));
  return std::move(layout->format);
}

std::optional<WavClip> WavClip::readFile(const std::string& path) {
  // Not blocking: a named pipe in the file's place must not hold the program.
  FileDescriptor fd(
      ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
  struct stat st {};
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_size > kMaxFileBytes) {
    return std::nullopt;
  }
  // One byte more than the file holds, so that a file growing while it is
  // read is noticed and refused.
  const auto expected = static_cast<std::size_t>(st.st_size);
  std::vector<std::uint8_t> bytes(expected + 1);
  std::size_t used = 0;
  while (used < bytes.size()) {
    const ssize_t got = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  if (used > expected) return std::nullopt;
  std::optional<Layout> layout =
      layoutOf({reinterpret_cast<const char*>(bytes.data()), used});
  if (!layout) return std::nullopt;
  // The frames stay in the buffer they were read into: a clip never costs
  // twice its size, even for a moment.
  bytes.resize(layout->dataAt + layout->dataBytes);
  bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(layout->dataAt));
  layout->format.samples = std::move(bytes);
  return std::move(layout->format);
}

}  // namespace zd
