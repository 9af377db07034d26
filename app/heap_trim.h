// Gives the heap's free pages back to the system a few frames after each
// scene load, once the old scene's objects, meshes and textures are gone and
// the new scene has settled. A scene change frees megabytes in the middle of
// the heap, where the allocator alone never releases them.
#pragma once

#include "engine/core/runtime.h"

namespace app {

class HeapTrim : public engine::System {
 public:
  void OnSceneLoaded() override { framesLeft_ = kSettleFrames; }
  void PostUpdate(float dt) override;

  int Trims() const { return trims_; }

 private:
  // The renderer drops meshes and textures nothing holds when the new scene
  // first draws; a few frames later all of it has been freed.
  static constexpr int kSettleFrames = 5;
  int framesLeft_ = 0;
  int trims_ = 0;
};

}  // namespace app
