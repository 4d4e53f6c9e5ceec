/*
 * Checks which files SoundClip::open accepts and what an accepted clip then reports and reads
 * back. Sounds come from two sources: libsndfile encodes a known tone in a chosen format, or a
 * header is put together byte by byte where its stated length must disagree with the data. The
 * files go into a scratch folder, are opened by path, and are drained in small reads so that the
 * samples can be compared or counted. Refusals are tested the same way, with an empty optional as
 * the expected answer.
 */
#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "sound/SoundClip.h"
#include "tests/support/ScratchFolder.h"

namespace zd::test {
namespace {

// A tone that tells each frame and channel from the others, within -0.5..0.5.
std::vector<float> tone(int channels, int frames) {
  // Samples are interleaved: frame f, channel c sits at f * channels + c. Channel c runs at c + 1
  // times the base frequency, so swapped channels or shifted frames show up as differences.
  std::vector<float> samples(static_cast<std::size_t>(channels * frames));
  for (int f = 0; f < frames; ++f) {
    for (int c = 0; c < channels; ++c) {
      samples[static_cast<std::size_t>(f * channels + c)] =
          0.5f * static_cast<float>(std::sin(0.05 * f * (c + 1)));
    }
  }
  return samples;
}

// A sound file that libsndfile writes in the given format; false when it cannot.
bool writeSound(const std::string& path, int format, int channels, int rate,
                const std::vector<float>& samples) {
  // libsndfile takes the format to write from this struct, so it starts zeroed and gets all three
  // fields before the open.
  SF_INFO info{};
  info.format = format;
  info.channels = channels;
  info.samplerate = rate;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) return false;
  // libsndfile counts frames here, not samples: 4000 samples in 2 channels are 2000 frames. An
  // empty vector gives 0 frames, which still counts as written.
  const sf_count_t frames = static_cast<sf_count_t>(samples.size()) / channels;
  const bool written = sf_writef_float(file, samples.data(), frames) == frames;
  // The close comes first in the condition so that the file is closed even after a short write.
  // Its result matters too, since closing finishes the file.
  return sf_close(file) == 0 && written;
}

// Every frame of the clip, read a few at a time as the player reads them.
std::vector<float> readAll(SoundClip& clip) {
  std::vector<float> samples;
  // Room for 100 frames, so 100 samples per channel; read takes and returns frames, hence the
  // multiplication by the channel count below.
  std::vector<float> part(static_cast<std::size_t>(clip.channels()) * 100);
  // A read of 0 frames ends the loop. A last read may be shorter than 100, and only the part it
  // filled is copied.
  while (const std::size_t got = clip.read(part.data(), 100)) {
    samples.insert(samples.end(), part.begin(),
                   part.begin() + static_cast<std::ptrdiff_t>(got) * clip.channels());
  }
  return samples;
}

void writeLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  // Lowest byte first: 8000 is 0x1F40, so four bytes come out as 40 1F 00 00. Keep bytes at 4 or
  // less, as a larger shift would exceed the value's width.
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

// A plain WAV header of 16-bit mono PCM at 8 kHz stating `dataBytes` of samples.
std::string wavHeader(std::uint32_t dataBytes) {
  std::string out = "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data chunk's header make 36, plus the samples. The whole header is 44 bytes.
  writeLittleEndian(out, 36 + dataBytes, 4);
  out += "WAVEfmt ";
  writeLittleEndian(out, 16, 4);
  writeLittleEndian(out, 1, 2);  // integer PCM
  writeLittleEndian(out, 1, 2);
  writeLittleEndian(out, 8000, 4);
  // Bytes per second, 8000 frames of 2 bytes; the next field is the 2 bytes of one frame. Both
  // must change along with the rate, channels or sample width.
  writeLittleEndian(out, 16000, 4);
  writeLittleEndian(out, 2, 2);
  writeLittleEndian(out, 16, 2);
  out += "data";
  writeLittleEndian(out, dataBytes, 4);
  return out;
}

TEST(SoundClip, ReadsEveryFormOfWavFile) {
  struct Case {
    const char* name;
    int format;
    int channels;
    int rate;
    float tolerance;  // what the form's samples lose
  };
  const Case cases[] = {
      {"16-bit PCM", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, 1e-4f},
      {"8-bit PCM", SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, 11025, 1e-2f},
      {"24-bit PCM in the extensible header", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 2, 44100, 1e-6f},
      {"32-bit float", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 48000, 0},
      {"µ-law", SF_FORMAT_WAV | SF_FORMAT_ULAW, 1, 8000, 2e-2f},
      {"A-law", SF_FORMAT_WAV | SF_FORMAT_ALAW, 1, 8000, 2e-2f},
      {"IMA ADPCM", SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM, 1, 22050, 0.25f},
      {"six channels in the extensible header", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 6, 48000, 1e-4f},
      {"RF64", SF_FORMAT_RF64 | SF_FORMAT_PCM_16, 1, 16000, 1e-4f},
  };
  ScratchFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 2000 frames: the ADPCM blocks leave no frames over.
    const std::vector<float> written = tone(c.channels, 2000);
    const std::string path = folder.file("clip.wav");
    ASSERT_TRUE(writeSound(path, c.format, c.channels, c.rate, written));
    std::optional<SoundClip> clip = SoundClip::open(path);
    ASSERT_TRUE(clip.has_value());
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->rate(), c.rate);
    // A block codec may fill up its last block, so the clip may be longer than what was written.
    // The comparison below therefore walks only the written samples.
    EXPECT_GE(clip->frames(), 2000);
    // The duration is rounded up to a whole millisecond: 2000 frames at 11025 Hz last 181.4 ms and
    // give 182.
    EXPECT_EQ(clip->durationMs(), (clip->frames() * 1000 + c.rate - 1) / c.rate);
    const std::vector<float> read = readAll(*clip);
    ASSERT_EQ(read.size(), static_cast<std::size_t>(clip->frames() * c.channels));
    float worst = 0;
    for (std::size_t i = 0; i < written.size(); ++i) worst = std::max(worst, std::abs(read[i] - written[i]));
    // The largest single error decides, not an average. For 32-bit float the tolerance is 0, so
    // those samples must come back exactly.
    EXPECT_LE(worst, c.tolerance);
  }
}

