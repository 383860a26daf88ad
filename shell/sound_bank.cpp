/*
 * Synthesizes the game's sounds as sums of short tones. Each recipe opens a Synth of fixed length,
 * adds Tones to it and renders a PcmClip. The music stacks melody, bass with chords, and drums on
 * one shared grid of eighths, so the layers stay aligned bar by bar. The effects are built the
 * same way, several of them from the shared Kick, Snare and Brass tones. GameSoundRecipes pairs
 * each recipe with its length, and MakeGameSounds renders them in table order.
 */
#include "shell/sound_bank.h"

#include <array>

using eng::Envelope;
using eng::NoteHz;
using eng::Synth;
using eng::Tone;
using eng::Wave;

namespace {

// --- Music: C major, 150 bpm, twelve bars C G Am F | C G F G | Am F C G, in eighth notes.
constexpr float kEighth = 0.2f;
// Tied to kMusicSeconds: 12 bars * 8 eighths * 0.2 s = 19.2 s. A new tempo or bar count needs a
// new length there, and a new bar count also needs matching rows in kMelody and kChords.
constexpr int kBars = 12;

// The bass pattern reuses this struct with `midi` as an offset above the chord root instead of a
// pitch.
struct Note {
  int slot, slots, midi;  // start and length in eighths within the bar, MIDI pitch
};

// Notes within a bar never overlap and end by slot 8. The sixth bar ends at 4 + 3 = 7, which
// leaves an eighth's rest.
const std::vector<Note> kMelody[kBars] = {
    {{0, 1, 76}, {1, 1, 79}, {2, 2, 84}, {4, 1, 83}, {5, 1, 84}, {6, 2, 79}},
    {{0, 1, 83}, {1, 1, 81}, {2, 2, 79}, {4, 1, 74}, {5, 1, 79}, {6, 2, 83}},
    {{0, 1, 84}, {1, 1, 83}, {2, 2, 81}, {4, 1, 76}, {5, 1, 81}, {6, 2, 84}},
    {{0, 2, 81}, {2, 1, 79}, {3, 1, 77}, {4, 2, 81}, {6, 2, 84}},
    {{0, 2, 88}, {2, 1, 86}, {3, 1, 84}, {4, 2, 79}, {6, 1, 76}, {7, 1, 79}},
    {{0, 2, 86}, {2, 1, 84}, {3, 1, 83}, {4, 3, 79}},
    {{0, 1, 81}, {1, 1, 84}, {2, 2, 89}, {4, 1, 88}, {5, 1, 86}, {6, 2, 84}},
    {{0, 2, 83}, {2, 2, 86}, {4, 2, 79}, {6, 1, 83}, {7, 1, 86}},
    {{0, 3, 88}, {3, 1, 86}, {4, 2, 84}, {6, 2, 81}},
    {{0, 1, 77}, {1, 1, 81}, {2, 2, 84}, {4, 1, 81}, {5, 1, 84}, {6, 2, 89}},
    {{0, 2, 88}, {2, 2, 84}, {4, 1, 79}, {5, 1, 81}, {6, 2, 84}},
    {{0, 2, 86}, {2, 1, 83}, {3, 1, 79}, {4, 1, 81}, {5, 1, 83}, {6, 1, 86}, {7, 1, 74}},
};

struct Chord {
  int root;                 // bass MIDI note
  std::array<int, 3> triad; // middle voicing
};
// Inversions keep the triads between MIDI 59 and 69, so the voices move in small steps: C to G
// goes from 60, 64, 67 to 59, 62, 67.
const Chord kC{48, {60, 64, 67}}, kG{43, {59, 62, 67}}, kAm{45, {60, 64, 69}}, kF{41, {60, 65, 69}};
const Chord kChords[kBars] = {kC, kG, kAm, kF, kC, kG, kF, kG, kAm, kF, kC, kG};

void AddMelody(Synth& s) {
  for (int bar = 0; bar < kBars; ++bar)
    for (const Note& n : kMelody[bar]) {
      // Bars count from 0: bar 1, slot 2 starts at (8 + 2) * 0.2 = 2.0 s.
      const float start = (static_cast<float>(bar * 8 + n.slot)) * kEighth;
      Tone lead;
      lead.wave = Wave::Square;
      lead.duty = 0.25f;
      lead.start = start;
      // The 0.04 s cut keeps neighbouring notes distinct: one slot is held for 0.16 s, two for
      // 0.36 s.
      lead.length = static_cast<float>(n.slots) * kEighth - 0.04f;
      lead.freq = NoteHz(static_cast<float>(n.midi));
      lead.gain = 0.1f;
      lead.lowpass = 3200;
      lead.vibrato = n.slots >= 2 ? 0.18f : 0;
      lead.env = Envelope{0.006f, 0.12f, 0.55f, 0.09f};
      lead.pan = -0.15f;
      s.Add(lead);
      Tone bell = lead;  // an octave up, soft, for sparkle
      bell.wave = Wave::Sine;
      bell.freq *= 2;
      bell.gain = 0.045f;
      bell.lowpass = 0;
      bell.env = Envelope{0.003f, 0.2f, 0.15f, 0.2f};
      bell.pan = 0.25f;
      s.Add(bell);
      Tone echo = lead;  // a quiet echo a dotted eighth later
      // 3 * 0.2 / 2 = 0.3 s, which falls between the eighths and so does not land on the next
      // note's start.
      echo.start += 3 * kEighth / 2;
      echo.gain = 0.035f;
      echo.pan = 0.4f;
      s.Add(echo);
    }
}

void AddBassAndChords(Synth& s) {
  // Offsets are root, octave (12) and fifth (7): over C, root 48, they give 48, 60 and 55.
  const Note pattern[] = {{0, 2, 0}, {2, 1, 12}, {3, 1, 7}, {4, 2, 0}, {6, 1, 12}, {7, 1, 7}};
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& ch = kChords[bar];
    for (const Note& p : pattern) {
      Tone bass;
      bass.wave = Wave::Triangle;
      bass.start = static_cast<float>(bar * 8 + p.slot) * kEighth;
      bass.length = static_cast<float>(p.slots) * kEighth * 0.7f;
      bass.freq = NoteHz(static_cast<float>(ch.root + p.midi));
      bass.gain = 0.3f;
      bass.env = Envelope{0.004f, 0.1f, 0.6f, 0.06f};
      s.Add(bass);
    }
    // The chords sound on the odd eighths only, the off-beats between the kicks and snares.
    for (int off = 1; off < 8; off += 2) {
      for (size_t k = 0; k < ch.triad.size(); ++k) {
        Tone stab;
        stab.wave = Wave::Saw;
        stab.start = static_cast<float>(bar * 8 + off) * kEighth;
        stab.length = 0.05f;
        stab.freq = NoteHz(static_cast<float>(ch.triad[k]));
        stab.gain = 0.035f;
        stab.lowpass = 1800;
        // Spreads the three voices to -0.3, 0 and 0.3. The cast must come before the subtraction:
        // k is unsigned, and k - 1 would wrap at k = 0.
        stab.pan = (static_cast<float>(k) - 1) * 0.3f;
        stab.env = Envelope{0.003f, 0.1f, 0.0f, 0.05f};
        s.Add(stab);
      }
    }
  }
}

