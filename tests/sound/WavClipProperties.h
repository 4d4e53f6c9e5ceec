#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zd::test {

// The fields of a WAV file's format chunk that its frame size and byte
// rate follow from.
struct WavFormat {
  std::uint16_t channels = 1;
  std::uint32_t rate = 8000;
  std::uint16_t bits = 16;
};

// A WAV file: RIFF header, the chunks in `before`, the format chunk, then a
// data chunk holding `data` (stating statedSize bytes when given).
std::string wavFile(const WavFormat& format, std::string_view data,
                    std::optional<std::uint32_t> statedSize = std::nullopt,
                    std::string_view before = {});
// A chunk with its header and padding.
std::string chunk(std::string_view id, std::string_view body);

// What a clip read from arbitrary bytes must satisfy: its format is one an
// output can play, its samples are whole frames taken from the bytes, and
// written out again it reads back the same. Empty when it holds.
std::string checkWavClipProperties(std::string_view bytes);

}  // namespace zd::test
