// One play of a shipped level for the hitch benchmark, with every frame's
// time: a fresh app on a fresh save (a new data folder), the GamePlay scene
// loaded straight onto the level, its recorded solution played through the
// pointer as a player plays it, and the frames run on until the level is
// complete and its screen is up.
#pragma once

#include <string>
#include <vector>

#include "content/levels/level_file.h"

namespace bench {

struct Play {
  double loadMs = 0;            // the scene's load and the frame that builds the level
  std::vector<double> frameMs;  // every frame after that one, on the wall clock
  std::vector<double> cpuMs;    // the same frames in this thread's processor time
  std::vector<int> releases;    // the frame (index into frameMs) of each shot's release
  std::vector<int> shatters;    // the frames in which a piece was struck
  int completedAt = -1;         // the frame in which the level was complete
  bool completed = false;
  std::string error;

  struct Slowest {
    double ms = 0;
    int frame = -1;
  };
  Slowest Worst() const;     // on the wall clock
  Slowest WorstCpu() const;  // in processor time
  // Where a frame falls: "3 frames after shot 2's release", "before the first shot"...
  std::string Describe(int frame) const;
};

// Plays `level` in this process; `windowed` opens a real window (a display
// is needed) and counts the swap in each frame.
Play PlayLevel(const content::LevelDesc& level, bool windowed);

// A Play as bytes and back, to hand it from a child process to its parent.
std::vector<char> Encode(const Play& p);
bool Decode(const std::vector<char>& bytes, Play& p);

std::string LevelsDir();
// "theme2/level05": the level's file, without its folder and extension.
std::string ShortName(const content::LevelDesc& level);
double Percentile(std::vector<double> values, double p);  // p in 0..1, nearest rank

}  // namespace bench
