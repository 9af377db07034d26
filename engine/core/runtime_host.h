// The runtime as whoever runs the game drives it: the app, the headless
// harness and tests, and the engine's own systems. Game code (data, gameplay,
// menus, services, scenes) sees Runtime only and never includes this.
#pragma once

#include "engine/core/runtime.h"

namespace engine {

class RuntimeHost final : public Runtime {
 public:
  RuntimeHost() = default;
  ~RuntimeHost() = default;
  // The current runtime, which is always a host.
  static RuntimeHost* Current() { return static_cast<RuntimeHost*>(Runtime::Current()); }

  // Every root object; the count of live objects; every live object, parents
  // before children (tools, tests and the app's memory checks).
  using Runtime::ForEachObject;
  using Runtime::ObjectCount;
  using Runtime::Roots;

  // Building. Components added inside a build get Awake and OnEnable when the
  // outermost build ends, so a builder can set every field first. Outside a
  // build, AddComponent on an active object calls them at once.
  using Runtime::BeginBuild;
  using Runtime::Building;
  using Runtime::EndBuild;

  // Scenes by name. LoadSceneNow unloads everything that does not survive and
  // builds the scene at once: at start-up, and at the end of a frame with a
  // pending load.
  using Runtime::HasScene;
  using Runtime::LoadSceneNow;
  using Runtime::RegisterScene;

  // One frame of `dt` seconds, in the order runtime.h gives. A display that
  // draws at its own rate runs the game's steps (Step) as they fall due and
  // draws (Draw) once after them; see StepClock.
  using Runtime::Draw;
  using Runtime::Drew;
  using Runtime::Frame;
  using Runtime::Step;
  // The input that the next frame reads; the window or a script feeds it.
  using Runtime::GetInput;
  using Runtime::GetScheduler;
  // Systems in the order they run within each step of the frame.
  using Runtime::AddSystem;
  using Runtime::RemoveSystem;
  using Runtime::Systems;
  // The application's pause, told to every behaviour (OnApplicationPause).
  using Runtime::SetPaused;
};

}  // namespace engine