// The fast drop from 150 to 42 Hz gives the thump; callers choose only time and loudness.
Tone Kick(float at, float gain) {
  Tone k;
  k.start = at;
  k.length = 0.06f;
  k.freq = 150;
  k.freqEnd = 42;
  k.gain = gain;
  k.env = Envelope{0.001f, 0.09f, 0.2f, 0.08f};
  return k;
}

// Noise held between 900 and 7000 Hz. Clear, Fever and HeroDeath also take it as a starting point
// and override the filters or envelope for cymbals and dust.
Tone Snare(float at, float gain) {
  Tone n;
  n.wave = Wave::Noise;
  n.start = at;
  n.length = 0.03f;
  n.gain = gain;
  n.lowpass = 7000;
  n.highpass = 900;
  n.env = Envelope{0.001f, 0.08f, 0.1f, 0.08f};
  return n;
}

Tone Hat(float at, float gain) {
  Tone h;
  h.wave = Wave::Noise;
  h.start = at;
  h.length = 0.01f;
  h.gain = gain;
  h.highpass = 6500;
  h.pan = 0.3f;
  h.env = Envelope{0.001f, 0.03f, 0.0f, 0.02f};
  return h;
}

void AddDrums(Synth& s) {
  for (int bar = 0; bar < kBars; ++bar) {
    const float b0 = static_cast<float>(bar * 8) * kEighth;
    s.Add(Kick(b0, 0.5f));
    s.Add(Kick(b0 + 4 * kEighth, 0.45f));
    // An extra kick on slot 5 marks the end of each four-bar phrase: bars 4, 8 and 12, counted
    // from 1.
    if (bar % 4 == 3) s.Add(Kick(b0 + 5 * kEighth, 0.3f));
    // These are eighth slots, not quarter beats: 2 and 6 are beats two and four, 0.4 s and 1.2 s
    // into the bar.
    for (int beat : {2, 6}) {
      s.Add(Snare(b0 + static_cast<float>(beat) * kEighth, 0.16f));
      Tone body;
      body.wave = Wave::Triangle;
      body.start = b0 + static_cast<float>(beat) * kEighth;
      body.length = 0.02f;
      body.freq = 200;
      body.freqEnd = 150;
      body.gain = 0.12f;
      body.env = Envelope{0.001f, 0.06f, 0.0f, 0.04f};
      s.Add(body);
    }
    // The off-beat hats are the louder ones, to match the chords.
    for (int e = 0; e < 8; ++e) s.Add(Hat(b0 + static_cast<float>(e) * kEighth, e % 2 ? 0.06f : 0.035f));
    // Four snares half an eighth apart, at 1.2, 1.3, 1.4 and 1.5 s into the bar, rise in gain from
    // 0.08 to 0.155 on top of the regular snare.
    if (bar == kBars - 1)  // a little fill back into the top
      for (int k = 0; k < 4; ++k) s.Add(Snare(b0 + 6 * kEighth + static_cast<float>(k) * kEighth / 2, 0.08f + 0.025f * k));
  }
}

