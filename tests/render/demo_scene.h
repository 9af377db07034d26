// A small level-like scene for the render tests and benchmarks: a noon
// meadow, a wooden table with glass bottles, trees and rocks behind, the
// sling with its string, a glass burst and a coin burst, and a top bar.
#pragma once

#include <vector>

#include "engine/core/runtime_host.h"
#include "engine/render/camera.h"
#include "engine/render/line_strip.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/ui_draw_list.h"

namespace demo {

struct DemoOptions {
  int bottles = 5;
  int shardsPerBottle = 0;  // visible shards beside each bottle (benchmark load)
  bool particles = true;
};

struct DemoScene {
  engine::Camera* camera = nullptr;
  std::vector<engine::Object*> bottles;
  engine::LineStrip* string = nullptr;
  engine::ParticleEmitter* sparkle = nullptr;
  engine::ParticleEmitter* coins = nullptr;
};

DemoScene BuildDemoScene(engine::RuntimeHost& rt, const DemoOptions& options);

// Bitmaps the interface would draw: a rounded panel and a coin.
struct DemoUi {
  engine::BitmapPtr panel, coin;
  engine::UiDrawList list;
};
DemoUi MakeDemoUi(engine::Vec2 windowSize);

}  // namespace demo
