// The two background loops. Each is a short song written out bar by bar into
// a score, which a player synthesizes a block at a time as the song plays:
// the clips are generated ones and hold no samples. Looping, each pass runs
// on from the one before, so what rings at the end carries on into the start.
#include <memory>
#include <mutex>

#include "content/sounds/clip_cache.h"
#include "content/sounds/music.h"
#include "content/sounds/sounds.h"

namespace content::sounds {

using namespace synth;
using namespace music;

namespace {

const Song kSong1{116, 24};
const Song kSong2{104, 20};
const Song kSongMenu{92, 16};

// Themes 0 and 2: 116 BPM in C, a plucked lead over a bouncing bass.
Score WriteLoop1() {
  const Song& song = kSong1;
  const char* a1 =
      "E5:1 G5:.5 E5:.5 C5:1 D5:.5 E5:.5 | D5:1 B4:.5 D5:.5 G5:1.5 r:.5 | "
      "C5:1 E5:.5 A5:.5 G5:1 E5:.5 C5:.5 | A4:.5 C5:.5 F5:1 E5:.5 D5:.5 C5:1 | ";
  const char* a2 =
      "G5:.5 E5:.5 G5:.5 C6:.5 B5:1 G5:1 | D5:.5 G5:.5 B5:1 A5:.5 G5:.5 D5:1 | "
      "E5:.5 A5:.5 C6:1 B5:.5 A5:.5 E5:1 | F5:1 A5:.5 G5:.5 F5:.5 E5:.5 D5:.5 C5:.5 | ";
  const char* b1 =
      "C6:1.5 A5:.5 F5:1 A5:1 | B5:1.5 G5:.5 D5:1 G5:1 | "
      "G5:1 B5:.5 G5:.5 E5:1 G5:.5 B5:.5 | A5:2 r:1 E5:.5 G5:.5 | ";
  const char* b2 =
      "A5:.5 C6:.5 A5:.5 F5:.5 C5:1 F5:1 | G5:.5 B5:.5 D6:1 B5:.5 G5:.5 D5:1 | "
      "E5:.5 G5:.5 B5:1 A5:.5 G5:.5 E5:1 | C5:.5 E5:.5 A5:1 G5:.5 E5:.5 D5:1 | ";
  const char* a3 =
      "E5:1 G5:.5 E5:.5 C5:1 D5:.5 E5:.5 | D5:1 B4:.5 D5:.5 G5:1.5 r:.5 | "
      "C6:1 B5:.5 A5:.5 E5:1 C5:.5 E5:.5 | F5:1 E5:.5 D5:.5 C5:1 r:1 | ";
  const std::string melody = std::string(a1) + a2 + b1 + a1 + b2 + a3;
  const std::string a = "C G Am F ", b = "F G Em Am ";
  const std::vector<Chord> chords = ParseChords(a + a + b + a + b + a);

  Rng rng = Rng::FromState(0x10091);
  const double beat = song.Beat();
  // Every part plays straight into the mix at its level.
  const double lead = 1.3, drums = 0.55;
  Score mix(song.Frames());
  PluckLead(mix, song, ParseNotes(melody), lead, rng);
  for (int bar = 0; bar < song.bars; ++bar) {
    const Chord& c = chords[static_cast<size_t>(bar)];
    double t0 = bar * 4 * beat;
    int root = 36 + c.root;  // C2 to B2
    if (root > 43) root -= 12;
    int fifth = root + 7;
    // Bass: root, root, fifth, octave, fifth.
    Bass(mix, t0, beat * 1.2, root, 0.5);
    Bass(mix, t0 + 1.5 * beat, beat * 0.4, root, 0.38);
    Bass(mix, t0 + 2 * beat, beat * 0.9, fifth, 0.45);
    Bass(mix, t0 + 3 * beat, beat * 0.4, root + 12, 0.38);
    Bass(mix, t0 + 3.5 * beat, beat * 0.4, fifth, 0.36);
    // Chords strummed on the push beats.
    std::vector<int> v = Voicing(c, 62);
    Strum(mix, t0, beat * 1.3, v, 0.13, rng);
    Strum(mix, t0 + 1.5 * beat, beat * 0.8, v, 0.1, rng);
    Strum(mix, t0 + 2.5 * beat, beat * 0.4, v, 0.09, rng);
    Strum(mix, t0 + 3 * beat, beat * 0.8, v, 0.11, rng);
    // Light drums: soft kick on 1 and 3, snare on 2 and 4, closed hats.
    for (int k = 0; k < 4; ++k) {
      double tb = t0 + k * beat;
      if (k % 2 == 0) Kick(mix, tb, 0.7 * drums);
      if (k % 2 == 1) Snare(mix, tb, 0.28 * drums, rng);
      Hat(mix, tb, 0.09 * drums, false, rng);
      Hat(mix, tb + 0.5 * beat, (k == 3 && bar % 4 == 3 ? 0.12 : 0.14) * drums,
          k == 3 && bar % 4 == 3, rng);
    }
  }
  mix.SetRoom(0.6);
  return mix;
}

// Theme 1: 104 BPM in F, a marimba lead over a round bass and a soft pad.
Score WriteLoop2() {
  const Song& song = kSong2;
  const char* a1 =
      "F5:.5 A5:.5 C6:.5 A5:.5 F5:1 C5:1 | D5:.5 F5:.5 A5:1 F5:.5 D5:.5 A4:1 | "
      "G5:.5 Bb5:.5 D6:1 C6:.5 Bb5:.5 G5:1 | E5:1 G5:.5 C6:.5 Bb5:1 G5:1 | ";
  const char* a2 =
      "C6:.5 C6:.5 A5:.5 F5:.5 G5:.5 A5:.5 F5:1 | A5:.5 A5:.5 F5:.5 D5:.5 E5:.5 F5:.5 D5:1 | "
      "Bb5:.5 A5:.5 G5:.5 D5:.5 G5:1 Bb5:1 | C6:1.5 Bb5:.5 G5:.5 E5:.5 C5:1 | ";
  const char* b1 =
      "D6:1 C6:.5 Bb5:.5 F5:1 Bb5:1 | C6:1 Bb5:.5 G5:.5 E5:1 G5:1 | "
      "A5:.5 C6:.5 E6:1 C6:.5 A5:.5 E5:1 | F5:1.5 E5:.5 D5:1 A4:1 | ";
  const char* b2 =
      "Bb5:.5 D6:.5 F6:1 D6:.5 Bb5:.5 F5:1 | G5:.5 C6:.5 E6:1 D6:.5 C6:.5 G5:1 | "
      "A5:1 C6:.5 A5:.5 F5:1 A5:1 | G5:1 E5:.5 G5:.5 C6:1 r:1 | ";
  const char* a3 =
      "F5:.5 A5:.5 C6:.5 A5:.5 F5:1 C5:1 | D5:.5 F5:.5 A5:1 F5:.5 D5:.5 A4:1 | "
      "G5:.5 Bb5:.5 D6:1 C6:.5 Bb5:.5 G5:1 | E5:.5 G5:.5 Bb5:.5 G5:.5 E5:1 C5:1 | ";
  const std::string melody = std::string(a1) + a2 + b1 + b2 + a3;
  const std::string a = "F Dm Gm C ";
  const std::vector<Chord> chords = ParseChords(a + a + "Bb C Am Dm " + "Bb C F C " + a);

  Rng rng = Rng::FromState(0x10092);
  const double beat = song.Beat();
  // As in the first loop, every part plays straight into the mix.
  const double lead = 0.3, drums = 0.5;
  Score mix(song.Frames());
  MalletLead(mix, song, ParseNotes(melody), lead, rng);
  for (int bar = 0; bar < song.bars; ++bar) {
    const Chord& c = chords[static_cast<size_t>(bar)];
    double t0 = bar * 4 * beat;
    int root = 36 + c.root;
    if (root > 43) root -= 12;
    int fifth = root + 7;
    // Bass: a long root, a pickup, the fifth and a walk back.
    Bass(mix, t0, beat * 1.4, root, 0.55);
    Bass(mix, t0 + 1.5 * beat, beat * 0.4, root, 0.4);
    Bass(mix, t0 + 2 * beat, beat * 1.4, fifth, 0.48);
    Bass(mix, t0 + 3.5 * beat, beat * 0.4, root + 12, 0.38);
    std::vector<int> v = Voicing(c, 64);
    Pad(mix, t0, 4 * beat, v, 0.035);
    // Marimba chords on the off-beats of 2 and 4.
    for (double off : {1.5, 3.5})
      for (int n : v) Mallet(mix, t0 + off * beat, MidiToHz(n), 0.09, rng);
    // Drums: kick on 1 and the "and" of 2, rim on 2 and 4, a shaker in eighths.
    Kick(mix, t0, 0.65 * drums);
    Kick(mix, t0 + 2.5 * beat, 0.45 * drums);
    Rim(mix, t0 + beat, 0.22 * drums);
    Rim(mix, t0 + 3 * beat, 0.22 * drums);
    for (int k = 0; k < 8; ++k)
      Shaker(mix, t0 + k * 0.5 * beat, (k % 2 ? 0.16 : 0.09) * drums, rng);
  }
  mix.SetRoom(0.7);
  return mix;
}

// The menus: 92 BPM in G, a soft marimba over a pad and a round bass, no
// drums but a shaker: music to choose by, under the clicks.
Score WriteMenuLoop() {
  const Song& song = kSongMenu;
  const char* a = "B4:1 D5:1 G5:1.5 F#5:.5 | E5:1 G5:1 C5:2 | A4:1 C5:1 E5:1.5 D5:.5 | D5:3 r:1 | ";
  const char* b =
      "G5:1 F#5:.5 E5:.5 D5:2 | C5:1 E5:1 G5:2 | F#5:1 E5:.5 D5:.5 A4:1 C5:1 | B4:3 r:1 | ";
  const std::string melody = std::string(a) + b + a + b;
  const std::string chords = "G C Am D G C D G ";
  const std::vector<Chord> bars = ParseChords(chords + chords);

  Rng rng = Rng::FromState(0x10093);
  const double beat = song.Beat();
  Score mix(song.Frames());
  MalletLead(mix, song, ParseNotes(melody), 0.22, rng);
  for (int bar = 0; bar < song.bars; ++bar) {
    const Chord& c = bars[static_cast<size_t>(bar)];
    const double t0 = bar * 4 * beat;
    int root = 36 + c.root;
    if (root > 43) root -= 12;
    Bass(mix, t0, beat * 1.8, root, 0.4);
    Bass(mix, t0 + 2 * beat, beat * 1.8, root + 7, 0.32);
    Pad(mix, t0, 4 * beat, Voicing(c, 60), 0.03);
    for (int k = 0; k < 8; ++k) Shaker(mix, t0 + k * 0.5 * beat, k % 2 ? 0.05 : 0.03, rng);
  }
  mix.SetRoom(0.8);
  return mix;
}

// The gain that puts a loop's peak at -18 dBFS: 10^(-18/20) * 32767 over
// the peak of the mix before it (2.2322059825 for the first loop,
// 1.4395610176 for the second), found once by playing each loop with
// ScorePlayer::Mix through its second pass, the pass that repeats from then
// on. A change to a song's notes or instruments needs them found again; the
// sounds test checks the level.
constexpr double kGain1 = 1848.0018999740407;
constexpr double kGain2 = 2865.5408464359371;
// The menus' loop peaks lower, at -24 dBFS, under the clicks: found the
// same way (its mix peaks at 0.7929757996 before the gain).
constexpr double kGainMenu = 2607.2144090702354;

engine::ClipPtr Generated(const char* name, const Song& song, Score (*write)(), double gain) {
  // The score is written out on the first play and kept: every later voice
  // (each level start plays its loop again) plays from the same one.
  struct Written {
    std::once_flag once;
    std::shared_ptr<const Score> score;
  };
  auto written = std::make_shared<Written>();
  return engine::AudioClip::Generated(name, 1, kRate, song.Frames(), [written, write, gain] {
    std::call_once(written->once, [&] {
      Score score = write();
      score.Finish();
      written->score = std::make_shared<const Score>(std::move(score));
    });
    return std::make_unique<ScorePlayer>(written->score, gain);
  });
}

engine::ClipPtr MakeMusicLoop1() { return Generated("MusicLoop1", kSong1, WriteLoop1, kGain1); }
engine::ClipPtr MakeMusicLoop2() { return Generated("MusicLoop2", kSong2, WriteLoop2, kGain2); }
engine::ClipPtr MakeMenuLoop() {
  return Generated("MenuLoop", kSongMenu, WriteMenuLoop, kGainMenu);
}

}  // namespace

engine::ClipPtr MusicLoop1() { return Cached<MakeMusicLoop1>(); }
engine::ClipPtr MusicLoop2() { return Cached<MakeMusicLoop2>(); }
engine::ClipPtr MenuLoop() { return Cached<MakeMenuLoop>(); }

}  // namespace content::sounds