eng::PcmClip Music() {
  // Only the music passes true here, being a loop. Its last melody note starts at 19.0 s, so that
  // note's echo starts at 19.3 s, past the 19.2 s end.
  Synth s(kMusicSeconds, true);
  AddMelody(s);
  AddBassAndChords(s);
  AddDrums(s);
  return s.Render(0.7f);
}

// --- Effects.

constexpr float kClickSeconds = 0.09f, kLevelUpSeconds = 1.1f, kClearSeconds = 1.9f, kCoinSeconds = 0.45f,
                kSkillSeconds = 0.8f, kFeverSeconds = 2.1f, kHitSeconds = 0.3f, kHeroDeathSeconds = 1.0f,
                kRewardSeconds = 1.2f;

eng::PcmClip Click() {
  Synth s(kClickSeconds);
  Tone t;
  t.wave = Wave::Triangle;
  t.length = 0.02f;
  t.freq = 1500;
  t.freqEnd = 700;
  t.gain = 0.5f;
  t.env = Envelope{0.001f, 0.03f, 0.2f, 0.04f};
  s.Add(t);
  Tone tick;
  tick.wave = Wave::Noise;
  tick.length = 0.004f;
  tick.gain = 0.15f;
  tick.highpass = 3000;
  tick.env = Envelope{0.0005f, 0.01f, 0.0f, 0.01f};
  s.Add(tick);
  return s.Render(0.6f);
}

