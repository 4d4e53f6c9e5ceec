// Synthesises the game's eight sound effects as 16-bit mono WAV files.
//
//   make-sounds OUTPUT_FOLDER
//
// Everything is computed from fixed numbers and a fixed-seed generator, so two
// runs write identical files.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

using Samples = std::vector<double>;

class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  // Uniform in [-1, 1).
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }
  double between(double lo, double hi) { return lo + (hi - lo) * (next() + 1.0) / 2.0; }

 private:
  std::uint32_t state_;
};

std::size_t toIndex(double seconds) { return static_cast<std::size_t>(std::lround(seconds * kRate)); }

void addAt(Samples& out, double start, const Samples& part, double gain = 1.0) {
  const std::size_t offset = toIndex(start);
  if (out.size() < offset + part.size()) out.resize(offset + part.size(), 0.0);
  for (std::size_t i = 0; i < part.size(); ++i) out[offset + i] += gain * part[i];
}

// A two-pole band-pass resonator: gives a noise burst the colour of a struck object.
Samples resonate(const Samples& in, double freq, double bandwidth) {
  const double r = std::exp(-std::numbers::pi * bandwidth / kRate);
  const double a1 = 2.0 * r * std::cos(kTwoPi * freq / kRate);
  const double a2 = -r * r;
  Samples out(in.size());
  double y1 = 0.0;
  double y2 = 0.0;
  for (std::size_t i = 0; i < in.size(); ++i) {
    const double y = (1.0 - r) * in[i] + a1 * y1 + a2 * y2;
    out[i] = y;
    y2 = y1;
    y1 = y;
  }
  return out;
}

// A sum of sine partials (ratio to the fundamental, amplitude, decay time) under
// a short attack, each partial fading on its own time constant.
struct Partial {
  double ratio;
  double amplitude;
  double decay;
};

Samples struck(double freq, double length, const std::vector<Partial>& partials, double attack = 0.003) {
  Samples out(toIndex(length));
  // A note cut off while still sounding would click; it fades out instead.
  const double release = std::min(0.03, length / 3);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double envelope = std::min({1.0, t / attack, (length - t) / release});
    double v = 0.0;
    for (const Partial& p : partials) v += p.amplitude * std::exp(-t / p.decay) * std::sin(kTwoPi * freq * p.ratio * t);
    out[i] = envelope * v;
  }
  return out;
}

Samples bell(double freq, double length) {
  return struck(freq, length, {{1.0, 1.0, 0.45}, {2.0, 0.35, 0.25}, {2.76, 0.22, 0.16}, {5.4, 0.08, 0.07}});
}

Samples pluck(double freq, double length) {
  return struck(freq, length, {{1.0, 1.0, 0.22}, {2.0, 0.3, 0.12}, {3.0, 0.12, 0.07}, {4.0, 0.1, 0.05}}, 0.002);
}

// A brass-like tone: harmonics that open up during the attack, a gentle vibrato
// and a soft release.
Samples brass(double freq, double length) {
  Samples out(toIndex(length));
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double vibrato = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.15);
    phase += kTwoPi * freq * vibrato / kRate;
    const double brightness = std::min(1.0, t / 0.04);
    double v = 0.0;
    for (int h = 1; h <= 8; ++h) {
      const double weight = h == 1 ? 1.0 : brightness / h;
      v += weight * std::sin(phase * h);
    }
    const double attack = std::min(1.0, t / 0.012);
    const double release = std::min(1.0, (length - t) / 0.05);
    out[i] = 0.5 * v * attack * std::max(0.0, release);
  }
  return out;
}

// A sine whose pitch glides exponentially from one frequency to another: a pop.
Samples glide(double from, double to, double length) {
  Samples out(toIndex(length));
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double freq = from * std::pow(to / from, t / length);
    phase += kTwoPi * freq / kRate;
    const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.03);
    out[i] = env * (std::sin(phase) + 0.15 * std::sin(2.0 * phase));
  }
  return out;
}

double note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// Semitones from A4 of the notes used below.
constexpr int C4 = -9, E4 = -5, G4 = -2, C5 = 3, E5 = 7, G5 = 10, A5 = 12, C6 = 15, E6 = 19, G6 = 22, C7 = 27;

Samples diceRattle() {
  Samples out;
  Noise noise(0x5eed1234u);
  // Two dice bouncing on a table: impacts come closer and softer as they settle.
  for (int die = 0; die < 2; ++die) {
    double t = die * 0.018;
    double gap = 0.075;
    double level = 1.0;
    for (int hit = 0; hit < 7; ++hit) {
      const double decay = noise.between(0.004, 0.009);
      Samples burst(toIndex(0.06));
      for (std::size_t i = 0; i < burst.size(); ++i)
        burst[i] = noise.next() * std::exp(-static_cast<double>(i) / kRate / decay);
      Samples click = resonate(burst, noise.between(1900.0, 4200.0), 900.0);
      Samples knock = struck(noise.between(190.0, 320.0), 0.06, {{1.0, 1.0, 0.012}}, 0.0005);
      addAt(out, t, click, 6.0 * level);
      addAt(out, t, knock, 0.35 * level);
      t += gap * noise.between(0.8, 1.2);
      gap *= 0.78;
      level *= noise.between(0.72, 0.9);
    }
  }
  // Clicks are heard as quieter than tones of the same peak: a gentle
  // saturation raises the knocks' body without raising their peaks.
  double peak = 0.0;
  for (double v : out) peak = std::max(peak, std::abs(v));
  for (double& v : out) v = std::tanh(2.5 * v / peak);
  return out;
}

