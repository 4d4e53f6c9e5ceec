/*
 * Writes small WAV files in memory and checks what WavClip::parse() makes of arbitrary bytes. The
 * property first tests an accepted clip against the format's limits, then looks for its samples in
 * the input, and last writes the clip out with wavFile() and parses it again. Input that is
 * refused satisfies it.
 */
#include "tests/sound/WavClipProperties.h"

#include "sound/WavClip.h"

namespace zd::test {
namespace {

void appendU16(std::string& out, std::uint32_t v) {
  // Low byte first, and bits above the sixteenth are dropped: 0x1234 becomes 0x34, 0x12.
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8 & 0xFF);
}

void appendU32(std::string& out, std::uint32_t v) {
  appendU16(out, v & 0xFFFF);
  appendU16(out, v >> 16);
}

}  // namespace

std::string chunk(std::string_view id, std::string_view body) {
  std::string out(id);
  appendU32(out, static_cast<std::uint32_t>(body.size()));
  out += body;
  // Chunks start at even offsets. The padding byte is not part of the stated size: a body of 3
  // bytes states 3 and takes up 4.
  if (body.size() % 2 != 0) out += '\0';
  return out;
}

std::string wavFile(const WavFormat& format, std::string_view data,
                    std::optional<std::uint32_t> statedSize, std::string_view before) {
  // Bytes in one frame: 24-bit stereo gives 2 * 3 = 6.
  const std::uint32_t blockAlign = std::uint32_t{format.channels} * (format.bits / 8u);
  std::string fmt;
  appendU16(fmt, 1);  // integer PCM
  appendU16(fmt, format.channels);
  appendU32(fmt, format.rate);
  appendU32(fmt, format.rate * blockAlign);
  appendU16(fmt, blockAlign);
  appendU16(fmt, format.bits);
  std::string out = "RIFF";
  appendU32(out, 0);  // readers go by the chunks, as this one does
  out += "WAVE";
  out += before;
  out += chunk("fmt ", fmt);
  // Not made with chunk(), so that the stated size can differ from the data's, as in a truncated
  // file. No padding is added here.
  out += "data";
  appendU32(out, statedSize.value_or(static_cast<std::uint32_t>(data.size())));
  out += data;
  return out;
}

std::string checkWavClipProperties(std::string_view bytes) {
  const std::optional<WavClip> clip = WavClip::parse(bytes);
  if (!clip) return {};
  if (clip->channels == 0 || clip->channels > WavClip::kMaxChannels || clip->rate == 0 ||
      clip->rate > WavClip::kMaxRate || clip->bytesPerFrame() == 0) {
    return "a clip with a format no output plays";
  }
  // The modulo relies on the check above having ruled out a frame of 0 bytes.
  if (clip->samples.empty() || clip->samples.size() % clip->bytesPerFrame() != 0) {
    return "samples that are not whole frames";
  }
  const std::string_view samples(reinterpret_cast<const char*>(clip->samples.data()),
                                 clip->samples.size());
  // The samples must be one unbroken run of the input, so the parser may neither convert nor
  // invent any.
  if (bytes.find(samples) == std::string_view::npos) return "samples that are not in the file";
  const std::optional<WavClip> again =
      WavClip::parse(wavFile({clip->channels, clip->rate, clip->bitsPerSample}, samples));
  if (!again || again->channels != clip->channels || again->rate != clip->rate ||
      again->bitsPerSample != clip->bitsPerSample || again->samples != clip->samples) {
    return "the clip written out again reads back otherwise";
  }
  return {};
}

}  // namespace zd::test