// Six arpeggio notes 0.055 s apart lead to 6 * 0.055 = 0.33 s, where a seventh would fall; the
// sparkle and the held chord both enter there.
eng::PcmClip LevelUp() {
  Synth s(kLevelUpSeconds);
  const int arp[] = {72, 76, 79, 84, 88, 91};
  for (int i = 0; i < 6; ++i) {
    Tone t;
    t.wave = Wave::Square;
    t.duty = 0.25f;
    t.start = 0.055f * static_cast<float>(i);
    t.length = 0.06f;
    t.freq = NoteHz(static_cast<float>(arp[i]));
    t.gain = 0.16f;
    t.lowpass = 5000;
    t.env = Envelope{0.002f, 0.05f, 0.5f, 0.14f};
    // The run crosses the stereo field as it climbs, from -0.4 to -0.4 + 0.16 * 5 = 0.4.
    t.pan = -0.4f + 0.16f * static_cast<float>(i);
    s.Add(t);
    Tone o = t;
    o.wave = Wave::Sine;
    o.freq *= 2;
    o.gain = 0.07f;
    o.lowpass = 0;
    s.Add(o);
  }
  // Already in Hz, so these skip NoteHz.
  const float sparkle[] = {2637, 3136, 3520, 2794, 3951, 3322, 4186};
  for (int i = 0; i < 7; ++i) {
    Tone p;
    p.start = 0.33f + 0.06f * static_cast<float>(i);
    p.length = 0.01f;
    p.freq = sparkle[i];
    p.gain = 0.09f;
    p.pan = i % 2 ? 0.5f : -0.5f;
    p.env = Envelope{0.001f, 0.12f, 0.0f, 0.1f};
    s.Add(p);
  }
  for (int m : {84, 88, 91}) {
    Tone c;
    c.start = 0.33f;
    c.length = 0.35f;
    c.freq = NoteHz(static_cast<float>(m));
    c.gain = 0.08f;
    c.vibrato = 0.25f;
    c.vibratoRate = 7;
    c.env = Envelope{0.01f, 0.2f, 0.6f, 0.35f};
    s.Add(c);
  }
  return s.Render(0.75f);
}

Tone Brass(float at, float len, int midi, float gain) {
  Tone b;
  b.wave = Wave::Saw;
  b.start = at;
  b.length = len;
  b.freq = NoteHz(static_cast<float>(midi));
  b.gain = gain;
  b.lowpass = 900;
  b.lowpassEnd = 2600;
  // Only long notes waver: in Clear the 0.1 and 0.2 s notes stay plain and the 0.75 s chord does
  // not.
  b.vibrato = len > 0.3f ? 0.2f : 0;
  b.env = Envelope{0.02f, 0.1f, 0.75f, 0.12f};
  return b;
}

eng::PcmClip Clear() {
  Synth s(kClearSeconds);
  const int run[] = {67, 72, 76};
  for (int i = 0; i < 3; ++i) s.Add(Brass(0.14f * static_cast<float>(i), 0.1f, run[i], 0.14f));
  s.Add(Brass(0.42f, 0.2f, 79, 0.15f));
  for (int m : {72, 76, 79, 84}) s.Add(Brass(0.7f, 0.75f, m, 0.09f));
  s.Add(Brass(0.7f, 0.75f, 48, 0.12f));
  s.Add(Kick(0.0f, 0.35f));
  s.Add(Kick(0.42f, 0.35f));
  s.Add(Kick(0.7f, 0.5f));
  // A snare with a higher highpass and a longer envelope; it keeps the snare's 7000 Hz lowpass, so
  // the band is 5000 to 7000 Hz.
  Tone cymbal = Snare(0.7f, 0.1f);
  cymbal.highpass = 5000;
  cymbal.length = 0.05f;
  cymbal.env = Envelope{0.001f, 0.3f, 0.2f, 0.7f};
  s.Add(cymbal);
  return s.Render(0.75f);
}

eng::PcmClip Coin() {
  Synth s(kCoinSeconds);
  Tone a;
  a.wave = Wave::Square;
  a.length = 0.05f;
  a.freq = NoteHz(83);  // B5
  a.gain = 0.22f;
  a.lowpass = 7000;
  a.env = Envelope{0.001f, 0.02f, 0.8f, 0.01f};
  s.Add(a);
  // Copies the first note's wave, gain and filter, and starts at 0.06 s, just after that note's
  // 0.05 s length.
  Tone b = a;
  b.start = 0.06f;
  b.length = 0.12f;
  b.freq = NoteHz(88);  // E6
  b.env = Envelope{0.001f, 0.2f, 0.3f, 0.2f};
  s.Add(b);
  Tone ring;  // an inharmonic partial makes it ring like metal
  ring.start = 0.06f;
  ring.length = 0.02f;
  // About 1318.5 * 2.76 = 3639 Hz, between the second and third harmonics of E6.
  ring.freq = NoteHz(88) * 2.76f;
  ring.gain = 0.08f;
  ring.env = Envelope{0.001f, 0.25f, 0.0f, 0.1f};
  s.Add(ring);
  return s.Render(0.6f);
}

