// AudioGen writes the game's two shipped clips, so they are built from source instead of downloaded:
//   Audio/mall_theme.wav   a cheerful 32 s loop in C major (melody, chords, bass, drums), 22.05 kHz
//   Audio/button_click.wav a crisp 40 ms click, 44.1 kHz
// Usage: audio-gen <output folder>. Output is 16-bit PCM mono and identical on every run: the only
// randomness is a fixed-seed noise generator for the drums.
//
// Index: Lcg, Wav writing, instruments (lead, bell, chord pluck, bass, kick, snare, hat), the
// song (chords, melody, bass line, drum pattern), the click, main().
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double pi = 3.14159265358979323846;

// Linear congruential noise with a fixed seed, so the drums sound the same in every build.
class Lcg {
 public:
  // Next value in [-1, 1].
  double Next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 33) / static_cast<double>(1ULL << 30) - 1.0;
  }

 private:
  std::uint64_t state = 0x6d616c6c746f7772ULL;
};

// Little-endian 16-bit PCM mono WAV file.
bool WriteWav(const std::string& path, const std::vector<double>& samples, int sampleRate) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  auto put32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto put16 = [&out](std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>((v >> 8) & 0xff));
  };
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  put32(36 + dataBytes);
  out.write("WAVE", 4);
  out.write("fmt ", 4);
  put32(16);  // fmt chunk size
  put16(1);   // PCM
  put16(1);   // mono
  put32(static_cast<std::uint32_t>(sampleRate));
  put32(static_cast<std::uint32_t>(sampleRate * 2));  // byte rate
  put16(2);                                           // block align
  put16(16);                                          // bits per sample
  out.write("data", 4);
  put32(dataBytes);
  for (double s : samples) {
    const double clamped = s > 1.0 ? 1.0 : (s < -1.0 ? -1.0 : s);
    put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0))));
  }
  return static_cast<bool>(out);
}

// Scales the clip so its loudest sample sits at the given peak. A loop may first lose its constant
// offset (a constant shift keeps the seam intact, unlike a running filter); a one-shot keeps its
// exact silent end instead.
void Normalize(std::vector<double>& samples, double peak, bool removeOffset) {
  double mean = 0.0;
  if (removeOffset) {
    for (double s : samples) mean += s;
    mean /= static_cast<double>(samples.size());
  }
  double loudest = 0.0;
  for (double& s : samples) {
    s -= mean;
    loudest = std::fmax(loudest, std::fabs(s));
  }
  if (loudest <= 0.0) return;
  for (double& s : samples) s *= peak / loudest;
}

