// Writes the game's sound effects into assets/Sounds/ as 22050 Hz mono 16-bit WAV files.
//
//   cmake --build <build> --target make_sounds && <build>/make_sounds assets/Sounds
//
// Every sound is synthesised here (sine partials, frequency sweeps, FM and filtered noise under
// envelopes), so the files can be regenerated at will and nothing is fetched. The output is
// deterministic: the noise comes from a fixed seed.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 2 * std::numbers::pi;

using Samples = std::vector<double>;

Samples Blank(double seconds) { return Samples(static_cast<std::size_t>(seconds * kRate), 0.0); }

// Attack then exponential decay: the shape of a struck or plucked sound.
double Strike(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// Adds a sine whose frequency glides from f0 to f1 over `length`, starting at `at`.
void AddTone(Samples& s, double at, double length, double f0, double f1, double gain, double attack, double decay) {
  double phase = 0;
  for (std::size_t i = static_cast<std::size_t>(at * kRate); i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate - at;
    if (t > length) break;
    double f = f0 + (f1 - f0) * std::min(t / length, 1.0);
    phase += kTau * f / kRate;
    // A fade over the last 5 ms keeps the end free of clicks.
    double tail = std::min(1.0, (length - t) / 0.005);
    s[i] += gain * Strike(t, attack, decay) * tail * std::sin(phase);
  }
}

// Two-operator FM: a bell-like tone whose brightness fades with the note.
void AddBell(Samples& s, double at, double length, double f, double ratio, double index, double gain) {
  for (std::size_t i = static_cast<std::size_t>(at * kRate); i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate - at;
    if (t > length) break;
    double env = Strike(t, 0.003, length / 4);
    double tail = std::min(1.0, (length - t) / 0.01);
    double mod = index * env * std::sin(kTau * f * ratio * t);
    s[i] += gain * env * tail * std::sin(kTau * f * t + mod);
  }
}

// Noise through a one-pole band filter whose centre sweeps, under a swell-and-fade envelope.
void AddWhoosh(Samples& s, double length, double f0, double f1, double gain) {
  std::uint32_t seed = 12345;
  double low = 0, band = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    if (t > length) break;
    seed = seed * 1664525u + 1013904223u;
    double noise = static_cast<double>(seed >> 8) / (1u << 24) * 2 - 1;
    double f = f0 + (f1 - f0) * (t / length);
    double q = 2 * std::sin(std::numbers::pi * f / kRate);  // state-variable filter
    low += q * band;
    double high = noise - low - 0.6 * band;
    band += q * high;
    double env = std::sin(std::numbers::pi * std::pow(t / length, 0.7));
    s[i] += gain * env * band;
  }
}

void AddClickNoise(Samples& s, double length, double gain) {
  std::uint32_t seed = 777;
  for (std::size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    if (t > length) break;
    seed = seed * 1664525u + 1013904223u;
    double noise = static_cast<double>(seed >> 8) / (1u << 24) * 2 - 1;
    s[i] += gain * std::exp(-t / (length / 5)) * noise;
  }
}

bool WriteWav(const std::string& path, Samples s) {
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  double scale = peak > 0 ? 0.7 / peak : 0;  // leave headroom: several effects often overlap
  std::vector<std::int16_t> pcm(s.size());
  for (std::size_t i = 0; i < s.size(); ++i)
    pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(s[i] * scale, -1.0, 1.0) * 32767));
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  out.write(reinterpret_cast<const char*>(pcm.data()), dataBytes);
  return static_cast<bool>(out);
}

struct Effect {
  const char* name;
  std::function<Samples()> make;
};