eng::PcmClip Skill() {
  Synth s(kSkillSeconds);
  Tone rise;
  rise.wave = Wave::Noise;
  rise.length = 0.3f;
  rise.gain = 0.5f;
  rise.lowpass = 300;
  rise.lowpassEnd = 5000;
  rise.pan = -0.6f;
  rise.env = Envelope{0.18f, 0.1f, 0.8f, 0.1f};
  s.Add(rise);
  Tone fall = rise;
  // Takes over as the rise's 0.3 s length ends, with the lowpass at the 5000 Hz the rise reached,
  // so the two read as one sweep from one side to the other.
  fall.start = 0.3f;
  fall.length = 0.2f;
  fall.lowpass = 5000;
  fall.lowpassEnd = 250;
  fall.pan = 0.6f;
  fall.env = Envelope{0.05f, 0.1f, 0.7f, 0.25f};
  s.Add(fall);
  Tone zap;
  zap.wave = Wave::Triangle;
  zap.length = 0.45f;
  zap.freq = 220;
  zap.freqEnd = 1400;
  zap.gain = 0.12f;
  zap.vibrato = 0.8f;
  zap.vibratoRate = 18;
  zap.env = Envelope{0.1f, 0.2f, 0.6f, 0.2f};
  s.Add(zap);
  return s.Render(0.7f);
}

eng::PcmClip Fever() {
  Synth s(kFeverSeconds);
  const int run[] = {72, 74, 76, 77, 79, 81, 83, 84};
  for (int i = 0; i < 8; ++i) {
    Tone t;
    t.wave = Wave::Square;
    t.duty = 0.25f;
    t.start = 0.05f * static_cast<float>(i);
    t.length = 0.045f;
    t.freq = NoteHz(static_cast<float>(run[i]));
    t.gain = 0.13f;
    t.lowpass = 4500;
    t.env = Envelope{0.002f, 0.03f, 0.7f, 0.04f};
    s.Add(t);
    // A snare under each note of the scale grows from 0.05 to 0.12 in gain, building up to the
    // stabs.
    s.Add(Snare(0.05f * static_cast<float>(i), 0.05f + 0.01f * static_cast<float>(i)));
  }
  const float stabs[] = {0.45f, 0.65f, 0.85f};
  for (int k = 0; k < 3; ++k) {
    // The last stab is held for 0.8 s, which also brings in Brass's vibrato; the first two are too
    // short for it.
    const float len = k == 2 ? 0.8f : 0.12f;
    for (int m : {72, 76, 79, 84}) s.Add(Brass(stabs[k], len, m, 0.08f));
    s.Add(Brass(stabs[k], len, 48, 0.12f));
    s.Add(Kick(stabs[k], 0.45f));
  }
  Tone crash = Snare(0.85f, 0.14f);
  crash.highpass = 4000;
  crash.length = 0.1f;
  crash.env = Envelope{0.001f, 0.4f, 0.25f, 0.8f};
  s.Add(crash);
  // The chord's lower three notes, 72, 76 and 79, two octaves up.
  for (int m : {96, 100, 103}) {
    Tone sp;
    sp.start = 0.9f;
    sp.length = 0.5f;
    sp.freq = NoteHz(static_cast<float>(m));
    sp.gain = 0.04f;
    sp.vibrato = 0.4f;
    sp.vibratoRate = 9;
    sp.env = Envelope{0.05f, 0.3f, 0.5f, 0.5f};
    s.Add(sp);
  }
  return s.Render(0.75f);
}

