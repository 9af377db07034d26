// The game's time moves in steps of 1/60 s whatever the display draws: every
// rule counted per frame (a wheel's decay, an aim marker's glide, a delay
// counted in frames) counts per step, so the game plays the same at 30, 60
// or 144 Hz, and a windowed run steps exactly as a headless one does.
//
// A display frame asks how many steps fell due since the one before, runs
// them, and draws once after them: two steps a frame at 30 Hz, one at 60,
// none on some frames at 144 (nothing new to draw then).
//
//   int steps = clock.Due(wallSecondsSinceLastFrame);
//   for (int i = 0; i < steps; ++i) runtime.Step(StepClock::kStep);
//   if (steps > 0) runtime.Draw();
#pragma once

namespace engine {

class StepClock {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  // The steps due after `elapsed` more wall seconds. The first call steps
  // once at once, so the first frame is drawn without waiting a step.
  int Due(double elapsed);
  // Wall seconds until the next step falls due.
  double UntilNext() const;

 private:
  double owed_ = 0;  // wall time not yet stepped
  bool started_ = false;
};

}  // namespace engine