const Effect kEffects[] = {
    // Gold paid at the trash can: a bright two-note ding.
    {"Coin",
     [] {
       Samples s = Blank(0.35);
       AddTone(s, 0.0, 0.08, 1318.5, 1318.5, 0.6, 0.002, 0.05);  // E6
       AddTone(s, 0.06, 0.29, 1975.5, 1975.5, 0.7, 0.002, 0.09);  // B6
       AddTone(s, 0.06, 0.29, 3951.0, 3951.0, 0.15, 0.002, 0.04);
       return s;
     }},
    // A piece of rubbish flies into the bag: a round upward pop.
    {"Pop",
     [] {
       Samples s = Blank(0.12);
       AddTone(s, 0.0, 0.12, 380, 950, 1.0, 0.003, 0.035);
       AddTone(s, 0.0, 0.12, 760, 1900, 0.2, 0.003, 0.02);
       return s;
     }},
    // A button press: short and dry.
    {"Click",
     [] {
       Samples s = Blank(0.045);
       AddTone(s, 0.0, 0.045, 1800, 1200, 0.8, 0.001, 0.008);
       AddClickNoise(s, 0.02, 0.25);
       return s;
     }},
    // An area or house opens: a rising major arpeggio of bells.
    {"Unlock",
     [] {
       Samples s = Blank(1.1);
       const double notes[] = {523.25, 659.25, 783.99, 1046.5};  // C5 E5 G5 C6
       for (int i = 0; i < 4; ++i) AddBell(s, 0.09 * i, 1.1 - 0.09 * i, notes[i], 2.0, 1.2, 0.5);
       AddBell(s, 0.36, 0.74, 1568.0, 3.0, 0.6, 0.2);
       return s;
     }},
    // Panels sliding in and coins flying: air moving past.
    {"Whoosh",
     [] {
       Samples s = Blank(0.4);
       AddWhoosh(s, 0.4, 300, 2400, 1.0);
       return s;
     }},
    // A piece lands in the can: a soft falling thud.
    {"Drop",
     [] {
       Samples s = Blank(0.16);
       AddTone(s, 0.0, 0.16, 520, 180, 1.0, 0.002, 0.05);
       AddClickNoise(s, 0.03, 0.15);
       return s;
     }},
    // The hero levels up: a quick rising run and a sparkle.
    {"LevelUp",
     [] {
       Samples s = Blank(0.9);
       const double notes[] = {587.33, 739.99, 880.0, 1174.66};  // D5 F#5 A5 D6
       for (int i = 0; i < 4; ++i) AddTone(s, 0.07 * i, 0.3, notes[i], notes[i], 0.6, 0.004, 0.12);
       AddBell(s, 0.28, 0.62, 2349.3, 1.5, 0.8, 0.35);
       return s;
     }},
    // The spin wheel turns: a ratchet of ticks that slows down.
    {"Spin",
     [] {
       Samples s = Blank(1.2);
       double t = 0, gap = 0.045;
       while (t < 1.1) {
         AddTone(s, t, 0.03, 2400, 1700, 0.5, 0.001, 0.006);
         t += gap;
         gap *= 1.09;
       }
       return s;
     }},
    // A reward is paid: a shower of small coins over a bright chord.
    {"Reward",
     [] {
       Samples s = Blank(1.0);
       const double chord[] = {1046.5, 1318.5, 1568.0};  // C6 E6 G6
       for (int i = 0; i < 3; ++i) AddBell(s, 0.0, 0.9, chord[i], 2.0, 0.7, 0.35);
       for (int i = 0; i < 7; ++i) AddTone(s, 0.08 + 0.09 * i, 0.12, 2637.0 + 180 * (i % 3), 2637.0 + 180 * (i % 3), 0.25, 0.002, 0.03);
       return s;
     }},
    // A worker is hired: a friendly two-note call.
    {"Hire",
     [] {
       Samples s = Blank(0.6);
       AddTone(s, 0.0, 0.22, 784.0, 800.0, 0.7, 0.01, 0.12);   // G5
       AddTone(s, 0.18, 0.4, 1046.5, 1060.0, 0.8, 0.01, 0.18);  // C6
       return s;
     }},
    // The hero takes a tool: a rising power-up sweep.
    {"Tool",
     [] {
       Samples s = Blank(0.7);
       AddTone(s, 0.0, 0.6, 220, 880, 0.7, 0.02, 0.35);
       AddTone(s, 0.0, 0.6, 330, 1320, 0.3, 0.02, 0.35);
       AddWhoosh(s, 0.5, 400, 3000, 0.4);
       return s;
     }},
    // The background music: a quiet eight-bar loop in C (C G Am F, twice), soft bells over a round
    // bass. Every note ends inside the loop, so it wraps without a click.
    {"Music",
     [] {
       constexpr double bar = 1.6;
       Samples s = Blank(8 * bar);
       const double roots[] = {130.81, 98.0, 110.0, 87.31};  // C3 G2 A2 F2
       const double chords[4][3] = {{523.25, 659.25, 783.99},   // C
                                    {493.88, 587.33, 783.99},   // G
                                    {523.25, 659.25, 880.0},    // Am
                                    {523.25, 698.46, 880.0}};   // F
       const int melody[8] = {2, 1, 0, 1, 2, 2, 1, 0};
       for (int b = 0; b < 8; ++b) {
         const int c = b % 4;
         const double at = b * bar;
         AddTone(s, at, bar * 0.95, roots[c], roots[c], 0.5, 0.02, 0.6);
         AddTone(s, at + bar / 2, bar * 0.45, roots[c] * 2, roots[c] * 2, 0.18, 0.02, 0.3);
         for (int n = 0; n < 4; ++n) {
           const double f = chords[c][(n + b) % 3];
           AddBell(s, at + n * bar / 4, bar / 4 * 0.95, f, 2.0, 0.4, 0.16);
         }
         const double top = chords[c][melody[b]] * 2;
         AddBell(s, at, bar * 0.9, top, 3.0, 0.3, 0.1);
       }
       return s;
     }},
};

}  // namespace

int main(int argc, char** argv) {
  std::string folder = argc > 1 ? argv[1] : "assets/Sounds";
  int failures = 0;
  for (const Effect& e : kEffects) {
    std::string path = folder + "/" + e.name + ".wav";
    if (WriteWav(path, e.make())) {
      std::printf("wrote %s\n", path.c_str());
    } else {
      std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