// A short thwack: a noise burst over a falling low tone.
eng::PcmClip Hit() {
  Synth s(kHitSeconds);
  Tone smack;
  smack.wave = Wave::Noise;
  smack.length = 0.03f;
  smack.gain = 0.45f;
  smack.lowpass = 4000;
  smack.lowpassEnd = 900;
  smack.env = Envelope{0.001f, 0.05f, 0.2f, 0.06f};
  s.Add(smack);
  Tone body;
  body.wave = Wave::Triangle;
  body.length = 0.08f;
  body.freq = 320;
  body.freqEnd = 110;
  body.gain = 0.5f;
  body.env = Envelope{0.001f, 0.06f, 0.3f, 0.08f};
  s.Add(body);
  return s.Render(0.65f);
}

// A tumbling fall: a sliding square tone and a dull thud at the end.
eng::PcmClip HeroDeath() {
  Synth s(kHeroDeathSeconds);
  Tone slide;
  slide.wave = Wave::Square;
  slide.duty = 0.3f;
  slide.length = 0.5f;
  slide.freq = NoteHz(76);
  // 24 semitones down from 76, two octaves, so the pitch falls to a quarter.
  slide.freqEnd = NoteHz(52);
  slide.gain = 0.16f;
  slide.lowpass = 3000;
  slide.vibrato = 0.6f;
  slide.vibratoRate = 12;
  slide.env = Envelope{0.005f, 0.1f, 0.7f, 0.15f};
  s.Add(slide);
  s.Add(Kick(0.58f, 0.5f));
  Tone dust = Snare(0.58f, 0.08f);
  // Lowering the lowpass from 7000 to 1500 Hz leaves a dull band above the 900 Hz highpass.
  dust.lowpass = 1500;
  s.Add(dust);
  return s.Render(0.7f);
}

// Coins paid out: a quick rising run of clinks over a warm chord.
eng::PcmClip Reward() {
  Synth s(kRewardSeconds);
  const int run[] = {79, 83, 86, 91};
  for (int i = 0; i < 4; ++i) {
    Tone t;
    t.wave = Wave::Square;
    t.duty = 0.25f;
    t.start = 0.07f * static_cast<float>(i);
    t.length = 0.06f;
    t.freq = NoteHz(static_cast<float>(run[i]));
    t.gain = 0.15f;
    t.lowpass = 6000;
    t.env = Envelope{0.001f, 0.04f, 0.5f, 0.12f};
    t.pan = -0.3f + 0.2f * static_cast<float>(i);
    s.Add(t);
  }
  for (int m : {67, 71, 74}) {
    Tone c;
    // Enters at 4 * 0.07 = 0.28 s, one step after the last clink, with the run's first three notes
    // an octave lower.
    c.start = 0.28f;
    c.length = 0.4f;
    c.freq = NoteHz(static_cast<float>(m));
    c.gain = 0.08f;
    c.env = Envelope{0.01f, 0.2f, 0.6f, 0.4f};
    s.Add(c);
  }
  return s.Render(0.7f);
}

}  // namespace

// Order must follow GameSound, since the index is the sound's id. The array size is fixed: one
// entry too many fails to compile, but one too few leaves a null `make`. Each length is the
// constant its recipe gives to Synth, so the two cannot drift apart.
const std::array<GameSoundRecipe, kGameSoundCount>& GameSoundRecipes() {
  static const std::array<GameSoundRecipe, kGameSoundCount> recipes = {{
      {kMusicSeconds, Music},
      {kClickSeconds, Click},
      {kLevelUpSeconds, LevelUp},
      {kClearSeconds, Clear},
      {kCoinSeconds, Coin},
      {kSkillSeconds, Skill},
      {kFeverSeconds, Fever},
      {kHitSeconds, Hit},
      {kHeroDeathSeconds, HeroDeath},
      {kRewardSeconds, Reward},
  }};
  return recipes;
}

// Renders every clip anew on each call and keeps none; a caller that needs one sound can call that
// recipe's `make` instead.
std::vector<eng::PcmClip> MakeGameSounds() {
  std::vector<eng::PcmClip> clips;
  clips.reserve(kGameSoundCount);
  for (const GameSoundRecipe& r : GameSoundRecipes()) clips.push_back(r.make());
  return clips;
}