Samples chime() {
  Samples out;
  const int notes[] = {C6, E6, G6, C7};
  for (int i = 0; i < 4; ++i) addAt(out, 0.07 * i, bell(note(notes[i]), 1.0 - 0.07 * i), 0.6);
  return out;
}

Samples fanfare() {
  Samples out;
  addAt(out, 0.00, brass(note(G4), 0.11));
  addAt(out, 0.12, brass(note(C5), 0.11));
  addAt(out, 0.24, brass(note(E5), 0.11));
  addAt(out, 0.36, brass(note(G5), 0.62));
  for (int tone : {C4, E4, G4}) addAt(out, 0.36, brass(note(tone), 0.62), 0.4);
  return out;
}

Samples jingle() {
  Samples out;
  const int melody[] = {C5, E5, G5, C6, A5, C6, E6};
  double t = 0.0;
  for (int i = 0; i < 7; ++i) {
    const bool last = i == 6;
    addAt(out, t, pluck(note(melody[i]), last ? 0.6 : 0.3), 0.7);
    t += 0.11;
  }
  addAt(out, 0.0, pluck(note(C4), 0.4), 0.4);
  addAt(out, 0.44, pluck(note(G4 - 12), 0.4), 0.4);
  addAt(out, 0.66, pluck(note(C4), 0.6), 0.45);
  return out;
}

Samples blip() {
  return struck(note(A5 + 12), 0.16, {{1.0, 1.0, 0.04}, {2.0, 0.25, 0.02}, {3.0, 0.1, 0.012}}, 0.002);
}

Samples flourish() {
  Samples out;
  const int run[] = {C5, E5, G5, C6, E6, G6};
  for (int i = 0; i < 6; ++i) addAt(out, 0.05 * i, pluck(note(run[i]), 0.35), 0.55);
  const double chord = 0.32;
  for (int tone : {C5, E5, G5}) addAt(out, chord, brass(note(tone), 0.75), 0.35);
  addAt(out, chord, bell(note(C7), 0.9), 0.35);
  return out;
}

// Fades the edges and scales the peak to the level asked for.
std::vector<std::int16_t> finish(Samples s, double peakLevel) {
  const std::size_t fadeIn = toIndex(0.001);
  const std::size_t fadeOut = std::min(s.size(), toIndex(0.02));
  for (std::size_t i = 0; i < fadeIn && i < s.size(); ++i) s[i] *= static_cast<double>(i) / static_cast<double>(fadeIn);
  for (std::size_t i = 0; i < fadeOut; ++i)
    s[s.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fadeOut);
  double peak = 0.0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  const double gain = peak > 0.0 ? peakLevel * 32767.0 / peak : 0.0;
  std::vector<std::int16_t> out;
  out.reserve(s.size());
  for (double v : s) out.push_back(static_cast<std::int16_t>(std::lround(v * gain)));
  return out;
}

void put16(std::string& out, unsigned value) {
  out.push_back(static_cast<char>(value & 0xffu));
  out.push_back(static_cast<char>((value >> 8) & 0xffu));
}

void put32(std::string& out, std::uint32_t value) {
  put16(out, value & 0xffffu);
  put16(out, value >> 16);
}

std::string encodeWav(const std::vector<std::int16_t>& samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::string out = "RIFF";
  put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kRate);
  put32(out, kRate * 2);
  put16(out, 2);
  put16(out, 16);
  out += "data";
  put32(out, dataBytes);
  for (std::int16_t v : samples) put16(out, static_cast<std::uint16_t>(v));
  return out;
}

struct Effect {
  const char* file;
  std::function<Samples()> make;
  double peakLevel;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make-sounds OUTPUT_FOLDER\n";
    return 2;
  }
  const std::string folder = argv[1];
  // The short, often repeated effects are kept quieter than the rare rewards.
  const Effect effects[] = {
      {"dice.wav", diceRattle, 0.7},
      {"pop.wav", [] { return glide(380.0, 1150.0, 0.085); }, 0.55},
      {"popup.wav", [] { return glide(1150.0, 380.0, 0.085); }, 0.55},
      {"all.wav", chime, 0.75},
      {"bonus.wav", fanfare, 0.8},
      {"top10.wav", jingle, 0.8},
      {"points.wav", blip, 0.55},
      {"score.wav", flourish, 0.8},
  };
  for (const Effect& e : effects) {
    const std::string path = folder + "/" + e.file;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = encodeWav(finish(e.make(), e.peakLevel));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file.flush()) {
      std::cerr << "make-sounds: cannot write " << path << "\n";
      return 1;
    }
  }
  return 0;
}
