// Writes the game's sound effects and its music loop as WAV files into the
// folder given: plain tones and envelopes, so no sound is ever downloaded.
//   velmora_synth_sounds OUT_DIR
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Samples per second for both the synthesis and the WAV header. Durations become whole sample
// counts by truncation: 0.25 s is 5512.5 samples, so 5512.
constexpr int kRate = 22050;

struct Note {
  double frequency;  ///< 0: a rest
  double seconds;
};

// Equal temperament: note 69 is 440 Hz and twelve steps double the frequency, so Midi(57) is 220
// Hz and Midi(81) is 880 Hz.
double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

/// A soft plucked tone: a sine with a little of its octave, fast attack, exponential decay.
void AddTone(std::vector<float>& out, size_t start, double frequency, double seconds, double level, double decay) {
  const size_t count = static_cast<size_t>(seconds * kRate);
  // Grows the buffer but never shrinks it; the new part has to be zero because the loop below adds
  // to what is there.
  if (out.size() < start + count) out.resize(start + count, 0.0f);
  for (size_t i = 0; i < count; ++i) {
    const double t = double(i) / kRate;
    // A 5 ms rise and a 10 ms fall bring both ends of the tone close to zero. Without the fall a
    // slow decay would click: with decay 3.0, a 0.25 s note is still at about 0.47 of its level
    // when it ends.
    const double attack = std::min(1.0, t / 0.005);
    const double release = std::min(1.0, (seconds - t) / 0.01);
    const double envelope = attack * release * std::exp(-t * decay);
    const double phase = 2 * std::numbers::pi * frequency * t;
    out[start + i] += float(level * envelope * (std::sin(phase) + 0.25 * std::sin(2 * phase)));
  }
}

// Lays the notes end to end. The position advances by the same truncated count that AddTone
// writes, so neighbours neither overlap nor leave a gap.
std::vector<float> Sequence(const std::vector<Note>& notes, double level, double decay) {
  std::vector<float> out;
  size_t at = 0;
  for (const Note& n : notes) {
    if (n.frequency > 0) AddTone(out, at, n.frequency, n.seconds, level, decay);
    at += static_cast<size_t>(n.seconds * kRate);
  }
  // A rest writes nothing, so a sequence ending in one would come out short without this.
  out.resize(at, 0.0f);
  return out;
}

bool WriteWav(const std::filesystem::path& path, const std::vector<float>& samples) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { file.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { file.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
  file.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes long, which gives 36
  // plus the sample data.
  u32(36 + bytes);
  file.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  // Bytes per second, then bytes per sample frame, then bits per sample: all three follow from
  // mono 16-bit and must change together.
  u32(kRate * 2);
  u16(2);
  u16(16);
  file.write("data", 4);
  u32(bytes);
  for (float s : samples) {
    // Clamped before the conversion, since 1.2 would scale to 39320, beyond the 32767 an int16_t
    // holds.
    const double clamped = std::fmax(-1.0, std::fmin(1.0, double(s)));
    u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767))));
  }
  return bool(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velmora_synth_sounds OUT_DIR\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  // A calm four-bar arpeggio in C major, A minor, F major, G major; loops seamlessly.
  std::vector<Note> loop;
  const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  // Each chord is played 0, 1, 2, 1 twice: 4 x 2 x 4 = 32 notes of 0.25 s, about 8 seconds.
  for (const auto& chord : chords)
    for (int repeat = 0; repeat < 2; ++repeat)
      for (int note : {0, 1, 2, 1}) loop.push_back({Midi(chord[note]), 0.25});
  struct Sound {
    std::string name;
    std::vector<float> samples;
  };
  std::vector<Sound> sounds = {
      {"music/loop", Sequence(loop, 0.25, 3.0)},
      {"sfx/tap", Sequence({{Midi(84), 0.06}}, 0.5, 40.0)},
      {"sfx/letter", Sequence({{Midi(79), 0.08}}, 0.45, 25.0)},
      {"sfx/word_found", Sequence({{Midi(72), 0.09}, {Midi(76), 0.09}, {Midi(79), 0.09}, {Midi(84), 0.3}}, 0.45, 6.0)},
      {"sfx/bonus_word", Sequence({{Midi(79), 0.08}, {Midi(86), 0.25}}, 0.4, 8.0)},
      {"sfx/wrong", Sequence({{Midi(52), 0.12}, {Midi(48), 0.25}}, 0.45, 6.0)},
      {"sfx/level_complete",
       Sequence({{Midi(72), 0.12}, {Midi(76), 0.12}, {Midi(79), 0.12}, {Midi(84), 0.12}, {Midi(88), 0.5}}, 0.45, 3.0)},
      {"sfx/already_found", Sequence({{Midi(67), 0.08}, {Midi(67), 0.12}}, 0.35, 12.0)},
      {"sfx/bonus_multiple", Sequence({{Midi(79), 0.07}, {Midi(83), 0.07}, {Midi(86), 0.07}, {Midi(91), 0.3}}, 0.4, 6.0)},
      {"sfx/bar_complete", Sequence({{Midi(76), 0.1}, {Midi(81), 0.1}, {Midi(88), 0.4}}, 0.4, 4.0)},
      {"sfx/star", Sequence({{Midi(88), 0.05}, {Midi(93), 0.2}}, 0.35, 10.0)},
      {"sfx/coins", Sequence({{Midi(96), 0.04}, {Midi(100), 0.04}, {Midi(96), 0.04}, {Midi(103), 0.12}}, 0.3, 14.0)},
      {"sfx/gift", Sequence({{Midi(60), 0.08}, {Midi(67), 0.08}, {Midi(72), 0.3}}, 0.4, 5.0)},
  };
  // One selected-letter sound per selection length, a step up the scale each.
  const int scale[] = {72, 74, 76, 77, 79, 81, 83};
  for (int i = 0; i < 7; ++i)
    sounds.push_back({"sfx/letter_" + std::to_string(i + 1), Sequence({{Midi(scale[i]), 0.08}}, 0.45, 25.0)});
  for (const auto& sound : sounds) {
    // The slash in a sound's name becomes a subfolder, which WriteWav creates. The first failure
    // ends the run with 1; files written before it stay.
    if (!WriteWav(out / (std::string(sound.name) + ".wav"), sound.samples)) {
      std::fprintf(stderr, "velmora_synth_sounds: cannot write %s\n", sound.name.c_str());
      return 1;
    }
  }
  return 0;
}
