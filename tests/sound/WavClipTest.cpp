/*
 * Tests WavClip's parse and readFile with files built in memory by wavFile and chunk, some of them
 * then damaged one field at a time by withField. Good files go through both entry points and must
 * give the same format, samples and duration; bad ones must give an empty result. A separate test
 * covers what only the file system can get wrong, such as links, pipes and size. The last test
 * replays the kept fuzzer inputs through checkWavClipProperties.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "sound/WavClip.h"
#include "tests/sound/WavClipProperties.h"
#include "tests/support/FuzzProperty.h"
#include "tests/support/ScratchFolder.h"

namespace zd::test {
namespace {

// Sample bytes that tell one frame from the next.
std::string frames(std::size_t bytes) {
  // Byte i holds i * 7 + 1, cut to eight bits: 1, 8, 15 and so on, repeating after 256 bytes. A
  // shorter result is a prefix of a longer one, so frames(800) is what must remain of frames(801)
  // once the odd byte is dropped.
  std::string out(bytes, '\0');
  for (std::size_t i = 0; i < bytes; ++i) out[i] = static_cast<char>(i * 7 + 1);
  return out;
}

std::string samplesOf(const WavClip& clip) { return {clip.samples.begin(), clip.samples.end()}; }

// The bytes with a little-endian field of the format chunk replaced; the
// chunk's body starts at offset 20 of wavFile's output.
std::string withField(std::string bytes, std::size_t offset, std::uint32_t value, std::size_t width) {
  // The lowest byte goes first: 400 (0x0190) with width 2 is stored as 90 01. The other fields
  // stay as they were, so a changed field may also disagree with those derived from it.
  for (std::size_t i = 0; i < width; ++i) bytes[offset + i] = static_cast<char>(value >> (8 * i) & 0xFF);
  return bytes;
}
// Counted from the start of the file: 12 bytes of RIFF header and 8 of chunk header put the body
// at 20. They hold only for files built without `before` chunks, which would move the format chunk
// back.
constexpr std::size_t kTag = 20, kChannels = 22, kRate = 24, kByteRate = 28, kBlockAlign = 32,
                      kBits = 34;

TEST(WavClip, ReadsTheFramesAndFormatOfPcmFiles) {
  struct Case {
    const char* name;
    std::string bytes;
    WavFormat format;
    std::string samples;
    std::int64_t ms;
  };
  const std::string second = frames(16000);
  // The milliseconds are frames divided by rate. For 24-bit mono, 3 * 441 bytes are 441 frames, 10
  // ms at 44100; six channels of 4 bytes make a 24-byte frame, so 8 frames at 8000 last 1 ms.
  // Where the data is cut short, the 800 bytes present count, not the 8000000 stated: 400 frames,
  // 50 ms.
  const Case cases[] = {
      {"one second, mono, 16 bits", wavFile({}, second), {1, 8000, 16}, second, 1000},
      {"stereo, 8 bits", wavFile({2, 8000, 8}, frames(8000)), {2, 8000, 8}, frames(8000), 500},
      {"24 bits at 44.1 kHz",
       wavFile({1, 44100, 24}, frames(3 * 441)),
       {1, 44100, 24},
       frames(3 * 441),
       10},
      {"32 bits, six channels",
       wavFile({6, 8000, 32}, frames(24 * 8)),
       {6, 8000, 32},
       frames(24 * 8),
       1},
      {"chunks of odd and even size before the format",
       wavFile({}, frames(16), {}, chunk("LIST", "INFOx") + chunk("junk", "ab")),
       {},
       frames(16),
       1},
      {"data cut short of its stated length",
       wavFile({}, frames(800), 8000000),
       {},
       frames(800),
       50},
      {"a last byte that is no whole frame", wavFile({}, frames(801)), {}, frames(800), 50},
      {"a chunk after the data", wavFile({}, frames(32)) + chunk("LIST", "INFOx"), {},
       frames(32), 2},
  };
  // The same from bytes and from a file, which keeps the frames where it read them.
  ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(folder.file("clip.wav"), c.bytes);
    for (const auto& clip : {WavClip::parse(c.bytes), WavClip::readFile(folder.file("clip.wav"))}) {
      // Stops the whole test, not just this case, because the lines below dereference the clip.
      ASSERT_TRUE(clip.has_value());
      EXPECT_EQ(clip->channels, c.format.channels);
      EXPECT_EQ(clip->rate, c.format.rate);
      EXPECT_EQ(clip->bitsPerSample, c.format.bits);
      EXPECT_EQ(samplesOf(*clip), c.samples);
      EXPECT_EQ(clip->durationMs(), c.ms);
    }
  }
}

TEST(WavClip, RefusesEveryFileItCannotPlayAsItsHeaderSays) {
  const std::string good = wavFile({}, frames(100));
  // The refusals below prove something only if the undamaged file is accepted.
  ASSERT_TRUE(WavClip::parse(good).has_value());
  std::string twoFormats = good;
  // Repeats the 24 bytes of the format chunk (8 of header, 16 of body) right after the 12-byte
  // RIFF header.
  twoFormats.insert(12, good.substr(12, 24));
  // The explicit length keeps the zero bytes, at which a plain literal would end.
  const std::string riff("RIFF\0\0\0\0WAVE", 12);
  // Cuts and sizes follow the same layout: 36 bytes end just before the data chunk, 30 end inside
  // the format's body. A 16-bit stereo frame takes 4 bytes, so 3 bytes hold none.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not a RIFF file", "ID3 this is no wave at all"},
      {"a RIFF file of another kind", std::string("RIFF\0\0\0\0AVI LIST", 16)},
      {"only the RIFF header", riff},
      {"no format before the data", riff + chunk("data", "abcd")},
      {"no data chunk", good.substr(0, 36)},
      {"cut inside the format", good.substr(0, 30)},
      {"a format shorter than its fields",
       riff + chunk("fmt ", good.substr(20, 14)) + chunk("data", "abcd")},
      {"two formats", twoFormats},
      {"a chunk stated longer than the file",
       wavFile({}, frames(16), {}, std::string("LIST\xF0\xFF\xFF\xFF", 8))},
      {"floating-point samples", withField(wavFile({1, 8000, 32}, frames(16)), kTag, 3, 2)},
      {"compressed samples", withField(good, kTag, 0x55, 2)},
      {"no channels", withField(good, kChannels, 0, 2)},
      {"more channels than an output takes", wavFile({9, 8000, 16}, frames(18 * 4))},
      {"a rate of zero", withField(good, kRate, 0, 4)},
      {"a rate beyond any output", wavFile({1, 400000, 16}, frames(16))},
      {"12-bit samples", withField(good, kBits, 12, 2)},
      {"a frame size that does not match", withField(good, kBlockAlign, 4, 2)},
      {"a byte rate that does not match", withField(good, kByteRate, 8000, 4)},
      {"data without one whole frame", wavFile({2, 8000, 16}, frames(3))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(WavClip::parse(c.bytes).has_value());
  }
}

TEST(WavClip, ReadsOnlyRegularFilesWithinTheBound) {
  ScratchFolder folder;
  const std::string good = wavFile({}, frames(1600));
  writeBytes(folder.file("good.wav"), good);
  std::filesystem::create_symlink(folder.file("good.wav"), folder.file("link.wav"));
  std::filesystem::create_directory(folder.file("folder.wav"));
  // Opening a pipe that has no writer normally blocks, so a reader that did so would hang here
  // rather than fail.
  ASSERT_EQ(::mkfifo(folder.file("pipe.wav").c_str(), 0600), 0);
  // Sparse files of the largest size read and one byte more.
  const std::string stated = wavFile({}, "", static_cast<std::uint32_t>(WavClip::kMaxFileBytes));
  for (const char* name : {"largest.wav", "too-large.wav"}) writeBytes(folder.file(name), stated);
  // Growing a file with truncate fills it with zeros, so the data chunk runs to the end of the
  // file. It states more bytes than can follow its header, hence the expected size below is the
  // limit less that header.
  ASSERT_EQ(::truncate(folder.file("largest.wav").c_str(), WavClip::kMaxFileBytes), 0);
  ASSERT_EQ(::truncate(folder.file("too-large.wav").c_str(), WavClip::kMaxFileBytes + 1), 0);

  const auto read = WavClip::readFile(folder.file("good.wav"));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(samplesOf(*read), frames(1600));
  const auto largest = WavClip::readFile(folder.file("largest.wav"));
  ASSERT_TRUE(largest.has_value());
  EXPECT_EQ(largest->samples.size(), WavClip::kMaxFileBytes - stated.size());
  // The link points to the file just read successfully, so its refusal can only come from being a
  // link.
  for (const char* name : {"missing.wav", "link.wav", "folder.wav", "pipe.wav", "too-large.wav"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(WavClip::readFile(folder.file(name)).has_value());
  }
}

TEST(WavClip, EveryInputTheFuzzerKeptHoldsTheReadersProperties) {
  expectCorpusKeeps(ZD_SOURCE_DIR "/tests/sound/fuzz-corpus", checkWavClipProperties);
}

}  // namespace
}  // namespace zd::test
