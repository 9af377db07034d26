// Gives memory back to the system a few frames after each scene load, once
// the old scene's objects, meshes and textures are gone and the new scene
// has settled: first the caches drop what nothing shows (`release`), then
// the heap returns its free pages. A scene change frees megabytes in the
// middle of the heap, where the allocator alone never releases them.
#pragma once

#include <functional>
#include <utility>

#include "engine/core/runtime.h"

namespace app {

class HeapTrim : public engine::System {
 public:
  explicit HeapTrim(std::function<void()> release = {}) : release_(std::move(release)) {}
  void OnSceneLoaded() override { framesLeft_ = kSettleFrames; }
  void PostUpdate(float dt) override;

  int Trims() const { return trims_; }

 private:
  // The renderer drops meshes and textures nothing holds when the new scene
  // first draws, and the last frame's draw list of the old scene is gone; a
  // few frames later nothing holds the old scene's meshes.
  static constexpr int kSettleFrames = 5;
  std::function<void()> release_;
  int framesLeft_ = 0;
  int trims_ = 0;
};

}  // namespace app