TEST(SoundClip, RefusesWhatIsNoWavSoundAnOutputPlays) {
  const std::vector<float> second = tone(1, 8000);
  const struct {
    const char* name;
    int format;
    int channels;
    int rate;
    std::size_t frames;
  } written[] = {
      {"FLAC", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 8000, 8000},
      {"AIFF", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, 1, 8000, 8000},
      {"no frames", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, 0},
      {"more channels than an output takes", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 9, 8000, 100},
      {"a rate beyond any output", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 400000, 8000},
  };
  ScratchFolder folder;
  for (const auto& c : written) {
    SCOPED_TRACE(c.name);
    // Each file is named .wav whatever its real format, so FLAC and AIFF have to be refused for
    // their content, not their extension.
    const std::string path = folder.file(std::string(c.name) + ".wav");
    // The write is asserted first, so a refusal below concerns a file that libsndfile did produce.
    ASSERT_TRUE(writeSound(path, c.format, c.channels, c.rate,
                           std::vector<float>(c.frames * static_cast<std::size_t>(c.channels), 0.25f)));
    EXPECT_FALSE(SoundClip::open(path).has_value());
  }
  const struct {
    const char* name;
    std::string bytes;
  } made[] = {
      {"empty", ""},
      {"only the start of a header", "RIFF but nothing after it"},
      {"a header without its format", "RIFF\x24\0\0\0WAVEdata\0\0\0\0"},
      {"text", "ID3 this is no sound at all, only words that go on and on and on"},
  };
  for (const auto& c : made) {
    SCOPED_TRACE(c.name);
    writeBytes(folder.file("made.wav"), c.bytes);
    EXPECT_FALSE(SoundClip::open(folder.file("made.wav")).has_value());
  }
}

TEST(SoundClip, DataCutShortOfItsStatedLengthGivesTheFramesTheFileHolds) {
  ScratchFolder folder;
  // The header promises 80000 bytes but 800 follow: at 2 bytes per mono frame that is 400 frames,
  // the count expected below.
  writeBytes(folder.file("cut.wav"), wavHeader(80000) + std::string(800, '\x10'));
  std::optional<SoundClip> clip = SoundClip::open(folder.file("cut.wav"));
  ASSERT_TRUE(clip.has_value());
  EXPECT_EQ(readAll(*clip).size(), 400u);
  // The clip is at its end by now, and a request for no frames needs no buffer.
  EXPECT_EQ(clip->read(nullptr, 0), 0u);
}

TEST(SoundClip, OpensOnlyRegularFilesWithinTheBound) {
  ScratchFolder folder;
  ASSERT_TRUE(writeSound(folder.file("good.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, tone(1, 800)));
  std::filesystem::create_symlink(folder.file("good.wav"), folder.file("link.wav"));
  std::filesystem::create_directory(folder.file("folder.wav"));
  // Opening a pipe for reading normally waits for a writer, and none ever comes here, so an open
  // that waited would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(folder.file("pipe.wav").c_str(), 0600), 0);
  std::filesystem::create_symlink(folder.file("pipe.wav"), folder.file("link-to-pipe.wav"));
  // Sparse files of the largest size opened and one byte more.
  const std::string header = wavHeader(static_cast<std::uint32_t>(SoundClip::kMaxFileBytes));
  for (const char* name : {"largest.wav", "too-large.wav"}) writeBytes(folder.file(name), header);
  // Extending with truncate leaves a hole that reads as zeros, so the size is reached without
  // writing that much data.
  ASSERT_EQ(::truncate(folder.file("largest.wav").c_str(), SoundClip::kMaxFileBytes), 0);
  ASSERT_EQ(::truncate(folder.file("too-large.wav").c_str(), SoundClip::kMaxFileBytes + 1), 0);

  // A link counts as the file it leads to.
  for (const char* name : {"good.wav", "link.wav"}) EXPECT_TRUE(SoundClip::open(folder.file(name)).has_value()) << name;
  const std::optional<SoundClip> largest = SoundClip::open(folder.file("largest.wav"));
  ASSERT_TRUE(largest.has_value());
  // The header states kMaxFileBytes of samples, yet the file has that size including its 44 header
  // bytes. The frame count must follow what is really there, at 2 bytes a frame.
  EXPECT_EQ(largest->frames(), static_cast<std::int64_t>(SoundClip::kMaxFileBytes - header.size()) / 2);
  for (const char* name : {"missing.wav", "folder.wav", "pipe.wav", "link-to-pipe.wav", "too-large.wav"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(SoundClip::open(folder.file(name)).has_value());
  }
}

}  // namespace
}  // namespace zd::test
