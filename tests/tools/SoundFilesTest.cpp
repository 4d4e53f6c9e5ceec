#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Wav {
  std::uint16_t format = 0;
  std::uint16_t channels = 0;
  std::uint32_t rate = 0;
  std::uint32_t byteRate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bits = 0;
  std::vector<std::int16_t> samples;

  double seconds(std::size_t count) const { return static_cast<double>(count) / rate; }
};

std::uint32_t le(const std::string& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
  return v;
}

// Reads a canonical PCM WAV (RIFF header, one fmt chunk, one data chunk); any
// inconsistency in the header is a test failure.
Wav readWav(const std::string& name) {
  std::ifstream in(std::string(ZD_RUNTIME_DIR) + "/" + name, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Wav w;
  EXPECT_GE(b.size(), 44u) << name << " is missing or too short";
  if (b.size() < 44) return w;
  EXPECT_EQ(b.substr(0, 4), "RIFF");
  EXPECT_EQ(le(b, 4, 4), b.size() - 8) << "RIFF size";
  EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(le(b, 16, 4), 16u) << "fmt chunk size";
  w.format = static_cast<std::uint16_t>(le(b, 20, 2));
  w.channels = static_cast<std::uint16_t>(le(b, 22, 2));
  w.rate = le(b, 24, 4);
  w.byteRate = le(b, 28, 4);
  w.blockAlign = static_cast<std::uint16_t>(le(b, 32, 2));
  w.bits = static_cast<std::uint16_t>(le(b, 34, 2));
  EXPECT_EQ(b.substr(36, 4), "data");
  const std::uint32_t dataBytes = le(b, 40, 4);
  EXPECT_EQ(dataBytes, b.size() - 44) << "data size";
  for (std::size_t at = 44; at + 1 < b.size(); at += 2)
    w.samples.push_back(static_cast<std::int16_t>(static_cast<std::uint16_t>(le(b, at, 2))));
  return w;
}

// Below -60 dBFS counts as silence.
constexpr int kSilence = 33;

std::size_t audibleLength(const Wav& w) {
  const auto last = std::find_if(w.samples.rbegin(), w.samples.rend(), [](std::int16_t s) { return std::abs(s) > kSilence; });
  return static_cast<std::size_t>(w.samples.rend() - last);
}

struct Effect {
  const char* file;
  double minAudible;  // seconds
  double maxAudible;
};

// The bonus blocks the game while it plays, so it is held to about a second.
const Effect kEffects[] = {
    {"dice.wav", 0.2, 0.8},   {"pop.wav", 0.04, 0.3},   {"popup.wav", 0.04, 0.3}, {"all.wav", 0.4, 1.5},
    {"bonus.wav", 0.7, 1.2},  {"top10.wav", 0.6, 2.0},  {"points.wav", 0.05, 0.4}, {"score.wav", 0.6, 2.0},
};

TEST(SoundFiles, AreMono16BitPcmWithConsistentHeaders) {
  for (const Effect& e : kEffects) {
    SCOPED_TRACE(e.file);
    const Wav w = readWav(e.file);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << w.rate;
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.blockAlign, 2);
    EXPECT_EQ(w.byteRate, w.rate * 2);
  }
}

TEST(SoundFiles, AreShortUnclippedAndEndInSilence) {
  for (const Effect& e : kEffects) {
    SCOPED_TRACE(e.file);
    const Wav w = readWav(e.file);
    if (w.rate == 0) continue;
    const std::size_t audible = audibleLength(w);
    EXPECT_GE(w.seconds(audible), e.minAudible);
    EXPECT_LE(w.seconds(audible), e.maxAudible);
    ASSERT_FALSE(w.samples.empty());
    EXPECT_LE(std::abs(w.samples.back()), kSilence) << "a clip that ends while it sounds clicks";
    const auto [lo, hi] = std::minmax_element(w.samples.begin(), w.samples.end());
    // Full scale on either side means the signal was clipped.
    EXPECT_LT(*hi, 32700);
    EXPECT_GT(*lo, -32700);
    // Loud enough to be heard next to the others.
    EXPECT_GT(std::max<int>(*hi, -*lo), 32768 / 4);
  }
}

TEST(SoundFiles, AreDistinct) {
  std::vector<Wav> all;
  for (const Effect& e : kEffects) all.push_back(readWav(e.file));
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j)
      EXPECT_NE(all[i].samples, all[j].samples) << kEffects[i].file << " and " << kEffects[j].file;
}

// Zero crossings per second over a stretch of samples: a rough pitch.
double crossingRate(const Wav& w, std::size_t from, std::size_t to) {
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i)
    if ((w.samples[i - 1] < 0) != (w.samples[i] < 0)) ++crossings;
  return crossings / w.seconds(to - from);
}

// Holding and releasing a die must be told apart by ear: one pop rises, the other falls.
TEST(SoundFiles, HoldPopRisesAndReleasePopFalls) {
  struct Case {
    const char* file;
    bool rises;
  };
  for (const Case c : {Case{"pop.wav", true}, Case{"popup.wav", false}}) {
    SCOPED_TRACE(c.file);
    const Wav w = readWav(c.file);
    const std::size_t audible = audibleLength(w);
    ASSERT_GT(audible, 100u);
    const double first = crossingRate(w, 0, audible / 2);
    const double second = crossingRate(w, audible / 2, audible);
    EXPECT_EQ(second > first * 1.3, c.rises) << first << " then " << second;
    EXPECT_EQ(first > second * 1.3, !c.rises) << first << " then " << second;
  }
}

// A rattle is a run of separate knocks, not one noise burst.
TEST(SoundFiles, DiceRattleHasSeveralKnocks) {
  const Wav w = readWav("dice.wav");
  const std::size_t window = w.rate / 200;  // 5 ms
  ASSERT_GT(window, 0u);
  std::vector<int> peaks;
  for (std::size_t at = 0; at + window <= w.samples.size(); at += window) {
    int peak = 0;
    for (std::size_t i = at; i < at + window; ++i) peak = std::max(peak, std::abs(int{w.samples[i]}));
    peaks.push_back(peak);
  }
  // A knock is a window at least three times as loud as the one before it.
  int knocks = 0;
  for (std::size_t i = 1; i < peaks.size(); ++i)
    if (peaks[i] > 1000 && peaks[i] > 3 * peaks[i - 1]) ++knocks;
  EXPECT_GE(knocks, 5);
}

}  // namespace