double MidiToHz(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Renders the whole song into a ring buffer: a note that rings past the end wraps onto the start,
// so the file loops without a seam.
class AudioGen {
 public:
  AudioGen(int sampleRate, double bpm, int bars)
      : rate(sampleRate),
        secondsPerEighth(30.0 / bpm),
        mix(static_cast<std::size_t>(std::lround(bars * 8 * (30.0 / bpm) * sampleRate)), 0.0) {}

  // Band-limited triangle lead with a soft attack, a little vibrato and a bell an octave up.
  void Lead(double startEighth, double lengthEighths, int note, double volume) {
    const double f = MidiToHz(note);
    const double held = lengthEighths * secondsPerEighth * 0.92;
    Render(startEighth, held + 0.25, [=](double t) {
      // Vibrato as phase modulation: a 0.4 % pitch swing at 5.5 Hz that fades in.
      const double swing = 0.004 * f / 5.5 * std::fmin(1.0, t / 0.25);
      const double ph = 2 * pi * f * t + swing * std::sin(2 * pi * 5.5 * t);
      double tri = 0.0;
      for (int k = 1; k <= 7; k += 2) tri += ((k / 2) % 2 ? -1.0 : 1.0) * std::sin(k * ph) / (k * k);
      const double env =
          std::fmin(1.0, t / 0.012) * (t < held ? 0.85 + 0.15 * std::exp(-t / 0.08) : std::exp(-(t - held) / 0.06));
      const double bell = 0.25 * std::sin(2 * ph) * std::exp(-t / 0.18);
      return volume * env * (0.8 * tri + bell);
    });
  }

  // Short offbeat chord stab (three triangle-ish voices).
  void Pluck(double startEighth, const int (&notes)[3], double volume) {
    for (int n : notes) {
      const double f = MidiToHz(n);
      Render(startEighth, 0.3, [=](double t) {
        const double ph = 2 * pi * f * t;
        const double tone = std::sin(ph) + 0.2 * std::sin(3 * ph) + 0.1 * std::sin(2 * ph);
        return volume * std::fmin(1.0, t / 0.004) * std::exp(-t / 0.07) * tone;
      });
    }
  }

  // Round bass: sine with a touch of second harmonic, gently saturated.
  void Bass(double startEighth, double lengthEighths, int note, double volume) {
    const double f = MidiToHz(note);
    const double held = lengthEighths * secondsPerEighth * 0.9;
    Render(startEighth, held + 0.08, [=](double t) {
      const double ph = 2 * pi * f * t;
      const double env =
          std::fmin(1.0, t / 0.006) * (t < held ? 0.6 + 0.4 * std::exp(-t / 0.15) : 0.6 * std::exp(-(t - held) / 0.02));
      return volume * env * std::tanh(1.4 * (std::sin(ph) + 0.25 * std::sin(2 * ph)));
    });
  }

  // Kick: a sine that falls from 130 Hz to 48 Hz.
  void Kick(double startEighth, double volume) {
    Render(startEighth, 0.35, [=](double t) {
      const double ph = 2 * pi * (48.0 * t + (130.0 - 48.0) * 0.03 * (1.0 - std::exp(-t / 0.03)));
      return volume * std::exp(-t / 0.12) * std::sin(ph);
    });
  }

  // Snare: a noise burst over a short 190 Hz body.
  void Snare(double startEighth, double volume) {
    Render(startEighth, 0.25, [this, volume](double t) {
      const double body = 0.5 * std::sin(2 * pi * 190.0 * t) * std::exp(-t / 0.04);
      return volume * (body + 0.6 * noise.Next() * std::exp(-t / 0.06));
    });
  }

  // Closed hi-hat: differenced noise (a crude high-pass), very short.
  void Hat(double startEighth, double volume) {
    double last = 0.0;
    Render(startEighth, 0.05, [this, volume, last](double t) mutable {
      const double n = noise.Next();
      const double hp = n - last;
      last = n;
      return volume * 0.5 * hp * std::exp(-t / 0.012);
    });
  }

  // The finished, normalized ring buffer.
  std::vector<double> Finish(double peak) {
    Normalize(mix, peak, true);
    return mix;
  }

 private:
  template <class Voice>
  void Render(double startEighth, double seconds, Voice voice) {
    const auto start = static_cast<std::size_t>(std::lround(startEighth * secondsPerEighth * rate));
    const auto count = static_cast<std::size_t>(seconds * rate);
    for (std::size_t i = 0; i < count; ++i) {
      mix[(start + i) % mix.size()] += voice(static_cast<double>(i) / rate);
    }
  }

  int rate;
  double secondsPerEighth;
  std::vector<double> mix;
  Lcg noise;
};

// One chord per half bar: root for the bass and a triad for the stabs.
struct Chord {
  int root;
  int triad[3];
};

constexpr Chord chordC{36, {60, 64, 67}}, chordG{43, {59, 62, 67}}, chordAm{45, {57, 60, 64}}, chordF{41, {57, 60, 65}},
    chordDm{38, {57, 62, 65}}, chordEm{40, {59, 64, 67}};

// Sixteen bars, two halves each: verse C Am F G C Am Dm-G C, then F G Em Am F G C G back to the top.
const Chord song[32] = {chordC,  chordC,  chordAm, chordAm, chordF, chordF, chordG, chordG, chordC, chordC,  chordAm,
                        chordAm, chordDm, chordG,  chordC,  chordC, chordF, chordF, chordG, chordG, chordEm, chordEm,
                        chordAm, chordAm, chordF,  chordF,  chordG, chordG, chordC, chordC, chordG, chordG};

// Melody as (start, length) in eighth notes and a MIDI note.
struct Note {
  double start;
  double length;
  int note;
};

const Note melody[] = {
    {0, 2, 64},   {2, 1, 67},   {3, 1, 69},   {4, 2, 67},   {6, 2, 64},    // C
    {8, 2, 60},   {10, 2, 64},  {12, 4, 69},                               // Am
    {16, 1, 69},  {17, 1, 67},  {18, 2, 65},  {20, 2, 69},  {22, 2, 72},   // F
    {24, 2, 71},  {26, 1, 69},  {27, 1, 67},  {28, 4, 62},                 // G
    {32, 2, 64},  {34, 2, 67},  {36, 2, 72},  {38, 1, 74},  {39, 1, 72},   // C
    {40, 2, 71},  {42, 2, 69},  {44, 4, 64},                               // Am
    {48, 2, 65},  {50, 2, 69},  {52, 2, 67},  {54, 2, 71},                 // Dm G
    {56, 6, 72},                                                           // C
    {64, 1, 69},  {65, 1, 69},  {66, 2, 72},  {68, 2, 69},  {70, 2, 65},   // F
    {72, 1, 67},  {73, 1, 67},  {74, 2, 71},  {76, 4, 74},                 // G
    {80, 2, 76},  {82, 2, 74},  {84, 2, 71},  {86, 2, 67},                 // Em
    {88, 4, 69},  {92, 2, 64},  {94, 2, 69},                               // Am
    {96, 2, 65},  {98, 2, 69},  {100, 2, 72}, {102, 2, 69},                // F
    {104, 2, 71}, {106, 2, 74}, {108, 4, 67},                              // G
    {112, 1, 64}, {113, 1, 67}, {114, 2, 72}, {116, 2, 76}, {118, 2, 74},  // C
    {120, 2, 74}, {122, 2, 71}, {124, 2, 67},                              // G, into the top
};

std::vector<double> MallTheme(int rate) {
  constexpr int bars = 16;
  AudioGen gen(rate, 120.0, bars);
  // The tune is written an octave low; it plays above the chord stabs.
  for (const Note& n : melody) gen.Lead(n.start, n.length, n.note + 12, 0.5);
  for (int half = 0; half < bars * 2; ++half) {
    const Chord& c = song[half];
    const double at = half * 4.0;
    // Bass: root on the beat, octave bounce on the offbeat, fifth to close the half bar.
    gen.Bass(at, 1.5, c.root, 0.7);
    gen.Bass(at + 1.5, 0.5, c.root + 12, 0.45);
    gen.Bass(at + 2, 2, c.root + 7, 0.6);
    gen.Pluck(at + 1, c.triad, 0.12);
    gen.Pluck(at + 3, c.triad, 0.12);
  }
  for (int bar = 0; bar < bars; ++bar) {
    const double at = bar * 8.0;
    gen.Kick(at, 0.9);
    gen.Kick(at + 4, 0.9);
    if (bar % 4 == 3) gen.Kick(at + 7, 0.6);
    gen.Snare(at + 2, 0.45);
    gen.Snare(at + 6, 0.45);
    for (int e = 0; e < 8; ++e) gen.Hat(at + e, e % 2 ? 0.22 : 0.14);
  }
  // A short snare roll at the end of the last bar leads back into the first.
  for (double s = 7.0; s < 8.0; s += 0.25) gen.Snare((bars - 1) * 8.0 + s, 0.25);
  return gen.Finish(0.89);
}

std::vector<double> ButtonClick(int rate) {
  const auto count = static_cast<std::size_t>(0.04 * rate);
  std::vector<double> out(count, 0.0);
  Lcg noise;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double tick = std::sin(2 * pi * 2200.0 * t) * std::exp(-t / 0.006) +
                        0.3 * std::sin(2 * pi * 4400.0 * t) * std::exp(-t / 0.003);
    const double thock = 0.5 * std::sin(2 * pi * 720.0 * t) * std::exp(-t / 0.01);
    const double transient = t < 0.002 ? 0.4 * noise.Next() * (1.0 - t / 0.002) : 0.0;
    const double tail = std::fmin(1.0, (0.04 - t) / 0.005);  // fades to silence at the end
    out[i] = (tick + thock + transient) * tail;
  }
  out.back() = 0.0;
  Normalize(out, 0.7, false);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argc > 0 ? argv[0] : "audio-gen");
    return 2;
  }
  const std::string folder = argv[1];
  const struct {
    const char* name;
    std::vector<double> samples;
    int rate;
  } clips[] = {{"mall_theme.wav", MallTheme(22050), 22050}, {"button_click.wav", ButtonClick(44100), 44100}};
  for (const auto& clip : clips) {
    const std::string path = folder + "/" + clip.name;
    if (!WriteWav(path, clip.samples, clip.rate)) {
      std::fprintf(stderr, "audio-gen: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s: %zu samples at %d Hz\n", path.c_str(), clip.samples.size(), clip.rate);
  }
  return 0;
}
